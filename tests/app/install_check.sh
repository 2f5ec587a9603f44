#!/bin/sh
# Installs the build into a fresh prefix and checks that both programs, the desktop entry and the
# icons land where desktops look for them.
#   install_check.sh <build folder>
set -u
build="$1"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }
status=0
for file in bin/tarrow bin/tarrow-convert; do
    [ -x "$prefix/$file" ] || { echo "FAIL: $file missing or not executable"; status=1; }
done
entry="$prefix/share/applications/tarrow.desktop"
for line in "Exec=tarrow" "Icon=tarrow" "StartupWMClass=tarrow" "Categories=AudioVideo;Audio;Midi;" "Type=Application"; do
    grep -qx "$line" "$entry" 2>/dev/null || { echo "FAIL: $entry lacks $line"; status=1; }
done
for size in 16 24 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/tarrow.png"
    [ -f "$icon" ] || { echo "FAIL: $icon missing"; status=1; continue; }
    if command -v identify >/dev/null 2>&1; then
        got=$(identify -format "%m %wx%h" "$icon" 2>/dev/null)
        [ "$got" = "PNG ${size}x${size}" ] || { echo "FAIL: $icon reads as '$got'"; status=1; }
    fi
done
[ $status -eq 0 ] && echo "passed"
exit $status
