#!/bin/sh
# Measures how long tarrow.exe takes under Wine from its start until its main window is mapped,
# under a virtual X server on a free display of :70 to :79, over a few runs, and prints their
# median. The Wine prefix is the Windows end-to-end test's, in the build folder (made here when it
# is missing); its server stays up between runs, as it does on a desktop. A measurement, not a
# test.
#   bench/win_startup_time.sh [build-win/bin/tarrow.exe] [runs]
set -u
tarrow=$(realpath "${1:-build-win/bin/tarrow.exe}")
runs="${2:-5}"
for tool in wine wineserver Xvfb xdotool; do
    command -v "$tool" >/dev/null 2>&1 || { echo "needs $tool"; exit 1; }
done
build=$(dirname "$(dirname "$tarrow")")
export WINEPREFIX="$build/wineprefix-e2e" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export HOME="$build/wine-e2e-home"
mkdir -p "$HOME"
work=$(mktemp -d)
display=""
cleanup() {
    wineserver -k 2>/dev/null
    [ -n "$display" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
for n in 70 71 72 73 74 75 76 77 78 79; do
    [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    sleep 0.5
    if kill -0 "$xvfb" 2>/dev/null; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free display among :70 to :79"; exit 1; }
export DISPLAY="$display"
[ -f "$WINEPREFIX/system.reg" ] || wineboot -i >/dev/null 2>&1
wineserver -p   # the server stays up between runs

i=0
while [ $i -lt "$runs" ]; do
    start=$(date +%s%N)
    wine "$tarrow" 2>/dev/null &
    pid=$!
    # Polls without --sync, which would look only every half second.
    until xdotool search --onlyvisible --name "^Tarrow\$" >/dev/null 2>&1; do :; done
    end=$(date +%s%N)
    ms=$(( (end - start) / 1000000 ))
    echo "run $((i + 1)): $ms ms to the main window"
    echo "$ms" >> "$work/times"
    xdotool search --onlyvisible --name "^Tarrow\$" key --window %1 Escape >/dev/null 2>&1
    wait "$pid" 2>/dev/null
    while xdotool search --onlyvisible --name "^Tarrow\$" >/dev/null 2>&1; do sleep 0.1; done
    i=$((i + 1))
done
echo "median: $(sort -n "$work/times" | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }') ms"
