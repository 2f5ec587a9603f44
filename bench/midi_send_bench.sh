#!/bin/sh
# Runs build/bench/midi_send_bench against a private JACK server (the tests' dummy-driver
# server), with HOME in a temporary folder. A measurement, not a test.
#   bench/midi_send_bench.sh [build]
set -u
build=$(realpath "${1:-build}")
here=$(dirname "$(realpath "$0")")
name=tarrow-bench-$$
home=$(mktemp -d)
trap 'bash "$here/../tests/support/midi_jack_server.sh" stop "$name" "$home" >/dev/null; rm -rf "$home"' EXIT
bash "$here/../tests/support/midi_jack_server.sh" start "$name" "$home" >/dev/null
HOME="$home" XDG_DATA_HOME="$home/share" JACK_DEFAULT_SERVER="$name" "$build/bench/midi_send_bench"
