#!/usr/bin/env bash
# tools/conflict-markers against small clones: each case is a set of files,
# tracked unless said, and the markers the check must report (file:line), none
# meaning that it passes.
#
# $1 is the check.
set -euo pipefail
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The lines of a conflict as git writes them (LF line ends).
block=$'<<<<<<< HEAD\nours\n=======\ntheirs\n>>>>>>> main\n'
diff3=$'<<<<<<< HEAD\nours\n||||||| base\nold\n=======\ntheirs\n>>>>>>> main\n'
crlf=$'<<<<<<< HEAD\r\nours\r\n=======\r\ntheirs\r\n>>>>>>> main\r\n'

# run_case NAME EXPECTED, then the files as "path" "content" pairs; a path
# starting with "untracked:" is written but not added, one starting with
# "binary:" gets a NUL byte before its content.
case_count=0
run_case() {
    local name=$1 expected=$2
    shift 2
    local repo="$work/case$case_count"
    case_count=$((case_count + 1))
    git init -q "$repo"
    while (($#)); do
        local path=$1 content=$2 tracked=1 binary=0
        shift 2
        [[ $path == untracked:* ]] && { path=${path#untracked:}; tracked=0; }
        [[ $path == binary:* ]] && { path=${path#binary:}; binary=1; }
        mkdir -p "$repo/$(dirname "$path")"
        {
            ((!binary)) || printf '\0'
            printf '%s' "$content"
        } >"$repo/$path"
        ((tracked)) && git -C "$repo" add -- "$path"
    done
    set +e
    output=$("$check" "$repo" 2>/dev/null)
    code=$?
    set -e
    local reported
    reported=$(sed 's/^\([^:]*:[0-9]*\):.*/\1/' <<<"$output" | paste -sd' ')
    if [[ -z $expected ]]; then
        ((code == 0)) || fail "$name: the check failed with $code: $output"
    else
        ((code == 1)) || fail "$name: the check ended with $code, not 1"
        [[ $reported == "$expected" ]] || fail "$name: reported '$reported', not '$expected'"
    fi
}

run_case "no markers: Markdown headings, longer runs, markers inside a line" "" \
    README.md $'Install\n=======\n\nNotes\n========\n<<<<<<<<\n>>>>>>>>\n<<<<<<<x\na <<<<<<< b\n' \
    notes.txt $'=======\n'
run_case "a conflict" "a.cpp:2 a.cpp:4 a.cpp:6" a.cpp $'int a;\n'"$block"
run_case "a conflict with CR LF line ends" "list.txt:1 list.txt:3 list.txt:5" list.txt "$crlf"
run_case "a conflict with its base (diff3)" "x.md:1 x.md:3 x.md:5 x.md:7" x.md "$diff3"
run_case "an opening marker left alone" "y.sh:2" y.sh $'echo\n<<<<<<< HEAD\necho\n'
run_case "a closing marker left alone, the separator before it" "z.h:3" z.h $'a\n=======\n>>>>>>> main\n'
run_case "markers without a label" "w.txt:1 w.txt:3 w.txt:5" w.txt $'<<<<<<<\na\n=======\nb\n>>>>>>>\n'
run_case "a file in a folder with blanks" "nuits d'été/obs.txt:1 nuits d'été/obs.txt:3 nuits d'été/obs.txt:5" \
    "nuits d'été/obs.txt" "$block"
run_case "a binary file: git writes no markers into it" "" \
    binary:fuzz/corpus/seed "$block"
run_case "an untracked file" "" untracked:scratch.txt "$block"
run_case "a longer marker size where the attributes say so" "fuzz/corpus/long:1 fuzz/corpus/long:3" \
    .gitattributes $'fuzz/corpus/* conflict-marker-size=9\n' \
    fuzz/corpus/short "$block" \
    fuzz/corpus/long $'<<<<<<<<< a\nb\n=========\nc\n'
echo "the check reports every marker of the $case_count cases, and nothing else"
