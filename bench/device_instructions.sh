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
callgrind_annotate --inclusive=yes "$work/out" 2>/dev/null | grep -E 'PROGRAM TOTALS' | cut -c1-140
# The constructor and what its calls cost, inlined code included; a per-file listing would leave
# out what the compiler inlined from headers.
callgrind_annotate --tree=calling --inclusive=yes "$work/out" 2>/dev/null |
    awk '/\*  .*CPlg150AnDevice::CPlg150AnDevice\(\) \[/ { shown = 1 } shown && /^$/ { exit } shown' |
    grep -E 'CPlg150AnDevice\(\) \[|LoadFromResource\(int\)|Rebuild' | cut -c1-140
