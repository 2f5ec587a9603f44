#!/bin/sh
# Measures how long tarrow takes from its start until its main window is mapped, under a virtual
# X server, over a few runs, and prints their median. A measurement, not a test.
#   bench/startup_time.sh [build/bin/tarrow] [runs]
set -u
tarrow=$(realpath "${1:-build/bin/tarrow}")
runs="${2:-5}"
for tool in xvfb-run xdotool; do
    command -v "$tool" >/dev/null 2>&1 || { echo "needs $tool"; exit 1; }
done
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
HOME="$home" XDG_DATA_HOME="$home/share" xvfb-run -a -s "-screen 0 800x600x24" sh -c '
    tarrow="$1"; runs="$2"
    i=0
    while [ $i -lt "$runs" ]; do
        start=$(date +%s%N)
        "$tarrow" &
        pid=$!
        # Polls without --sync, which would look only every half second.
        until xdotool search --onlyvisible --name "^Tarrow\$" >/dev/null 2>&1; do :; done
        end=$(date +%s%N)
        ms=$(( (end - start) / 1000000 ))
        echo "run $((i + 1)): $ms ms to the main window"
        times="${times:-} $ms"
        kill "$pid"; wait "$pid" 2>/dev/null
        i=$((i + 1))
    done
    median=$(printf "%s\n" $times | sort -n | sed -n "$(( (runs + 1) / 2 ))p")
    echo "median: $median ms over $runs runs"
' startup "$tarrow" "$runs"
