#!/bin/sh
# Drives the real tarrow.exe under Wine and a virtual X server, twice: once without a window
# manager, once under openbox. Each pass checks the device's data folder in the application-data
# folder, starts a second instance (which must end at once, without a window), picks the demo bank
# from the common open dialog's listing, types a name without extension into the save dialog,
# presses "Convert!", answers the success box, checks the ANS file against tarrow-convert.exe's,
# opens the About box, clicks both links, opens the focused one again with the space bar (under
# the window manager), and closes everything. The links reach a recording stand-in for a browser:
# the update page through the shell's https handler, the e-mail link (no mailto handler is
# registered) through the fallback to the web-page class's command. Screenshots land in the given
# folder as tarrow-win-<pass>-<state>.png, pass "bare" or "wm": main, open-dialog, chosen,
# save-dialog, success, about, about-visited. The Wine prefix and its home are the test's own, in
# the build folder, made on the first run. Skips (77) without the tools.
#   tarrow_win_e2e.sh <tarrow.exe> <tarrow-convert.exe> <record-arguments.exe> <demo.w2b> <build folder>
set -u
tarrow=$(realpath "$1")
convert_program=$(realpath "$2")
recorder=$(realpath "$3")
demo=$(realpath "$4")
build=$(realpath "$5")
for tool in wine wineserver Xvfb xdotool xwd import convert cmp xprop openbox; do
    command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool not installed"; exit 77; }
done

