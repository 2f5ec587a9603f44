#!/bin/sh
# Installs the build into a fresh prefix and checks that the installed tarrow-convert finds its
# MIDI module there: without a MIDI system it says so, rather than that MIDI is not available.
#   installed_midi_test.sh <build folder>
set -u
build="$1"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }
got=$(cd "$prefix" && XDG_DATA_HOME="$prefix/data" TARROW_MIDI_API=none "$prefix/bin/tarrow-convert" --ports 2>&1)
status=$?
expected="tarrow-convert: no MIDI system: neither the ALSA sequencer nor a JACK server is running"
if [ "$status" -ne 1 ] || [ "$got" != "$expected" ]; then
    echo "FAIL: installed tarrow-convert --ports said (status $status): $got"
    exit 1
fi
[ -e "$prefix/data" ] && { echo "FAIL: --ports made a data folder"; exit 1; }
echo "passed"
