#!/usr/bin/env bash
# Instructions a whole tarrow-convert run spends per bank, counted by valgrind's callgrind:
# repeatable whatever else the machine does. The difference between a run over 21 banks and one
# over a single bank, divided by 20, leaves the start-up out. One bank of short voices and one of
# long ones, each in its own folder of copies, -j 1.  bench/convert_instructions.sh [build]
set -euo pipefail
build=${1:-build}
[[ $build = /* ]] || build="$PWD/$build"
convert="$build/bin/tarrow-convert"
[[ -x $convert ]] || { echo "build tarrow-convert first ($convert)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data"
mkdir -p "$XDG_DATA_HOME"

# instructions FILES...: the instructions of one -j 1 run over FILES into a fresh folder.
instructions() {
    rm -rf "$work/out" && mkdir "$work/out"
    valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" \
        "$convert" -q -j 1 -d "$work/out" "$@" 2>&1 |
        awk '/Collected/ { print $NF }'
}

for bank in short long; do
    python3 "$(dirname "$0")/../tools/make_demo_w2b.py" --$bank 128 "$work/$bank.w2b" >/dev/null
    mkdir "$work/$bank"
    for i in $(seq -w 1 21); do
        cp "$work/$bank.w2b" "$work/$bank/bank$i.w2b"
    done
    one=$(instructions "$work/$bank/bank01.w2b")
    many=$(instructions "$work/$bank"/*.w2b)
    echo "$bank-voice bank: $(((many - one) / 20)) instructions per bank, $one for a run over one bank"
done
