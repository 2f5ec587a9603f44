#!/bin/sh
# Drives the real tarrow under a virtual X server: chooses the demo bank through the file chooser,
# presses "Convert!", answers the success box, checks the ANS file against tarrow-convert's, opens
# the About box and closes everything. Screenshots land in the given folder: tarrow-main.png,
# tarrow-chosen.png, tarrow-success.png, tarrow-about.png. Skips (77) without the tools.
#   tarrow_e2e.sh <tarrow> <tarrow-convert> <demo.w2b> <screenshot folder>
set -u
tarrow="$1"
convert_program="$2"
demo="$3"
shots="$4"
for tool in xvfb-run xdotool xwd convert cmp; do
    command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool not installed"; exit 77; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The program makes its data folder under these; keep it out of the real home.
export HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share"
mkdir -p "$HOME" "$work/banks"
cp "$demo" "$work/banks/demo.w2b"
"$convert_program" -q "$work/banks/demo.w2b" "$work/expected.ans" || { echo "tarrow-convert failed"; exit 1; }

xvfb-run -a -s "-screen 0 800x600x24" sh -c '
set -u
tarrow="$1"; work="$2"; shots="$3"
fail() { echo "FAIL: $*"; kill "$pid" 2>/dev/null; exit 1; }
shot() { xwd -root -silent | convert xwd:- "$shots/$1" || fail "screenshot $1"; }
# The first window whose title is exactly $1, waiting up to 20 seconds.
find_window() {
    timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1
}
# Waits until no visible window has the title $1.
wait_gone() {
    i=0
    while xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; do
        i=$((i + 1)); [ $i -lt 200 ] || fail "window \"$1\" stays open"; sleep 0.1
    done
}
# Clicks the centre of a control given in dialog units of a template $2 x $3 units large.
click_control() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    x=$(( ($4 + $6 / 2) * WIDTH / $2 )); y=$(( ($5 + $7 / 2) * HEIGHT / $3 ))
    xdotool mousemove --window "$1" "$x" "$y" click 1
}
# Gives window $1 the keyboard and presses key $2 (there is no window manager to focus it).
press_in() { xdotool windowfocus --sync "$1" && xdotool key "$2"; }

cd "$work/banks" || exit 1
"$tarrow" &
pid=$!
main=$(find_window Tarrow)
[ -n "$main" ] || fail "the main dialog did not appear"
sleep 0.3
shot tarrow-main.png

# Enter presses the default button "Convert!"; with no input chosen it says so and keeps running.
press_in "$main" Return
box=$(find_window Convert)
[ -n "$box" ] || fail "Enter did not press Convert!"
press_in "$box" Return
wait_gone Convert
kill -0 "$pid" 2>/dev/null || fail "Enter ended the program"

click_control "$main" 237 154 216 74 17 13     # "..." of the input
chooser=$(find_window "Select a plugin bulk file")
[ -n "$chooser" ] || fail "the file chooser did not appear"
xdotool windowfocus --sync "$chooser"
xdotool type --delay 20 demo.w2b
xdotool key Return
wait_gone "Select a plugin bulk file"
sleep 0.3
shot tarrow-chosen.png

click_control "$main" 237 154 183 133 50 14    # "Convert!"
box=$(find_window Convert)
[ -n "$box" ] || fail "no message box after Convert!"
sleep 0.3
shot tarrow-success.png
press_in "$box" Return
wait_gone Convert
[ -f "$work/banks/demo.ans" ] || fail "no ANS file written"
size=$(wc -c < "$work/banks/demo.ans")
[ "$size" -eq 236430 ] || fail "the ANS file has $size bytes"
cmp "$work/banks/demo.ans" "$work/expected.ans" || fail "the ANS file differs from tarrow-convert output"

click_control "$main" 237 154 130 133 50 14    # "About..."
about=$(find_window "About Tarrow Converter")
[ -n "$about" ] || fail "the About box did not appear"
sleep 0.3
shot tarrow-about.png
press_in "$about" Return
wait_gone "About Tarrow Converter"

press_in "$main" Escape
i=0
while kill -0 "$pid" 2>/dev/null; do
    i=$((i + 1)); [ $i -lt 100 ] || fail "tarrow did not end after Escape"; sleep 0.1
done
wait "$pid" || fail "tarrow ended with status $?"
echo "passed"
' e2e "$tarrow" "$work" "$shots"
