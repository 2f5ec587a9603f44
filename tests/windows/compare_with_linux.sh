#!/usr/bin/env bash
# tarrow-convert.exe under Wine against the Linux build of tarrow-convert: for the same inputs and
# options, the same exit status, the same messages byte for byte (but for paths joined with a
# backslash and the system's reasons) and byte-identical .ans files.
#   compare_with_linux.sh LINUX_CONVERT WINDOWS_CONVERT WINE_RUN SOURCE_DIR WORK_DIR
# Exits 77 (skipped) without a Linux build to compare with.
set -uo pipefail
linux=$1 windows=$2 wine_run=$3 source=$4 work=$5
here=$(cd "$(dirname "$0")" && pwd)
if [[ ! -x $linux ]]; then
    echo "no Linux tarrow-convert at '$linux': nothing to compare with"
    exit 77
fi

rm -rf "$work" && mkdir -p "$work/banks" "$work/linux" "$work/windows" || exit 1
cd "$work" || exit 1
# The test banks: the demo, variations of its messages, the demo cut short at a few places, and
# every seed of the message fuzzer behind the demo's 848-byte header.
cp "$source/examples/demo.w2b" banks/
python3 "$here/make_test_banks.py" banks/demo.w2b banks || exit 1
for size in 848 5000 20000 100000; do
    head -c "$size" banks/demo.w2b >"banks/demo-$size.w2b"
done
for seed in "$source"/fuzz/corpus/w2b_messages/*; do
    { head -c 848 banks/demo.w2b; cat "$seed"; } >"banks/seed-${seed##*/}.w2b"
done
mkdir -p banks/sub.d
cp banks/demo.w2b banks/sub.d/bank
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Runs one side: run SIDE ARGUMENTS...; leaves SIDE.status, SIDE.out and SIDE.err.
run() {
    local side=$1
    shift
    if [[ $side == linux ]]; then
        "$linux" "$@" >"$side.out" 2>"$side.err" </dev/null
    else
        "$wine_run" "$windows" "$@" >"$side.out" 2>"$side.err" </dev/null
    fi
    echo $? >"$side.status"
}

# Windows joins folders with a backslash, the output folders are named after the side, and the
# system's reason at a message's end is its own on each system. Otherwise the texts are the same.
normal() {
    sed 's#\\#/#g; s#windows/#linux/#g; s# ([^()]*)$# (reason)#' "$1"
}
same_text() {
    cmp -s <(normal "windows.$1") <(normal "linux.$1")
}

# compare "WHAT" LINUX_ARGUMENTS... -- WINDOWS_ARGUMENTS...
compare() {
    local what=$1
    shift
    local linux_args=() windows_args=()
    while [[ $1 != -- ]]; do linux_args+=("$1"); shift; done
    shift
    windows_args=("$@")
    run linux "${linux_args[@]}"
    run windows "${windows_args[@]}"
    cmp -s linux.status windows.status ||
        fail "$what: exit status $(cat linux.status) on Linux, $(cat windows.status) on Windows"
    same_text out || { fail "$what: standard output differs"; diff <(normal windows.out) <(normal linux.out) | head -5; }
    same_text err || { fail "$what: standard error differs"; diff <(normal windows.err) <(normal linux.err) | head -5; }
}

# Every bank at once, each to an output named after it: the outputs byte for byte.
mapfile -t banks < <(find banks -maxdepth 1 -type f | sort)
compare "converting ${#banks[@]} banks" -f -d linux "${banks[@]}" -- -f -d windows "${banks[@]}"
converted=0
for output in linux/*.ans; do
    name=${output#linux/}
    if cmp -s "$output" "windows/$name"; then
        converted=$((converted + 1))
    else
        fail "windows/$name is not byte-identical to the Linux build's"
    fi
done
[[ $(ls windows | wc -l) == $(ls linux | wc -l) ]] || fail "the two builds wrote different files"
((converted > 0)) || fail "no bank was converted"
grep -q . linux.err || fail "the banks gave no summary to compare"

# Options, listings and failures, with the same texts and exit statuses.
compare "--version" --version -- --version
compare "--help" --help -- --help
compare "an unknown option" --bogus -- --bogus
compare "no jobs" -j 0 banks/demo.w2b -- -j 0 banks/demo.w2b
compare "the listing" --list banks/demo.w2b -- --list banks/demo.w2b
compare "the JSON listing" --list --json banks/demo.w2b -- --list --json banks/demo.w2b
compare "a missing input" missing.w2b -- missing.w2b
compare "two inputs for one output" -o x.ans banks/demo.w2b banks/sub.d/bank -- \
    -o x.ans banks/demo.w2b banks/sub.d/bank
echo old >existing.ans
compare "an existing output without --force" banks/demo.w2b existing.ans -- \
    banks/demo.w2b existing.ans

compare "no clobber" -n banks/demo.w2b existing.ans -- -n banks/demo.w2b existing.ans
compare "an output folder that is missing" -d nowhere banks/demo.w2b -- -d nowhere banks/demo.w2b
mkdir -p folder.ans
compare "an output that is a folder" -f banks/demo.w2b folder.ans -- -f banks/demo.w2b folder.ans
compare "a folder as input" -f banks -- -f banks
compare "parallel jobs report in order" -j 3 -f -d linux banks/demo*.w2b banks/reversed.w2b -- \
    -j 3 -f -d windows banks/demo*.w2b banks/reversed.w2b
compare "listing damaged banks" --list banks/broken-checksums.w2b banks/other-device.w2b \
    banks/no-ends.w2b -- --list banks/broken-checksums.w2b banks/other-device.w2b banks/no-ends.w2b

# Backslashes name the same folders as '/', and the output is derived in the input's folder.
compare "a derived output name" -q -f banks/sub.d/bank -- -q -f 'banks\sub.d\bank'
rm -f banks/sub.d/bank.ans
"$wine_run" "$windows" -q 'banks\sub.d\bank' </dev/null
cmp -s banks/sub.d/bank.ans linux/demo.ans || fail "banks\\sub.d\\bank did not give banks/sub.d/bank.ans"

# A name beyond ASCII and beyond any single-byte code page, through the code page that the
# manifest makes UTF-8.
cp banks/demo.w2b "banks/Bänke 日本.w2b"
"$wine_run" "$windows" -q "banks/Bänke 日本.w2b" </dev/null ||
    fail "the non-ASCII name was not converted"
cmp -s "banks/Bänke 日本.ans" linux/demo.ans ||
    fail "the non-ASCII name's output is missing or differs"

# A path from the root is a path, not an option.
compare "a path from the root" -q -f -o "$work/rooted.ans" banks/demo.w2b -- \
    -q -f -o "$work/rooted.ans" banks/demo.w2b

# Standard input and output as files: the bytes pass unchanged, no CR LF in them.
"$wine_run" "$windows" -q - - <banks/demo.w2b >piped.ans 2>piped.err
cmp -s piped.ans linux/demo.ans || fail "'- -' under Windows did not give the Linux output"

echo "compared ${#banks[@]} banks ($converted converted) and 19 option sets: $failures failure(s)"
((failures == 0))
