#!/bin/sh
# Measures the peak memory (maximum resident set size) and the time of tarrow-convert on the
# largest input it reads: a bank file of 64 MiB, an 848-byte header followed by 8-byte parameter
# changes, converted and listed. A measurement, not a test.
#   bench/reader_memory.sh [build/bin/tarrow-convert]
set -u
convert=$(realpath "${1:-build/bin/tarrow-convert}")
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (package time)"; exit 1; }
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
input="$folder/changes.w2b"
messages=$(( (64 * 1024 * 1024 - 848) / 8 ))
{
    head -c 848 /dev/zero
    printf '\360\103\020\134\040\000\005\367' >"$folder/change"
    # Doubles the run of messages until it holds at least as many as needed, then cuts it.
    cp "$folder/change" "$folder/run"
    count=1
    while [ "$count" -lt "$messages" ]; do
        cat "$folder/run" "$folder/run" >"$folder/next" && mv "$folder/next" "$folder/run"
        count=$((count * 2))
    done
    head -c $((messages * 8)) "$folder/run"
    rm -f "$folder/run"
} >"$input"
size=$(stat -c %s "$input")
echo "input: $size bytes, $messages parameter changes"
measure() {
    what="$1"
    shift
    HOME="$folder" XDG_DATA_HOME="$folder/share" /usr/bin/time -v "$@" >/dev/null 2>"$folder/time"
    rss=$(sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): //p' "$folder/time")
    wall=$(sed -n 's/^[[:space:]]*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$folder/time")
    echo "$what: $rss KB peak ($(( rss * 1024 * 100 / size ))% of the input), $wall s"
}
measure "conversion" "$convert" -f -q "$input" "$folder/out.ans"
measure "--list" "$convert" --list "$input"
