#!/bin/bash
# Checks the bash completion of tarrow-convert on a small tree of files, once with plain compgen
# and once with the bash-completion package loaded (when it is installed).
# Usage: completion_test.sh path/to/tarrow-convert.bash

script=$(realpath "${1:?usage: $0 tarrow-convert.bash}") || exit 2
tmp=$(mktemp -d) || exit 2
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/tree" "$tmp/home" && cd "$tmp/tree" || exit 2

mkdir -p banks/old out "my dir"
touch banks/a.w2b banks/B.W2B banks/c.W2b banks/notes.txt "my dir/x y.w2b" only.bulk readme.txt \
    ./-z.w2b banks/d.ANS
# The program as completion runs it for --send's port numbers: it lists two ports.
mkdir "$tmp/bin"
printf '#!/bin/sh\n[ "$1" = --ports ] && printf "0\\tMidi Through\\n1\\ttarrow-peer:in\\n"\n' \
    >"$tmp/bin/tarrow-convert"
chmod +x "$tmp/bin/tarrow-convert"
PATH=$tmp/bin:$PATH

jobs=$(nproc 2>/dev/null || getconf _NPROCESSORS_ONLN)
all_jobs=$(seq -s '|' 1 "$jobs")
options='-o|--output|-d|--output-dir|-f|--force|-n|--no-clobber|-j|--jobs|-q|--quiet|--list|--json|--ports|--send|--device-number|--delay|-h|--help|--version|--'

# Pairs: what is typed after "tarrow-convert " (the cursor at its end), the expected replies with
# "|" between them.
cases=(
    "--o"                   "--output|--output-dir"
    "--j"                   "--jobs|--json"
    "--d"                   "--device-number|--delay"
    "--send "               "0|1"
    "--send 1 banks/"       "banks/a.w2b|banks/B.W2B|banks/c.W2b|banks/d.ANS|banks/old"
    "--device-number 1"     "1|10|11|12|13|14|15"
    "--delay "              "0|700"
    "-"                     "$options"
    "-j 1 -"                "$options"
    ""                      "banks|my dir|out|-z.w2b"
    "banks/"                "banks/a.w2b|banks/B.W2B|banks/c.W2b|banks/old"
    "--list --json banks/c" "banks/c.W2b"
    "'my dir/x"             "my dir/x y.w2b"
    "on"                    "only.bulk"
    "banks/n"               "banks/notes.txt"
    "-o banks/n"            "banks/notes.txt"
    "--output=r"            "readme.txt"
    "-d "                   "banks|my dir|out"
    "-d banks/"             "banks/old"
    "--output-dir=o"        "out"
    "--output-dir="         "banks|my dir|out"
    "-j "                   "$all_jobs"
    "-- -"                  "-z.w2b"
    "-- -o "                "banks|my dir|out|-z.w2b"
)

# Outside a real completion compgen leaves backslashes in the typed word alone, which
# bash-completion's _filedir counts on readline to remove; so this case is only checked without it.
plain_only=(
    "my\\ dir/"             "my dir/x y.w2b"
)

sorted() { tr '|' '\n' | LC_ALL=C sort | paste -sd '|'; }

# Sets COMP_WORDS and COMP_CWORD for the line $1 the way readline splits it: at unquoted blanks,
# with "=" a word of its own, the quoting kept in the words.
split_line() {
    local s=$1 c word='' quote='' i
    COMP_WORDS=()
    for ((i = 0; i < ${#s}; i++)); do
        c=${s:i:1}
        if [[ -n $quote ]]; then
            word+=$c
            [[ $c == "$quote" ]] && quote=
            continue
        fi
        case $c in
            \\) word+=$c${s:i+1:1}; ((i++)) ;;
            \' | \") quote=$c; word+=$c ;;
            ' ') [[ -n $word ]] && COMP_WORDS+=("$word"); word= ;;
            =) [[ -n $word ]] && COMP_WORDS+=("$word"); COMP_WORDS+=("="); word= ;;
            *) word+=$c ;;
        esac
    done
    # The word at the cursor: empty after a blank, none after "=" (the cursor is on the "=").
    [[ -n $word || $s != *= ]] && COMP_WORDS+=("$word")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
}

# Runs every case with the completion function loaded in the current shell; prints mismatches.
run_cases() {
    local mode=$1 i expected got failed=0
    for ((i = 0; i < ${#cases[@]}; i += 2)); do
        COMP_LINE="tarrow-convert ${cases[i]}"
        COMP_POINT=${#COMP_LINE}
        split_line "$COMP_LINE"
        COMPREPLY=()
        _tarrow_convert
        got=$(printf '%s|' "${COMPREPLY[@]}" | sed 's/|$//' | sorted)
        expected=$(printf '%s' "${cases[i + 1]}" | sorted)
        if [[ $got != "$expected" ]]; then
            printf '%s: "%s"\n  expected: %s\n  got:      %s\n' "$mode" "$COMP_LINE" "$expected" "$got"
            failed=1
        fi
    done
    return $failed
}

status=0
(
    # shellcheck source=/dev/null
    source "$script"
    cases+=("${plain_only[@]}")
    run_cases plain
) || status=1

bash_completion=
for f in /usr/share/bash-completion/bash_completion /etc/bash_completion; do
    [[ -r $f ]] && { bash_completion=$f; break; }
done
if [[ -n $bash_completion ]]; then
    (
        # bash-completion reads the user's own completions from HOME; keep it away from them.
        export HOME=$tmp/home BASH_COMPLETION_USER_DIR=$tmp/home
        # shellcheck source=/dev/null
        source "$bash_completion"
        declare -F _filedir >/dev/null || { echo "bash-completion: _filedir missing"; exit 1; }
        # shellcheck source=/dev/null
        source "$script"
        run_cases bash-completion
    ) || status=1
else
    echo "bash-completion is not installed: checked with plain compgen only"
fi

((status == 0)) && echo "completion test passed"
exit $status
