# Shell functions the tests of the real program share, to be sourced. The
# script defines fail (say why and exit 1); $pid is the program's process.

# A condition, waited for: the seconds, then a command that succeeds once it holds.
wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.2
    done
}

# Gives a window the keyboard focus once it can take it: X refuses the focus
# to a window that is not viewable yet, and a window just mapped may not be.
focus_window() { wait_for 10 xdotool windowfocus --sync "$1" 2>/dev/null || fail "could not focus the window $1"; }

# The program's window (titled Noctilog, or its message), shown and focused.
wait_for_window() {
    local window
    window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Noctilog$' | head -1) || return 1
    focus_window "$window"
}

# Escape closes the form and the program ends with 0; a message in front of the
# form would take the key, and the program would not end.
ended() { [[ ! -e "/proc/$pid" || $(sed 's/.*) //' "/proc/$pid/stat" | cut -d' ' -f1) == Z ]]; }
close_with_escape() {
    xdotool key --clearmodifiers Escape
    wait_for 30 ended || fail "$1: Escape did not close the program (a message in front of the form?)"
    set +e
    wait "$pid"
    code=$?
    set -e
    pid=
    ((code == 0)) || fail "$1: the form closed with exit code $code"
}
