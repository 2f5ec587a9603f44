#!/usr/bin/env bash
# Instructions spent constructing the device (embedded database parsed, banks built), counted by
# valgrind's callgrind: repeatable whatever else the machine does.  bench/device_instructions.sh [build]
set -euo pipefail
build=${1:-build}
program="$build/bench/construct_device"
[[ -x $program ]] || { echo "build the benchmarks first ($program)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
XDG_DATA_HOME="$work" valgrind --tool=callgrind --callgrind-out-file="$work/out" "$program" 2>&1 |
    grep -E 'refs'
callgrind_annotate --inclusive=yes "$work/out" 2>/dev/null |
    grep -E 'PROGRAM TOTALS|CPlg150AnDevice::CPlg150AnDevice\(\) \[|LoadFromResource\(int\) \[|Rebuild.*\[' |
    cut -c1-140
