#!/usr/bin/env bash
# The real program started as a user starts it: --help and --version without
# any display, refused command lines and folders with their message and exit
# code 2, and, in an X display (xvfb-run), the folder it works in for a start
# from a terminal, with a folder, and from the menu, which shows a refused
# folder in a window; the empty lists of a folder it made, and nothing written
# to a folder that was there.
#
# Last, ./tools/run from a clone: the menu's folder, or the folder it is given.
#
# $1 is the program, $2 the version it must print, $3 the clone.
set -euo pipefail
program=$1
version=$2
top=$3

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

source "$(dirname "${BASH_SOURCE[0]}")/../../support/program_window.sh"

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

# A name that is not UTF-8 is refused: it is never made or worked in under
# another name.
run_without_display $'caf\xe9'
[[ $code -eq 2 ]] || fail "a name in Latin-1 ended with $code, not 2"
[[ $(head -1 "$work/err") == "noctilog : Impossible de travailler dans « caf\\xE9 » : ce nom n'est pas écrit en UTF-8." ]] ||
    fail "a name in Latin-1: $(head -1 "$work/err")"
[[ -z $(find "$work" -name 'caf*') ]] || fail "a folder was made for a name in Latin-1: $(find "$work" -name 'caf*')"

# In the display: the program's window or message, then the folder it is in.
start_command() { # folder to start in, then the command, which ends in the program
    local from=$1
    shift
    (cd "$from" && QT_QPA_PLATFORM=xcb exec "$@" 2>"$work/err") &
    pid=$!
    wait_for_window || fail "no window for: $*"
}
start() { # folder to start in, then the program's arguments
    local from=$1
    shift
    start_command "$from" "$program" "$@"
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

# The four equipment lists of a folder the program made: empty files.
expect_empty_lists() {
    local list
    for list in telescope.txt oculaire.txt webcam.txt filtre.txt; do
        [[ -f "$1/$list" && ! -s "$1/$list" ]] || fail "no empty $list in $1"
    done
}
# The messages before the form (one for each missing list): each is a window
# named Noctilog far smaller than the form, closed here with Return until the
# form shows. Their count, then the form is in front.
visible_window() { xdotool search --onlyvisible --name '^Noctilog$' | head -1; }
gone() { ! xdotool search --onlyvisible --name '^Noctilog$' | grep -qx "$1"; }
expect_messages_before_the_form() { # the count, then what the program was asked
    local count=0 window WIDTH HEIGHT X Y SCREEN
    while :; do
        wait_for 30 visible_window >/dev/null || fail "$2: no window"
        window=$(visible_window)
        eval "$(xdotool getwindowgeometry --shell "$window")"
        ((HEIGHT < 300)) || break
        count=$((count + 1))
        ((count <= $1)) || fail "$2: more than $1 messages before the form"
        focus_window "$window"
        xdotool key --clearmodifiers Return
        wait_for 30 gone "$window" || fail "$2: a message did not close"
    done
    ((count == $1)) || fail "$2: $count messages before the form, not $1"
    focus_window "$window"
}

# From a terminal: the current folder; with lists there, the form opens at once
# and Escape closes it, with exit code 0.
mkdir "$work/astro"
for list in telescope.txt oculaire.txt webcam.txt filtre.txt; do : >"$work/astro/$list"; done
start "$work/astro"
expect_folder "$work/astro"
close_with_escape "noctilog"

# A folder named that did not exist: made with its parents, with the four lists
# as empty files in it (and in none of its parents), so the form opens at once.
start "$work" "nuits/d'été"
expect_folder "$work/nuits/d'été"
expect_empty_lists "$work/nuits/d'été"
expect_messages_before_the_form 0 "noctilog nuits/d'été"
close_with_escape "noctilog nuits/d'été"
[[ -z $(find "$work/nuits" -maxdepth 1 -type f) ]] || fail "lists written in the parent folder"

# A folder named that exists without lists: nothing is written to it, and a
# message for each missing list comes before the form.
mkdir "$work/vide"
start "$work" vide
expect_folder "$work/vide"
expect_messages_before_the_form 4 "noctilog vide"
close_with_escape "noctilog vide"
[[ -z $(ls -A "$work/vide") ]] || fail "the program wrote in a folder that existed: $(ls -A "$work/vide")"

# From the menu, in a home of its own: the folder Noctilog of the documents that
# xdg-user-dirs names, else of ~/Documents, made with empty lists at the first
# start; at the next one, the lists are as the user left them.
export HOME="$work/maison" XDG_CONFIG_HOME="$work/maison/.config"
mkdir -p "$HOME"
start "$work" --menu
expect_folder "$HOME/Documents/Noctilog"
expect_empty_lists "$HOME/Documents/Noctilog"
expect_messages_before_the_form 0 "noctilog --menu, the first start"
close_with_escape "noctilog --menu, the first start"
printf '*Newton 200\r\r\n' >"$HOME/Documents/Noctilog/telescope.txt"
rm "$HOME/Documents/Noctilog/filtre.txt"
cp "$HOME/Documents/Noctilog/telescope.txt" "$work/telescope.kept"
start "$work" --menu
expect_folder "$HOME/Documents/Noctilog"
expect_messages_before_the_form 1 "noctilog --menu, the list of filters removed"
close_with_escape "noctilog --menu, the list of filters removed"
cmp -s "$HOME/Documents/Noctilog/telescope.txt" "$work/telescope.kept" || fail "a start changed telescope.txt"
[[ ! -e "$HOME/Documents/Noctilog/filtre.txt" ]] || fail "a start wrote filtre.txt in a folder that existed"
xdg-user-dirs-update --set DOCUMENTS "$HOME/Mes documents"
start "$work" --menu
expect_folder "$HOME/Mes documents/Noctilog"
expect_empty_lists "$HOME/Mes documents/Noctilog"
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
# ./tools/run from a clone works where the menu entry does, or in the folder it
# is given; never in the clone. The clone's own script runs in a copy of the
# clone whose build and Debian packages are taken as done, and whose program is
# this one.
clone="$work/clone"
mkdir -p "$clone/tools" "$clone/build/bin" "$work/stubs"
cp "$top/tools/run" "$clone/tools/run"
printf '#!/bin/sh\nexit 0\n' | tee "$clone/tools/install-deps" >"$work/stubs/cmake"
chmod +x "$clone/tools/install-deps" "$work/stubs/cmake"
ln -s "$program" "$clone/build/bin/noctilog"
export HOME="$work/clone-home" XDG_CONFIG_HOME="$work/clone-home/.config"
mkdir -p "$HOME"
start_command "$clone" env PATH="$work/stubs:$PATH" "$clone/tools/run"
expect_folder "$HOME/Documents/Noctilog"
expect_empty_lists "$HOME/Documents/Noctilog"
expect_messages_before_the_form 0 "./tools/run"
close_with_escape "./tools/run"
start_command "$clone" env PATH="$work/stubs:$PATH" "$clone/tools/run" "$work/ciel"
expect_folder "$work/ciel"
expect_empty_lists "$work/ciel"
close_with_escape "./tools/run DOSSIER"
[[ -z $(find "$clone" -name '*.txt') ]] || fail "./tools/run wrote in the clone: $(find "$clone" -name '*.txt')"
echo "the program starts where it should"
