#!/bin/sh
# Drives the real tarrow under a virtual X server, twice: once without a window manager and FLTK's
# own file chooser, once under openbox with GTK's. Each pass picks the demo bank from the open
# chooser's listing, types a name without extension into the save chooser (a whole absolute path into GTK's), presses
# "Convert!", answers the success box, checks the ANS file against tarrow-convert's, checks the
# window class and size hints, opens the About box and closes everything. Screenshots land in the
# given folder as tarrow-<pass>-<state>.png, pass "bare" or "wm": main, open-chooser,
# save-chooser, chosen, success, about. Skips (77) without the tools.
#   tarrow_e2e.sh <tarrow> <tarrow-convert> <demo.w2b> <screenshot folder>
set -u
tarrow="$1"
convert_program="$2"
demo="$3"
shots="$4"
for tool in xvfb-run xdotool xwd convert cmp xprop openbox; do
    command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool not installed"; exit 77; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A home (where the program makes its data folder) and a runtime folder of the test's own: a tarrow the user runs meanwhile keeps its
# single-instance lock in the real runtime folder, out of the test's way.
export HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
"$convert_program" -q "$demo" "$work/expected.ans" || { echo "tarrow-convert failed"; exit 1; }

# One pass: $1 is "bare" or "wm".
run_pass() {
rm -rf "$work/banks" && mkdir -p "$work/banks" || return 1
cp "$demo" "$work/banks/demo.w2b"
# Files the filters must hide from the open chooser; "aaa" sorts before the bank.
echo notes > "$work/banks/aaa-notes.txt"
cp "$work/expected.ans" "$work/banks/old.ans"
# FLTK's own chooser where there is no window manager, the desktop's (GTK's) under openbox.
rm -rf "$HOME/.fltk"
if [ "$1" = bare ]; then
    mkdir -p "$HOME/.fltk/fltk.org"
    printf "; FLTK preferences file format 1.0\n; vendor: fltk.org\n; application: fltk\n\n[.]\n\n[./options]\n\nFNFCUsesGTK:0\n" \
        > "$HOME/.fltk/fltk.org/fltk.prefs"
fi
xvfb-run -a -s "-screen 0 1024x768x24" sh -c '
set -u
tarrow="$1"; work="$2"; shots="$3"; pass="$4"
fail() { echo "FAIL ($pass): $*"; kill "$pid" 2>/dev/null; exit 1; }
shot() { xwd -root -silent | convert xwd:- "$shots/tarrow-$pass-$1" || fail "screenshot $1"; }
if [ "$pass" = wm ]; then
    openbox >/dev/null 2>&1 &
    i=0
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
        i=$((i + 1)); [ $i -lt 100 ] || { echo "FAIL: openbox did not start"; exit 1; }; sleep 0.1
    done
fi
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
shot main.png
props=$(xprop -id "$main" WM_CLASS WM_NORMAL_HINTS _MOTIF_WM_HINTS)
echo "$props" | grep -q "WM_CLASS(STRING) = \"tarrow\", \"tarrow\"" || fail "WM_CLASS: $props"
echo "$props" | grep -q "minimum size: 414 by 269" && echo "$props" | grep -q "maximum size: 414 by 269" ||
    fail "the main dialog can be resized: $props"
# Functions and decorations: move and close; border, title and menu.
echo "$props" | grep -q "_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = 0x3, 0x24, 0x1a" || fail "minimise or maximise offered: $props"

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
xdotool windowraise "$chooser"
sleep 1
shot open-chooser.png
# Picks the bank from the listing: the only entry GTK lists; FLTK lists it after "../".
if [ "$pass" = wm ]; then
    xdotool windowfocus --sync "$chooser" key Home Return
else
    xdotool mousemove --window "$chooser" 40 70 click --repeat 2 --delay 100 1
fi
wait_gone "Select a plugin bulk file"
sleep 0.3
shot chosen.png

click_control "$main" 237 154 216 106 17 13    # "..." of the output
chooser=$(find_window "Chose output file name")
[ -n "$chooser" ] || fail "the save chooser did not appear"
xdotool windowraise "$chooser"
sleep 1
shot save-chooser.png
# A typed name without extension; the chooser adds ".ans". GTK takes a whole absolute path in
# its name field; FLTK shows the folder path there, and the name goes after it.
if [ "$pass" = wm ]; then
    xdotool windowfocus --sync "$chooser" key ctrl+a
    xdotool type --delay 20 "$work/banks/typed"
else
    xdotool windowfocus --sync "$chooser" key End
    xdotool type --delay 20 typed
fi
xdotool key Return
wait_gone "Chose output file name"

click_control "$main" 237 154 183 133 50 14    # "Convert!"
box=$(find_window Convert)
[ -n "$box" ] || fail "no message box after Convert!"
sleep 0.3
shot success.png
press_in "$box" Return
wait_gone Convert
[ -f "$work/banks/typed.ans" ] || fail "no ANS file written at the typed path"
[ ! -e "$work/banks/demo.ans" ] || fail "the typed output path was not taken"
cmp "$work/banks/typed.ans" "$work/expected.ans" || fail "the ANS file differs from tarrow-convert output"

click_control "$main" 237 154 130 133 50 14    # "About..."
about=$(find_window "About Tarrow Converter")
[ -n "$about" ] || fail "the About box did not appear"
sleep 0.3
shot about.png
press_in "$about" Return
wait_gone "About Tarrow Converter"

press_in "$main" Escape
i=0
while kill -0 "$pid" 2>/dev/null; do
    i=$((i + 1)); [ $i -lt 100 ] || fail "tarrow did not end after Escape"; sleep 0.1
done
wait "$pid" || fail "tarrow ended with status $?"
echo "passed ($pass)"
' e2e "$tarrow" "$work" "$shots" "$1"
}

run_pass bare && run_pass wm
