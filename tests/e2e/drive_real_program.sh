#!/usr/bin/env bash
# The real program, end to end, as a user drives it with the keyboard: started in
# a folder holding a webcam list that names the emulated camera, it reads the
# camera with "WebCam", refuses to save with a temperature out of range, saves
# the observation log with Enter once it is mended, shows the bus
# report with "Scan USB", reads a UVC camera through its video node once the
# webcam list names it, saves that reading in a second log, and closes with
# Escape.
#
# Runs in an X display (xvfb-run), next to the emulated bus; $1 is the program.
set -euo pipefail
program=$1

fail() {
    echo "FAIL: $*" >&2
    [[ -s program.err ]] && sed 's/^/program: /' program.err >&2
    exit 1
}
key() { xdotool key --clearmodifiers --delay 30 "$@"; }
repeat() { local n=$1; shift; for ((i = 0; i < n; i++)); do key "$@"; done; }
wait_for() { # seconds, then a command that succeeds once the thing is there
    local deadline=$((SECONDS + $1)); shift
    until "$@"; do ((SECONDS < deadline)) || return 1; sleep 0.2; done
}

# Empty equipment lists: no message about missing ones.
: >telescope.txt; : >oculaire.txt; : >webcam.txt; : >filtre.txt

# libusb 0.1 keeps its bus lists for the life of the process, and they become
# unreachable when the form unloads the camera library at its close: the leak
# checker would report them, so it is off for this one process.
LD_PRELOAD="$NOCTILOG_E2E_PRELOAD" ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=xcb \
    "$program" 2>program.err &
pid=$!

form=$(timeout 30 xdotool search --sync --name '^Noctilog$' | head -1) || fail "the form did not open"
xdotool windowfocus --sync "$form"
sleep 0.5

# The focus starts in the title. Backwards through the tab order, nineteen steps
# reach "WebCam", whose reading shows every member again (so nothing is typed
# before it).
repeat 19 shift+Tab
key space

# Forwards to "Sauver sous", then five more steps round to the title.
repeat 14 Tab
xdotool type --delay 30 "obs.txt"
repeat 5 Tab
xdotool type --delay 30 "Saturne"

# Fourteen steps on, the temperature: out of its range, Enter shows the range
# message and saves nothing.
repeat 14 Tab
key ctrl+a
xdotool type --delay 30 "51"
key Return
wait_for 15 bash -c '[[ $(xdotool search --name "^Noctilog$" | wc -l) -ge 2 ]]' ||
    fail "no message about the rejected temperature"
sleep 1
[[ ! -e obs.txt ]] || fail "a log was written with a rejected field"
key Return # closes the message; the temperature keeps the focus, its text selected
sleep 0.5
xdotool type --delay 30 -- "-3"
key Return
wait_for 15 test -s obs.txt || fail "no observation log was written"
log=$(iconv -f WINDOWS-1252 -t UTF-8 obs.txt)
for line in "**** Saturne ****" "Luminosité : 25%" "Constraste : 50%" "Gamma : 93%" "Gain : 62%" \
    "Saturation : 64%" "Balance des blancs : Extérieur" "Sharpness : 75%" "Température : -3"; do
    grep -qxF "$line"$'\r' <<<"$log" || fail "the log lacks the line: $line"
done

# From the temperature back to "Scan USB" (backwards, so that no date picker
# takes the Tab presses for its own fields): the report window shows one bus
# entry per device.
repeat 32 shift+Tab
key space
scan=$(timeout 15 xdotool search --sync --name '^Scan USB$' | head -1) || fail "no Scan USB window"
xdotool windowfocus --sync "$scan"
key ctrl+a ctrl+c
wait_for 10 bash -c 'xclip -o -selection clipboard 2>/dev/null | grep -q "USB Device found:"' ||
    fail "the report could not be read from the window"
report=$(xclip -o -selection clipboard)
[[ $(grep -c '^USB Device found:' <<<"$report") -eq 4 ]] || fail "the report does not list four devices: $report"
grep -qxF ' 001/002     0x0471,0x0311' <<<"$report" || fail "the report lacks the camera: $report"
grep -qxF 'Philips PCVC740K (ToUCam Pro) USB webcam detected.' <<<"$report" || fail "the camera is not identified"
grep -qxF -- '- Video device : /dev/video0 (uvcvideo)' <<<"$report" || fail "the report lacks the video node: $report"
key Escape # closes the report

# The library reads the webcam list afresh at each press: now it names the UVC
# camera. The focus is back on "Scan USB"; one step back is "WebCam".
printf '*Lunette#046d#0825\r\n' >ListeWebCam.txt
xdotool windowfocus --sync "$form"
sleep 0.5
key shift+Tab
key space
sleep 1
# Fourteen steps on, "Sauver sous": the reading goes into a second log.
repeat 14 Tab
key ctrl+a
xdotool type --delay 30 "uvc.txt"
key Return
wait_for 15 test -s uvc.txt || fail "no log of the UVC camera's reading was written"
log=$(iconv -f WINDOWS-1252 -t UTF-8 uvc.txt)
for line in "**** Saturne ****" "Temps de pose : 1/60" "Nombre d'images : 30" "Luminosité : 50%" "Constraste : 25%" \
    "Gamma : 60%" "Gain : 20%" "Saturation : 75%" "Balance des blancs : Automatique" "Sharpness : 100%" \
    "Température : -3"; do
    grep -qxF "$line"$'\r' <<<"$log" || fail "the UVC camera's log lacks the line: $line"
done

key Escape # closes the form, which ends the program
wait_for 15 bash -c "! kill -0 $pid 2>/dev/null" || fail "the program did not end"
wait "$pid" || fail "the program ended with status $?"
echo "The real program read the camera, saved the log, showed the bus report and read the UVC camera."
