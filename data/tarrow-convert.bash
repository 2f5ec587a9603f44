# bash completion for tarrow-convert
#
# Uses the helpers of the bash-completion package when they are loaded and plain compgen
# otherwise, so the script also works when sourced on its own.
# Word lists are split on newlines (IFS) or hold no blanks, hence the COMPREPLY=($(...)) forms.
# shellcheck disable=SC2207

# Removes the shell quoting from a partly typed word ('my ba, "my ba, my\ ba -> my ba) so plain
# compgen can match it against file names.
_tarrow_convert_dequote() {
    local s=$1 c
    REPLY=
    case $s in \'* | \"*) s=${s:1} ;; esac
    while [[ -n $s ]]; do
        c=${s:0:1}
        s=${s:1}
        if [[ $c == \\ && -n $s ]]; then
            c=${s:0:1}
            s=${s:1}
        fi
        REPLY+=$c
    done
}

# Adds to COMPREPLY the names starting with $cur: "dirs" folders only, "all" every file and
# folder, "banks" .w2b files in any case and folders, "sendable" .w2b and .ans files in any case
# and folders.
_tarrow_convert_names() {
    if declare -F _filedir >/dev/null; then
        case $1 in
            dirs) _filedir -d ;;
            all) _filedir ;;
            banks) _filedir '[wW]2[bB]' ;;
            sendable) _filedir '@([wW]2[bB]|[aA][nN][sS])' ;;
        esac
        return
    fi
    local IFS=$'\n' REPLY
    _tarrow_convert_dequote "$cur"
    case $1 in
        dirs) COMPREPLY+=($(compgen -d -- "$REPLY")) ;;
        all) COMPREPLY+=($(compgen -f -- "$REPLY")) ;;
        banks) COMPREPLY+=($(compgen -o plusdirs -f -X '!*.[wW]2[bB]' -- "$REPLY")) ;;
        sendable)
            COMPREPLY+=($(compgen -o plusdirs -f -X '!*.[wW]2[bB]' -- "$REPLY"))
            COMPREPLY+=($(compgen -f -X '!*.[aA][nN][sS]' -- "$REPLY"))
            ;;
    esac
    # Lets readline quote the names and mark folders with a slash.
    ((${#COMPREPLY[@]})) && compopt -o filenames 2>/dev/null
    return 0
}

_tarrow_convert() {
    # shellcheck disable=SC2034 # split is set by _init_completion -s
    local cur prev words cword split
    COMPREPLY=()
    if declare -F _init_completion >/dev/null; then
        _init_completion -s || return
    else
        words=("${COMP_WORDS[@]}")
        cword=$COMP_CWORD
        cur=${words[cword]}
        prev=${words[cword - 1]}
        # COMP_WORDBREAKS cuts "--output=x" into "--output" "=" "x".
        if [[ $cur == = && $prev == --* ]]; then
            cur=
        elif [[ $prev == = && $cword -ge 2 && ${words[cword - 2]} == --* ]]; then
            prev=${words[cword - 2]}
        fi
    fi

    # After "--" every word is a file name; after --send a bank may also be an .ans file.
    local i options_end= banks=banks
    for ((i = 1; i < cword; i++)); do
        if [[ ${words[i]} == -- ]]; then
            options_end=1
            break
        fi
        [[ ${words[i]} == --send ]] && banks=sendable
    done

    if [[ -z $options_end ]]; then
        case $prev in
            -o | --output)
                _tarrow_convert_names all
                return
                ;;
            -d | --output-dir)
                _tarrow_convert_names dirs
                return
                ;;
            --send)
                # The port numbers, as the program itself lists them (a stuck MIDI system must
                # not hang the shell).
                COMPREPLY=($(compgen -W "$(timeout 2 "${words[0]}" --ports 2>/dev/null | cut -f1)" \
                    -- "$cur"))
                return
                ;;
            --device-number)
                COMPREPLY=($(compgen -W "$(seq 0 15)" -- "$cur"))
                return
                ;;
            --delay)
                COMPREPLY=($(compgen -W '0 700' -- "$cur"))
                return
                ;;
            -j | --jobs)
                local n
                n=$(nproc 2>/dev/null || getconf _NPROCESSORS_ONLN 2>/dev/null) || n=
                [[ $n =~ ^[0-9]+$ ]] || n=1
                COMPREPLY=($(compgen -W "$(for ((i = 1; i <= n; i++)); do echo $i; done)" -- "$cur"))
                return
                ;;
        esac
        if [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W '-o --output -d --output-dir -f --force -n --no-clobber
                -j --jobs -q --quiet --list --json --ports --send --device-number --delay
                -h --help --version --' -- "$cur"))
            return
        fi
    fi

    _tarrow_convert_names $banks
    ((${#COMPREPLY[@]})) || _tarrow_convert_names all
}

complete -F _tarrow_convert tarrow-convert
