#!/usr/bin/env bash
# Starts or stops the private JACK server of the MIDI tests: the dummy driver, no sound hardware,
# no realtime scheduling. A machine without jackd runs no server, and the tests that need one
# skip; so does a server that does not come up.
#   midi_jack_server.sh start NAME FOLDER    (FOLDER keeps the server's pid and log)
#   midi_jack_server.sh stop NAME FOLDER
set -uo pipefail
action=$1 name=$2 folder=$3
pidfile=$folder/jackd-$name.pid

answers() { JACK_DEFAULT_SERVER=$name timeout 5 jack_lsp >/dev/null 2>&1; }

case $action in
start)
    if ! command -v jackd >/dev/null || ! command -v jack_lsp >/dev/null; then
        echo "jackd not found (Debian package jackd2): the JACK tests will be skipped"
        exit 0
    fi
    mkdir -p "$folder"
    if answers; then
        echo "JACK server $name already runs"
        exit 0
    fi
    JACK_NO_AUDIO_RESERVATION=1 jackd --no-realtime --sync -n "$name" -d dummy -r 48000 -p 256 \
        </dev/null >"$folder/jackd-$name.log" 2>&1 &
    echo $! >"$pidfile"
    for _ in $(seq 100); do
        if answers; then
            echo "JACK server $name runs (pid $(cat "$pidfile"))"
            exit 0
        fi
        sleep 0.1
    done
    echo "JACK server $name did not start: the JACK tests will be skipped"
    tail -5 "$folder/jackd-$name.log"
    ;;
stop)
    [[ -f $pidfile ]] || exit 0
    pid=$(cat "$pidfile")
    rm -f "$pidfile"
    kill "$pid" 2>/dev/null || exit 0
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || exit 0
        sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null
    ;;
esac
exit 0
