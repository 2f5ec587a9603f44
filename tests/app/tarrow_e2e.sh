#!/bin/sh
# Drives the real tarrow under a virtual X server three times: once without a window manager and
# FLTK's own file chooser, then with GTK's under openbox and under icewm (which, unlike openbox,
# leaves out the minimise and maximise buttons that the dialog's hints decline). Each pass checks the window class and size
# hints and where the window manager put the dialog; presses Enter on the focused "..." and picks
# the demo bank from the open chooser's listing; types a whole absolute path without extension
# into the save chooser; presses "Convert!" and answers the success box, which opens centred on
# the dialog; finds the focus back on "Convert!" (Space presses it again, and the question about
# the existing file is answered No), and Enter in the output field presses it too; in FLTK's
# chooser, finds FLTK's own box unchanged by the program's; checks the ANS file against
# tarrow-convert's; opens the About box and clicks both links while a slow fake xdg-open runs
# (the box keeps answering, no zombie stays, the links turn the visited colour); opens a link
# with Space; with an opener that knows no handler and a slow xdg-settings, finds the default
# browser started at once; closes everything.
# Screenshots land in the given folder as tarrow-<pass>-<state>.png, pass "bare", "wm" (openbox) or
# "icewm": main,
# open-chooser, chosen, save-chooser, success, about, about-opening, about-visited; and in the
# bare pass chooser-box, FLTK's own chooser asking for a new folder after the program's boxes.
# Skips (77) without the tools.
#   tarrow_e2e.sh <tarrow> <tarrow-convert> <demo.w2b> <screenshot folder>
set -u
tarrow="$1"
convert_program="$2"
demo="$3"
shots="$4"
for tool in xvfb-run xdotool xwd convert cmp xprop xwininfo openbox icewm ps; do
    command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool not installed"; exit 77; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A home (where the program makes its data folder) and a runtime folder of the test's own: a
# tarrow the user runs meanwhile keeps its single-instance lock in the real runtime folder, out of
# the test's way.
export HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
"$convert_program" -q "$demo" "$work/expected.ans" || { echo "tarrow-convert failed"; exit 1; }
# The desktop's default browser, a fake that records what it is started with.
mkdir -p "$work/bin" "$HOME/.config" "$XDG_DATA_HOME/applications"
printf '#!/bin/sh\necho "$@" >> "%s/browsed"\n' "$work" > "$work/bin/fake-browser"
chmod 755 "$work/bin/fake-browser"
printf '[Default Applications]\nx-scheme-handler/http=fake-browser.desktop\n' > "$HOME/.config/mimeapps.list"
printf '[Desktop Entry]\nType=Application\nName=Fake\nExec=%s/bin/fake-browser %%u\n' "$work" \
    > "$XDG_DATA_HOME/applications/fake-browser.desktop"

