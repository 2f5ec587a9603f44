#!/usr/bin/env bash
# Whole-process figures for tarrow-convert beside cp of the same files, medians of alternating
# runs (so that both see the same state of the machine). Run after building:
#   bench/compare.sh [build-folder] [runs]
set -euo pipefail
build=${1:-build}
runs=${2:-21}
convert="$PWD/$build/bin/tarrow-convert"
[[ -x $convert ]] || { echo "build tarrow-convert first ($convert)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data"
mkdir -p "$XDG_DATA_HOME"

# Banks of 128 voices: all long (1832 data bytes) and all short (296), made by the demo generator.
python3 "$(dirname "$0")/../tools/make_demo_w2b.py" --long 128 "$work/long.w2b" >/dev/null
python3 "$(dirname "$0")/../tools/make_demo_w2b.py" --short 128 "$work/short.w2b" >/dev/null
mkdir "$work/batch"
for i in $(seq -w 1 1000); do
    cp "$work/short.w2b" "$work/batch/bank$i.w2b"
done

now_us() { echo $(($(date +%s%N) / 1000)); }
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
ms() { awk -v us="$1" 'BEGIN {printf "%.1f", us / 1000}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }

# compare NAME SETUP BASELINE CANDIDATE: runs both commands $runs times, alternating, each after
# SETUP, and prints the medians and their ratio.
compare() {
    local name=$1 setup=$2 baseline=$3 candidate=$4 a=() b=() start
    for _ in $(seq "$runs"); do
        eval "$setup"
        start=$(now_us); eval "$baseline" >/dev/null 2>&1; a+=($(($(now_us) - start)))
        eval "$setup"
        start=$(now_us); eval "$candidate" >/dev/null 2>&1; b+=($(($(now_us) - start)))
    done
    local ma mb
    ma=$(printf '%s\n' "${a[@]}" | median)
    mb=$(printf '%s\n' "${b[@]}" | median)
    echo "$name: cp $(ms "$ma") ms, tarrow-convert $(ms "$mb") ms, ratio $(ratio "$mb" "$ma")"
}

echo "== medians of $runs alternating runs, $(nproc) processors"
for bank in long short; do
    compare "one $bank-voice bank" "rm -f $work/copy.bin $work/$bank.ans" \
        "cp $work/$bank.w2b $work/copy.bin" "$convert -q $work/$bank.w2b $work/$bank.ans"
done
# A replacement is flushed to the disk before its rename; cp over a file is not.
compare "one short-voice bank replacing its output" "touch $work/copy.bin $work/short.ans" \
    "cp $work/short.w2b $work/copy.bin" "$convert -q -f $work/short.w2b $work/short.ans"
fresh="rm -rf $work/out && mkdir $work/out"
compare "1000 short-voice banks into a folder, default jobs" "$fresh" \
    "cp $work/batch/*.w2b $work/out/" "$convert -q -d $work/out $work/batch/*.w2b"
compare "1000 short-voice banks into a folder, -j 1" "$fresh" \
    "cp $work/batch/*.w2b $work/out/" "$convert -q -j 1 -d $work/out $work/batch/*.w2b"