work=$(mktemp -d)
export WINEPREFIX="$build/wineprefix-e2e" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Wine links the prefix's user folders to the home it was made with, so the home stays beside
# the prefix.
export HOME="$build/wine-e2e-home"
mkdir -p "$HOME"
display=""
cleanup() {
    wineserver -k 2>/dev/null
    [ -n "$display" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# A display of the numbers 70 to 79 that no other server holds.
for n in 70 71 72 73 74 75 76 77 78 79; do
    [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    sleep 0.5
    if kill -0 "$xvfb" 2>/dev/null; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "FAIL: no free display among :70 to :79"; exit 1; }
rm -f "$build"/tarrow-win-*-failure.png
export DISPLAY="$display"

# Unix path as the Windows path of Wine's drive Z:.
winpath() { printf 'Z:%s' "$1" | tr / '\\'; }

[ -f "$WINEPREFIX/system.reg" ] || wineboot -i >/dev/null 2>&1 || { echo "FAIL: wineboot"; exit 1; }
wine "$convert_program" -q "$(winpath "$demo")" "$(winpath "$work/expected.ans")" >/dev/null 2>&1 ||
    { echo "FAIL: tarrow-convert.exe failed"; exit 1; }

# The stand-in browser: https links through the shell; no mailto handler, so the e-mail link
# takes the fallback to the web-page class ".htm".
rec=$(winpath "$recorder")
classes='HKLM\Software\Classes'
wine reg delete "$classes\\mailto" /f >/dev/null 2>&1
wine reg add "$classes\\https\\shell\\open\\command" /ve /f \
    /d "\"$rec\" \"$(winpath "$work/shell.log")\" \"%1\"" >/dev/null 2>&1 &&
wine reg add "$classes\\.htm" /ve /f /d "TarrowTest.htm" >/dev/null 2>&1 &&
wine reg add "$classes\\TarrowTest.htm\\shell\\open\\command" /ve /f \
    /d "\"$rec\" \"$(winpath "$work/fallback.log")\" \"%1\"" >/dev/null 2>&1 ||
    { echo "FAIL: cannot register the stand-in browser"; exit 1; }

fail() {
    echo "FAIL ($pass): $*"
    import -window root "$build/tarrow-win-$pass-failure.png"
    kill "$pid" 2>/dev/null
    exit 1
}
# Takes screenshot $1 once window $2 has drawn itself (a window not yet drawn is black).
shot() {
    i=0
    until [ "$(xwd -id "$2" -silent | convert xwd:- -format '%[fx:mean>0.2]' info:)" = 1 ]; do
        i=$((i + 1)); [ $i -lt 100 ] || fail "window of $1 stays undrawn"; sleep 0.1
    done
    sleep 0.5
    # import, not xwd: xwd shows Wine's message boxes black.
    import -window root "$build/tarrow-win-$pass-$1" || fail "screenshot $1"
}
# The first visible window whose title is exactly $1, waiting up to 30 seconds.
find_window() {
    timeout 30 xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1
}
wait_gone() {
    i=0
    while xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; do
        i=$((i + 1)); [ $i -lt 200 ] || fail "window \"$1\" stays open"; sleep 0.1
    done
}
# Clicks a point given in dialog units of a template $2 x $3 units large.
click_units() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xdotool mousemove --window "$1" $(($4 * WIDTH / $2)) $(($5 * HEIGHT / $3)) click 1
}
# The centre of a control.
click_control() { click_units "$1" "$2" "$3" $(($4 + $6 / 2)) $(($5 + $7 / 2)); }
press_in() { xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"; xdotool key "$2"; }
# Waits until file $1 has a line; a program started under load may take its time.
wait_file() {
    i=0
    until [ -s "$1" ]; do
        i=$((i + 1)); [ $i -lt 300 ] || fail "nothing recorded in $(basename "$1")"; sleep 0.1
    done
}

run_pass() {
pass="$1"
rm -rf "$work/banks" "$work/shell.log" "$work/fallback.log" && mkdir -p "$work/banks" || exit 1
cp "$demo" "$work/banks/demo.w2b"
echo notes > "$work/banks/aaa-notes.txt"   # the filter hides it from the open dialog
if [ "$pass" = wm ]; then
    openbox >/dev/null 2>&1 &
    wm=$!
    i=0
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
        i=$((i + 1)); [ $i -lt 100 ] || fail "openbox did not start"; sleep 0.1
    done
fi
# The device's data folder, made at start-up under the application-data folder.
rm -rf "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/Quintara
cd "$work/banks" || exit 1
wine "$tarrow" 2>>"$work/wine.log" &
pid=$!
main=$(find_window Tarrow)
[ -n "$main" ] || fail "the main dialog did not appear"
shot main.png "$main"
ls -d "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/Quintara/CMidiDevice/PLG150-AN >/dev/null 2>&1 ||
    fail "no data folder Quintara\\CMidiDevice\\PLG150-AN in the application-data folder"

# A second instance ends at once and shows nothing.
timeout 30 wine "$tarrow" 2>>"$work/wine.log" || fail "the second instance did not end by itself"
[ "$(xdotool search --onlyvisible --name '^Tarrow$' | wc -l)" -eq 1 ] || fail "a second main dialog"
kill -0 "$pid" 2>/dev/null || fail "the first instance ended"

click_control "$main" 237 154 216 74 17 13     # "..." of the input
dialog=$(find_window "Select a plugin bulk file")
[ -n "$dialog" ] || fail "the open dialog did not appear"
sleep 1
# The dialog opens in the folder it showed last; the folder's path typed as the name takes it to
# the banks. The bank is the only entry listed there, top left; the listing may come late, so the
# double click is repeated until the dialog takes it.
xdotool type --delay 20 "$(winpath "$work/banks")"
xdotool key Return
sleep 1
shot open-dialog.png "$dialog"
i=0
while xdotool search --onlyvisible --name "^Select a plugin bulk file\$" >/dev/null 2>&1; do
    i=$((i + 1)); [ $i -lt 20 ] || fail "the bank could not be picked from the listing"
    xdotool mousemove --window "$dialog" 140 42 click --repeat 2 --delay 120 1
    sleep 1
done
sleep 0.3
shot chosen.png "$main"

click_control "$main" 237 154 216 106 17 13    # "..." of the output
dialog=$(find_window "Chose output file name")
[ -n "$dialog" ] || fail "the save dialog did not appear"
sleep 1
shot save-dialog.png "$dialog"
# A name without extension, in the banks' folder; the dialog adds ".ans".
xdotool type --delay 20 "$(winpath "$work/banks/typed")"
xdotool key Return
wait_gone "Chose output file name"

click_control "$main" 237 154 183 133 50 14    # "Convert!"
box=$(find_window Convert)
[ -n "$box" ] || fail "no message box after Convert!"
sleep 1
shot success.png "$box"
press_in "$box" Return
wait_gone Convert
[ -f "$work/banks/typed.ans" ] || fail "no ANS file at the typed name with the default extension"
cmp "$work/banks/typed.ans" "$work/expected.ans" || fail "the ANS file differs from tarrow-convert.exe's"

click_control "$main" 237 154 130 133 50 14    # "About..."
about=$(find_window "About Tarrow Converter")
[ -n "$about" ] || fail "the About box did not appear"
sleep 0.5
shot about.png "$about"
click_units "$about" 264 102 112 72             # the update link
wait_file "$work/shell.log"
click_units "$about" 264 102 79 84              # the support link
wait_file "$work/fallback.log"
# The space bar opens the link that has the keyboard focus: the one just clicked. Only under the
# window manager: without one, Wine's windows do not get the keyboard back from the X server.
# A key the X server hands over before the window manager has given the dialog the keyboard is
# lost, so the press is repeated a few times.
if [ "$pass" = wm ]; then
    i=0
    until [ "$(wc -l < "$work/fallback.log")" -ge 2 ]; do
        i=$((i + 1)); [ $i -le 5 ] || fail "the space bar did not open the focused link"
        press_in "$about" space
        sleep 1
    done
fi
xdotool mousemove --window "$about" 5 5   # off the link, so its tooltip goes
sleep 1
shot about-visited.png "$about"
[ "$(cat "$work/shell.log")" = "[https://tarrow.example/updates]" ] ||
    fail "the shell gave the browser: $(cat "$work/shell.log")"
[ "$(sort -u "$work/fallback.log")" = "[mailto:support@tarrow.example]" ] ||
    fail "the fallback gave the browser: $(cat "$work/fallback.log")"
click_control "$about" 264 102 217 9 40 13      # "OK"
wait_gone "About Tarrow Converter"

press_in "$main" Escape
i=0
while kill -0 "$pid" 2>/dev/null; do
    i=$((i + 1)); [ $i -lt 100 ] || fail "tarrow.exe did not end after Escape"; sleep 0.1
done
wait "$pid" || fail "tarrow.exe ended with status $?"
[ "$pass" = wm ] && kill "$wm" 2>/dev/null
echo "passed ($pass)"
}

run_pass bare && run_pass wm
