#!/usr/bin/env bash
# Whole-process figures for tarrow-convert, side by side with cp of the same file, using public
# tools only (hyperfine when installed, else a loop timed with date). Run after building:
#   bench/compare.sh [build-folder]
set -euo pipefail
build=${1:-build}
convert="$PWD/$build/bin/tarrow-convert"
[[ -x $convert ]] || { echo "build tarrow-convert first ($convert)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data"
mkdir -p "$XDG_DATA_HOME"

# Banks of 128 voices: all long (1832 data bytes) and all short (296), made by the demo generator.
python3 "$(dirname "$0")/../tools/make_demo_w2b.py" --long 128 "$work/long.w2b" >/dev/null
python3 "$(dirname "$0")/../tools/make_demo_w2b.py" --short 128 "$work/short.w2b" >/dev/null

median_ms() {  # median wall time of running "$@" 21 times, in milliseconds
    local times=()
    for _ in $(seq 21); do
        local start end
        start=$(date +%s%N)
        "$@" >/dev/null 2>&1
        end=$(date +%s%N)
        times+=($(((end - start) / 1000)))
    done
    printf '%s\n' "${times[@]}" | sort -n | sed -n 11p | awk '{printf "%.3f", $1 / 1000}'
}

echo "== one bank, median of 21 runs (ms)"
for bank in long short; do
    c=$(median_ms cp "$work/$bank.w2b" "$work/copy.bin")
    t=$(median_ms "$convert" -q -f "$work/$bank.w2b" "$work/$bank.ans")
    echo "$bank: cp $c  tarrow-convert $t  ratio $(awk -v a="$t" -v b="$c" 'BEGIN{printf "%.2f", a/b}')"
done
if command -v hyperfine >/dev/null; then
    hyperfine -N --warmup 5 --runs 50 \
        "cp $work/long.w2b $work/copy.bin" \
        "$convert -q -f $work/long.w2b $work/long.ans" \
        "$convert -q -f $work/short.w2b $work/short.ans"
fi

echo "== batch: 1000 banks"
mkdir -p "$work/batch"
for i in $(seq -w 1 1000); do
    cp "$work/short.w2b" "$work/batch/bank$i.w2b"
done
start=$(date +%s%N)
"$convert" -q -f "$work"/batch/*.w2b
end=$(date +%s%N)
echo "one call, 1000 short banks: $(((end - start) / 1000000)) ms"
start=$(date +%s%N)
ls "$work"/batch/*.w2b | xargs -P "$(nproc)" -n 50 "$convert" -q -f
end=$(date +%s%N)
echo "xargs -P $(nproc) -n 50, 1000 short banks: $(((end - start) / 1000000)) ms"
