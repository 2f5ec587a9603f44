#!/usr/bin/env bash
# Whole-process figures for tarrow-convert --send --delay 0 of a 128-voice bank to a JACK MIDI
# port, beside a plain RtMidi program sending the same 128 dumps (bench/rtmidi_send_loop.cpp).
# Both run against the tests' MIDI peer on a private JACK server with the dummy driver; a run
# counts from its start until the peer has received all 128 dumps. Medians of alternating runs.
# Run after building (with the tests, which build the peer):
#   bench/send_compare.sh [build-folder] [runs]
set -euo pipefail
build=${1:-build}
runs=${2:-11}
convert="$PWD/$build/bin/tarrow-convert"
loop="$PWD/$build/bench/rtmidi_send_loop"
peer="$PWD/$build/tests/midi_peer"
for program in "$convert" "$loop" "$peer"; do
    [[ -x $program ]] || { echo "build it first ($program)"; exit 1; }
done
command -v jackd >/dev/null || { echo "jackd not found (Debian package jackd2)"; exit 1; }

work=$(mktemp -d)
server=tarrow-bench-$$
jack_pid= peer_pid=
cleanup() {
    exec 3>&- 2>/dev/null || true
    [[ -n $peer_pid ]] && wait "$peer_pid" 2>/dev/null
    [[ -n $jack_pid ]] && kill "$jack_pid" 2>/dev/null && wait "$jack_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
export XDG_DATA_HOME="$work/data" JACK_DEFAULT_SERVER=$server TARROW_MIDI_API=jack

JACK_NO_AUDIO_RESERVATION=1 jackd --no-realtime --sync -n "$server" -d dummy -r 48000 -p 256 \
    </dev/null >"$work/jackd.log" 2>&1 &
jack_pid=$!
for _ in $(seq 100); do
    timeout 5 jack_lsp >/dev/null 2>&1 && break
    sleep 0.1
done
timeout 5 jack_lsp >/dev/null 2>&1 || { echo "the JACK server did not start"; cat "$work/jackd.log"; exit 1; }
mkfifo "$work/peer-in"
"$peer" --name tarrow-bench-peer --record "$work/record" <"$work/peer-in" >"$work/peer-out" 2>&1 &
peer_pid=$!
exec 3>"$work/peer-in"
for _ in $(seq 200); do
    grep -q ready "$work/peer-out" 2>/dev/null && break
    sleep 0.05
done
grep -q ready "$work/peer-out" || { echo "the MIDI peer did not start"; cat "$work/jackd.log"; exit 1; }
port=tarrow-bench-peer:in

python3 "$(dirname "$0")/../tools/make_demo_w2b.py" --long 128 "$work/bank.w2b" >/dev/null
"$convert" -q "$work/bank.w2b" "$work/bank.ans"

now_us() { echo $(($(date +%s%N) / 1000)); }
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
ms() { awk -v us="$1" 'BEGIN {printf "%.1f", us / 1000}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
received=0
# run COMMAND...: runs it and waits until the peer holds 128 more dumps; prints microseconds.
run() {
    local start
    start=$(now_us)
    "$@" >/dev/null 2>"$work/run.err" || { echo "failed: $*"; cat "$work/run.err"; exit 1; } >&2
    received=$((received + 128))
    local deadline=$((start + 20000000))
    while (($(wc -l <"$work/record") < received)); do
        (($(now_us) < deadline)) || { echo "dumps lost: $*" >&2; exit 1; }
        sleep 0.001
    done
    echo $(($(now_us) - start))
}

a=() b=()
for i in $(seq "$runs"); do
    a+=($(run "$loop" "$port" "$work/bank.ans"))
    b+=($(run "$convert" --send "$port" --delay 0 "$work/bank.w2b"))
    if ((i == 1)); then
        # Both delivered the same bytes, those of the bank's .ans file, in order.
        head -n 128 "$work/record" >"$work/first"
        tail -n 128 "$work/record" >"$work/second"
        cmp -s "$work/first" "$work/second" || { echo "the two senders delivered different bytes"; exit 1; }
        [[ $(wc -c <"$work/first") -eq $((128 * (1843 * 3))) ]] || { echo "dumps lost"; exit 1; }
    fi
done
ma=$(printf '%s\n' "${a[@]}" | median)
mb=$(printf '%s\n' "${b[@]}" | median)
echo "== medians of $runs alternating runs, $(nproc) processors"
echo "128 voice dumps to a JACK port: plain RtMidi loop $(ms "$ma") ms, tarrow-convert --send $(ms "$mb") ms, ratio $(ratio "$mb" "$ma")"