# One pass: $1 is "bare", "wm" or "icewm".
run_pass() {
rm -rf "$work/banks" "$work/opened" "$work/browsed" "$work/bin/xdg-settings" && mkdir -p "$work/banks" || return 1
touch "$work/opened" "$work/browsed"
# A slow opener: records what it opens, then takes two seconds to succeed.
printf '#!/bin/sh\necho "$1" >> "%s/opened"\nsleep 2\n' "$work" > "$work/bin/xdg-open"
chmod 755 "$work/bin/xdg-open"
cp "$demo" "$work/banks/demo.w2b"
# Files the filters must hide from the open chooser; "aaa" sorts before the bank.
echo notes > "$work/banks/aaa-notes.txt"
cp "$work/expected.ans" "$work/banks/old.ans"
# FLTK's own chooser where there is no window manager, the desktop's (GTK's) under one.
rm -rf "$HOME/.fltk"
if [ "$1" = bare ]; then
    mkdir -p "$HOME/.fltk/fltk.org"
    printf "; FLTK preferences file format 1.0\n; vendor: fltk.org\n; application: fltk\n\n[.]\n\n[./options]\n\nFNFCUsesGTK:0\n" \
        > "$HOME/.fltk/fltk.org/fltk.prefs"
fi
PATH="$work/bin:$PATH" xvfb-run -a -s "-screen 0 1024x768x24" sh -c '
set -u
tarrow="$1"; work="$2"; shots="$3"; pass="$4"
fail() { echo "FAIL ($pass): $*"; kill "$pid" 2>/dev/null; exit 1; }
shot() { xwd -root -silent | convert xwd:- "$shots/tarrow-$pass-$1" || fail "screenshot $1"; }
if [ "$pass" != bare ]; then
    if [ "$pass" = wm ]; then openbox >/dev/null 2>&1 & else icewm >/dev/null 2>&1 & fi
    i=0
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
        i=$((i + 1)); [ $i -lt 100 ] || { echo "FAIL: the window manager did not start"; exit 1; }; sleep 0.1
    done
fi
# The first window whose title is exactly $1, waiting up to a minute (a loaded machine starts
# programs slowly).
find_window() {
    timeout 60 xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1
}
# Waits until no visible window has the title $1.
wait_gone() {
    i=0
    while xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; do
        i=$((i + 1)); [ $i -lt 200 ] || fail "window \"$1\" stays open"; sleep 0.1
    done
}
# Sets LEFT TOP WIDTH HEIGHT to the client area of window $1 on the screen.
geometry() {
    info=$(xwininfo -id "$1")
    LEFT=$(echo "$info" | sed -n "s/.*Absolute upper-left X: *//p")
    TOP=$(echo "$info" | sed -n "s/.*Absolute upper-left Y: *//p")
    WIDTH=$(echo "$info" | sed -n "s/.*Width: *//p")
    HEIGHT=$(echo "$info" | sed -n "s/.*Height: *//p")
}
# Fails unless window $2 is centred on window $1 (within $3 pixels: a frame may shift it).
centred_on() {
    geometry "$1"; cx=$((LEFT + WIDTH / 2)); cy=$((TOP + HEIGHT / 2))
    geometry "$2"; dx=$((LEFT + WIDTH / 2 - cx)); dy=$((TOP + HEIGHT / 2 - cy))
    [ "${dx#-}" -le "$3" ] && [ "${dy#-}" -le "$3" ] || fail "$4 is off centre by $dx,$dy"
}
# The point of a control given in dialog units of a template $2 x $3 units large, $4 $5 into it.
control_point() {
    geometry "$1"
    x=$(( $4 * WIDTH / $2 )); y=$(( $5 * HEIGHT / $3 ))
}
# Clicks the centre of a control at $4,$5 of size $6 x $7 dialog units.
click_control() {
    control_point "$1" "$2" "$3" $(($4 + $6 / 2)) $(($5 + $7 / 2))
    xdotool mousemove --window "$1" "$x" "$y" click 1
}
# Gives window $1 the keyboard and presses key $2 (there is no window manager to focus it).
press_in() { xdotool windowfocus --sync "$1" && xdotool key "$2"; }
# Fails when tarrow has a child that ended unreaped.
no_zombie() {
    ! ps -o stat= --ppid "$pid" | grep -q Z || fail "a <defunct> child of tarrow remains $1"
}
# The number of pixels near colour $2 (such as "#800080": smoothed text blends into the
# background) in the region $3 of screenshot $1.
colour_count() {
    convert "$1" -crop "$3" +repage -fuzz 15% -fill black +opaque "$2" -fill white -opaque "$2" \
        -format "%[fx:int(mean*w*h+0.5)]" info:
}
# The lines the slow opener has recorded.
opened() { wc -l < "$work/opened"; }

cd "$work/banks" || exit 1
"$tarrow" &
pid=$!
main=$(find_window Tarrow)
[ -n "$main" ] || fail "the main dialog did not appear"
sleep 0.3
shot main.png
props=$(xprop -id "$main" WM_CLASS WM_NORMAL_HINTS _MOTIF_WM_HINTS _NET_WM_ALLOWED_ACTIONS)
echo "$props" | grep -q "WM_CLASS(STRING) = \"tarrow\", \"tarrow\"" || fail "WM_CLASS: $props"
echo "$props" | grep -q "minimum size: 414 by 269" && echo "$props" | grep -q "maximum size: 414 by 269" ||
    fail "the main dialog can be resized: $props"
# Functions and decorations: move and close; border, title and menu.
echo "$props" | grep -q "_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = 0x3, 0x24, 0x1a" || fail "minimise or maximise offered: $props"
if [ "$pass" != bare ]; then
    # What the window manager allows: neither resizing nor maximising (openbox still draws its
    # minimise and maximise buttons on every normal window; its maximise button does nothing).
    echo "$props" | grep "_NET_WM_ALLOWED_ACTIONS" | grep -q "RESIZE\|MAXIMIZE" &&
        fail "the window manager allows resizing or maximising: $props"
    # openbox holds even a resize request of another program to the size hints; icewm grants those
    # (it only keeps the user from resizing).
    if [ "$pass" = wm ]; then
        xdotool windowsize "$main" 800 600
        sleep 0.3
    fi
    geometry "$main"
    [ "$WIDTH" = 414 ] && [ "$HEIGHT" = 269 ] || fail "a resize request took: ${WIDTH}x$HEIGHT"
    # Centred on the screen (a title bar shifts it by up to its height).
    dx=$((LEFT + WIDTH / 2 - 512)); dy=$((TOP + HEIGHT / 2 - 384))
    [ "${dx#-}" -le 24 ] && [ "${dy#-}" -le 24 ] || fail "the main dialog is off centre by $dx,$dy"
else
    # Away from the screen'"'"'s edge, so that the boxes wider than the dialog fit centred on it.
    xdotool windowmove --sync "$main" 300 200
fi

# The focus starts on the first "..."; Enter presses it, so the open chooser comes up.
press_in "$main" Return
chooser=$(find_window "Select a plugin bulk file")
[ -n "$chooser" ] || fail "Enter on the focused \"...\" did not open the chooser"
xdotool windowraise "$chooser"
sleep 1
shot open-chooser.png
# Picks the bank from the listing: the only entry GTK lists; FLTK lists it after "../".
if [ "$pass" != bare ]; then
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
# A whole absolute path typed over the name field, without extension; the chooser adds ".ans".
xdotool windowfocus --sync "$chooser" key ctrl+a
xdotool type --delay 20 "$work/banks/typed"
sleep 0.3
shot save-chooser.png
xdotool key Return
wait_gone "Chose output file name"

click_control "$main" 237 154 183 133 50 14    # "Convert!"
box=$(find_window Convert)
[ -n "$box" ] || fail "no message box after Convert!"
sleep 0.3
shot success.png
centred_on "$main" "$box" 12 "the success box"
xprop -id "$box" _MOTIF_WM_HINTS _NET_WM_WINDOW_TYPE | tr "\n" " " |
    grep -q "0x3, 0x24, 0x1a.*_NET_WM_WINDOW_TYPE_DIALOG" || fail "the box offers minimise or maximise"
press_in "$box" Return
wait_gone Convert
[ -f "$work/banks/typed.ans" ] || fail "no ANS file written at the typed path"
[ ! -e "$work/banks/demo.ans" ] || fail "the typed output path was not taken"
cmp "$work/banks/typed.ans" "$work/expected.ans" || fail "the ANS file differs from tarrow-convert output"
# The focus is back on "Convert!": Space presses it, and the file now exists. No keeps it.
press_in "$main" space
box=$(find_window Convert)
[ -n "$box" ] || fail "the focus did not come back to Convert! after the box"
press_in "$box" Escape
wait_gone Convert
# Enter in the output field, where no push button has the focus, presses the default "Convert!".
click_control "$main" 237 154 8 106 206 12
xdotool key Return
box=$(find_window Convert)
[ -n "$box" ] || fail "Enter in the output field did not press Convert!"
# In the question, Tab takes the focus from Yes to No, and Enter presses the focused No: no
# conversion follows, so no success box.
xdotool windowfocus --sync "$box" key Tab Return
wait_gone Convert
sleep 1
! xdotool search --onlyvisible --name "^Convert\$" >/dev/null 2>&1 || fail "Enter did not press the focused No"
if [ "$pass" = bare ]; then
    # FLTK'"'"'s own chooser asks for a new folder in FLTK'"'"'s own box: after the program'"'"'s boxes it
    # still has FLTK'"'"'s white mark, not one of theirs (the question'"'"'s was a blue square).
    click_control "$main" 237 154 216 106 17 13
    chooser=$(find_window "Chose output file name")
    [ -n "$chooser" ] || fail "the save chooser did not come back"
    geometry "$chooser"
    xdotool mousemove --window "$chooser" $((WIDTH - 22)) 21 click 1
    sleep 0.7
    eval "$(xdotool getmouselocation --shell)"
    [ "$WINDOW" != "$chooser" ] || fail "the chooser did not ask for a new folder"
    shot chooser-box.png
    blue=$(colour_count "$shots/tarrow-$pass-chooser-box.png" "#0000FF" 1024x768+0+0)
    [ "$blue" -lt 600 ] || fail "the chooser'"'"'s box has the program'"'"'s mark ($blue blue pixels)"
    press_in "$WINDOW" Escape
    sleep 0.3
    press_in "$chooser" Escape
    wait_gone "Chose output file name"
fi

click_control "$main" 237 154 130 133 50 14    # "About..."
about=$(find_window "About Tarrow Converter")
[ -n "$about" ] || fail "the About box did not appear"
sleep 0.3
centred_on "$main" "$about" 12 "the About box"
shot about.png
# Both links, the second clicked while the slow opener of the first still runs: the box takes
# the click at once.
control_point "$about" 264 102 112 72; update_x=$x; update_y=$y
control_point "$about" 264 102 79 84; support_x=$x; support_y=$y
xdotool mousemove --window "$about" "$update_x" "$update_y" click 1
sleep 0.5
xdotool mousemove --window "$about" "$support_x" "$support_y" click 1
i=0
until [ "$(opened)" -ge 2 ]; do
    i=$((i + 1)); [ $i -lt 10 ] || fail "the second link was not taken while the first opened"; sleep 0.1
done
kill -0 "$pid" || fail "tarrow ended"
shot about-opening.png
no_zombie "while the openers run"
sleep 3
no_zombie "after the openers ended"
# Space on the focused support link opens it again and leaves the box open.
press_in "$about" space
i=0
until [ "$(opened)" -ge 3 ]; do
    i=$((i + 1)); [ $i -lt 30 ] || fail "Space did not open the focused link"; sleep 0.1
done
xdotool search --onlyvisible --name "^About Tarrow Converter\$" >/dev/null || fail "Space closed the About box"
sed -n 1p "$work/opened" | grep -q "^https://" || fail "the update link opened as: $(sed -n 1p "$work/opened")"
sed -n 2p "$work/opened" | grep -q "^mailto:" || fail "the support link opened as: $(sed -n 2p "$work/opened")"
# Tab takes the focus off the link, so both show the visited colour, not the active one.
sleep 2.5
press_in "$about" Tab
xdotool mousemove 0 0
sleep 0.5
shot about-visited.png
# The rows of the two links, from the support link'"'"'s left edge to the box'"'"'s right one.
geometry "$about"
links="$((190 * WIDTH / 264))x$((24 * HEIGHT / 102))+$((LEFT + 74 * WIDTH / 264))+$((TOP + 66 * HEIGHT / 102))"
visited=$(colour_count "$shots/tarrow-$pass-about-visited.png" "#800080" "$links")
unvisited=$(colour_count "$shots/tarrow-$pass-about-visited.png" "#0000FF" "$links")
active=$(colour_count "$shots/tarrow-$pass-about-visited.png" "#008080" "$links")
[ "$visited" -gt 40 ] && [ "$unvisited" -lt 5 ] && [ "$active" -lt 5 ] ||
    fail "the links are not in the visited colour ($visited visited, $unvisited unvisited, $active active pixels)"
echo "link colours ($pass): $visited visited, $unvisited unvisited, $active active pixels"
# An opener that knows no handler, and an xdg-settings that takes five seconds to answer: the
# default browser starts at once, named by mimeapps.list, and the box keeps answering.
printf "#!/bin/sh\nexit 3\n" > "$work/bin/xdg-open"
printf "#!/bin/sh\nsleep 5\necho other.desktop\n" > "$work/bin/xdg-settings"
chmod 755 "$work/bin/xdg-settings"
xdotool mousemove --window "$about" "$update_x" "$update_y" click 1
i=0
until [ -s "$work/browsed" ]; do
    i=$((i + 1)); [ $i -lt 20 ] || fail "the default browser did not start at once"; sleep 0.1
done
[ "$(cat "$work/browsed")" = "https://tarrow.example/updates" ] || fail "the browser got: $(cat "$work/browsed")"
xdotool search --onlyvisible --name "^Tarrow\$" >/dev/null || fail "no failure was to be shown"
no_zombie "after the browser started"
press_in "$about" Escape
wait_gone "About Tarrow Converter"
no_zombie "after the About box"

press_in "$main" Escape
i=0
while kill -0 "$pid" 2>/dev/null; do
    i=$((i + 1)); [ $i -lt 100 ] || fail "tarrow did not end after Escape"; sleep 0.1
done
wait "$pid" || fail "tarrow ended with status $?"
echo "passed ($pass)"
' e2e "$tarrow" "$work" "$shots" "$1"
}

run_pass bare && run_pass wm && run_pass icewm
