#!/bin/sh
# Opens the About box under a virtual X server and saves a screenshot as about.png in the build
# folder. Skips (77) where no virtual X server or screenshot tool is installed.
set -u
program="$1"
out="$2"
for tool in xvfb-run xwd convert; do
    command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool not installed"; exit 77; }
done
exec xvfb-run -a -s "-screen 0 800x600x24" sh -c '
    "$1" 3000 &
    shown=$!
    sleep 1.5
    xwd -root -silent | convert xwd:- "$2" || exit 1
    wait $shown
' smoke "$program" "$out"
