#!/usr/bin/env bash
# The real program started as a user starts it: --help and --version without
# any display, refused command lines and folders with their message and exit
# code 2, and, in an X display (xvfb-run), the folder it works in for a start
# from a terminal, with a folder, and from the menu, which shows a refused
# folder in a window.
#
# $1 is the program, $2 the version it must print.
set -euo pipefail
program=$1
version=$2

work=$(mktemp -d)
pid=
cleanup() {
    [[ -n "$pid" ]] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    [[ -s "$work/err" ]] && sed 's/^/program: /' "$work/err" >&2
    exit 1
}

# Runs the program without a display; its output, error and exit code.
run_without_display() {
    set +e
    (cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@" >"$work/out" 2>"$work/err")
    code=$?
    set -e
}

run_without_display --help
[[ $code -eq 0 ]] || fail "--help ended with $code"
[[ $(head -1 "$work/out") == "Utilisation : noctilog [DOSSIER]" ]] || fail "--help printed: $(head -1 "$work/out")"
for option in --menu --help --version; do
    grep -q -- "^  $option " "$work/out" || fail "--help does not explain $option"
done
[[ ! -s "$work/err" ]] || fail "--help wrote on standard error"

run_without_display --version
[[ $code -eq 0 ]] || fail "--version ended with $code"
[[ $(cat "$work/out") == "Noctilog version $version" ]] || fail "--version printed: $(cat "$work/out")"

# Refusals: the arguments, then the first line on standard error.
touch "$work/a-file"
refusals=(
    "--bogus|noctilog : Option inconnue : --bogus"
    "-h|noctilog : Option inconnue : -h"
    "un deux|noctilog : Un seul dossier de travail peut être donné."
    "$work/a-file|noctilog : Impossible de travailler dans « $work/a-file » : ce n'est pas un dossier."
    "$work/a-file/nuit|noctilog : Impossible de créer le dossier « $work/a-file/nuit »."
    "|noctilog : Le nom du dossier de travail est vide."
)
for refusal in "${refusals[@]}"; do
    IFS='|' read -r arguments expected <<<"$refusal"
    if [[ -z "$arguments" ]]; then
        run_without_display ""
    else
        # shellcheck disable=SC2086 # the arguments are words
        run_without_display $arguments
    fi
    [[ $code -eq 2 ]] || fail "'$arguments' ended with $code, not 2"
    [[ $(head -1 "$work/err") == "$expected" ]] || fail "'$arguments' said: $(head -1 "$work/err")"
    [[ ! -s "$work/out" ]] || fail "'$arguments' wrote on standard output"
done
[[ ! -e "$work/un" && ! -e "$work/deux" ]] || fail "a refused command line made a folder"

# In the display: the program's window or message, then the folder it is in.
wait_for_window() {
    local window
    window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Noctilog$' | head -1) || return 1
    xdotool windowfocus --sync "$window"
}
start() { # folder to start in, then the arguments
    local from=$1
    shift
    (cd "$from" && QT_QPA_PLATFORM=xcb exec "$program" "$@" 2>"$work/err") &
    pid=$!
    wait_for_window || fail "no window for: noctilog $*"
}
stop() {
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=
}
expect_folder() {
    local folder
    folder=$(readlink "/proc/$pid/cwd")
    [[ "$folder" == "$1" ]] || fail "works in '$folder', not in '$1'"
}

# From a terminal: the current folder; with lists there, the form opens at once
# and Escape closes it, with exit code 0.
mkdir "$work/astro"
for list in telescope.txt oculaire.txt webcam.txt filtre.txt; do : >"$work/astro/$list"; done
start "$work/astro"
expect_folder "$work/astro"
xdotool key --clearmodifiers Escape
set +e
wait "$pid"
code=$?
set -e
pid=
[[ $code -eq 0 ]] || fail "the form closed with exit code $code"

# A folder named: made with its parents (the first missing list's message shows).
start "$work" "nuits/d'été"
expect_folder "$work/nuits/d'été"
stop

# From the menu, in a home of its own: the folder Noctilog of the documents that
# xdg-user-dirs names, else of ~/Documents.
export HOME="$work/maison" XDG_CONFIG_HOME="$work/maison/.config"
mkdir -p "$HOME"
start "$work" --menu
expect_folder "$HOME/Documents/Noctilog"
stop
xdg-user-dirs-update --set DOCUMENTS "$HOME/Mes documents"
start "$work" --menu
expect_folder "$HOME/Mes documents/Noctilog"
stop

# From the menu with a folder that cannot be made: the message in a window,
# then exit code 2 when it is closed.
rm -rf "$HOME/Mes documents"
touch "$HOME/Mes documents"
start "$work" --menu
expect_folder "$work"
grep -qxF "noctilog : Impossible de créer le dossier « $HOME/Mes documents/Noctilog »." "$work/err" ||
    fail "no message on standard error for the menu's folder"
xdotool key --clearmodifiers Return
set +e
wait "$pid"
code=$?
set -e
pid=
[[ $code -eq 2 ]] || fail "a refused menu folder ended with $code, not 2"
echo "the program starts where it should"
