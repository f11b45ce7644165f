#!/usr/bin/env bash
# The real program, end to end, as a user drives it with the keyboard: started in
# a folder holding a webcam list that names the emulated camera, it opens the
# user's guide with F1, reads the
# camera with "WebCam", refuses to save with a temperature out of range, saves
# the observation log with Enter once it is mended, shows the bus
# report with "Scan USB", reads a UVC camera through its video node once the
# webcam list names it, saves that reading in a second log, reads a SER capture
# and its FireCapture settings file with "Lire la capture" into a third, opens
# "Journal", where the three logs are listed, exports them as CSV and as
# OpenAstronomyLog, and
# closes with Escape.
#
# Each control is reached by the name and role a screen reader gives it, through
# the accessibility bus (atspi_focus.py), and then typed into or pressed with
# the keyboard (xdotool).
#
# Runs in an X display (xvfb-run) and a D-Bus session (dbus-run-session), next to
# the emulated bus; $1 is the program, $2 the OpenAstronomyLog schema with its
# extensions.
set -euo pipefail
program=$1
schema=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
[[ -n ${DBUS_SESSION_BUS_ADDRESS:-} ]] || { echo "FAIL: no D-Bus session for the accessibility bus" >&2; exit 1; }

fail() {
    echo "FAIL: $*" >&2
    [[ -s program.err ]] && sed 's/^/program: /' program.err >&2
    exit 1
}
key() { xdotool key --clearmodifiers --delay 30 "$@"; }
# Focuses a control of a window: focus WINDOW ROLE NAME.
focus() { /usr/bin/python3 "$here/atspi_focus.py" "$@" || fail "could not focus the $2 \"$3\" of \"$1\""; }
# The names inside a control: names WINDOW ROLE NAME.
names() { /usr/bin/python3 "$here/atspi_names.py" "$@" || fail "could not read the $2 \"$3\" of \"$1\""; }
source "$here/../support/program_window.sh"

# Empty equipment lists: no message about missing ones.
: >telescope.txt; : >oculaire.txt; : >webcam.txt; : >filtre.txt

# The desktop's opener of documents, as the program finds it on the PATH: this
# one notes what it was asked to open.
mkdir opener
cat >opener/xdg-open <<OPENER
#!/bin/sh
printf '%s\n' "\$*" >>"$PWD/opened.txt"
OPENER
chmod +x opener/xdg-open

# libusb 0.1 keeps its bus lists for the life of the process, and they become
# unreachable when the form unloads the camera library at its close: the leak
# checker would report them, so it is off for this one process.
# Qt's accessibility bridge is on only when a screen reader asks for it, or when
# told to, as here.
LD_PRELOAD="$NOCTILOG_E2E_PRELOAD" ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=xcb PATH="$PWD/opener:$PATH" \
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" 2>program.err &
pid=$!

form=$(timeout 30 xdotool search --sync --name '^Noctilog$' | head -1) || fail "the form did not open"
focus_window "$form"
sleep 0.5

# F1, from a field of the form: the user's guide beside the program, the one the
# About box's link opens.
focus Noctilog text "Titre de la capture"
key F1
wait_for 15 test -s opened.txt || fail "F1 opened nothing"
guide="file://$(cd "$(dirname "$program")" && pwd -P)/guide.html"
[[ $(cat opened.txt) == "$guide" ]] || fail "F1 opened $(cat opened.txt), not the guide $guide"
[[ -s $(dirname "$program")/guide.html ]] || fail "no guide beside the program"

# "WebCam" first: its reading shows every member again (so nothing is typed
# before it).
focus Noctilog "push button" "Lire les réglages de la webcam"
key space

focus Noctilog text "Sauver sous"
xdotool type --delay 30 "obs.txt"
focus Noctilog text "Titre de la capture"
xdotool type --delay 30 "Saturne"

# The temperature out of its range: Enter shows the range message and saves
# nothing.
focus Noctilog text "Température"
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

# "Scan USB": the report window shows one bus entry per device. The message box
# closed earlier left the form without the X input focus (there is no window
# manager to give it back), and a control takes the focus only in the active
# window.
focus_window "$form"
focus Noctilog "push button" "Scan USB"
key space
scan=$(timeout 15 xdotool search --sync --name '^Scan USB$' | head -1) || fail "no Scan USB window"
focus_window "$scan"
focus "Scan USB" text "Rapport du bus USB"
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
# camera, which it reads through its video node.
printf '*Lunette#046d#0825\r\n' >ListeWebCam.txt
focus_window "$form"
focus Noctilog "push button" "Lire les réglages de la webcam"
key space
sleep 1
# The reading goes into a second log.
focus Noctilog text "Sauver sous"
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

# "Lire la capture": a SER capture of 2000 frames, built byte by byte, and the
# settings file FireCapture writes beside it.
/usr/bin/python3 - <<'PY'
import struct
from datetime import datetime
def ticks(*when):
    d = datetime(*when) - datetime(1, 1, 1)
    return (d.days * 86400 + d.seconds) * 10**7
text = lambda s: s.ljust(40, b"\0")
header = (b"LUCAM-RECORDER" + struct.pack("<7i", 0, 0, 0, 640, 480, 8, 2000) + text(b"Jean") +
          text(b"Planetary camera") + text(b"C11") +
          struct.pack("<2q", ticks(2022, 7, 26, 23, 40, 0), ticks(2022, 7, 26, 21, 40, 0)))
open("jupiter.ser", "wb").write(header)
open("jupiter.txt", "wb").write(
    b"FireCapture v2.7  Settings\r\nCamera=ZWO ASI290MM\r\nProfile=Jupiter\r\nFilter=IR 685\r\n"
    b"Date=260722\r\nDate_format=ddMMyy\r\nStart=233959.875\r\nMid(UT)=214014.890\r\nDuration=20.025s\r\n"
    b"FPS (avg.)=99.92\r\nShutter=12.5ms\r\nGain=298 (49%)\r\nSensor temperature=27.0\xb0C\r\n")
PY
# What a field shows, copied from it as a user would.
field_text() {
    focus Noctilog text "$1"
    key ctrl+a ctrl+c
    sleep 0.3
    xclip -o -selection clipboard
}
focus_window "$form"
focus Noctilog text "AVI"
key ctrl+a
xdotool type --delay 20 "$PWD/jupiter.ser"
windows=$(xdotool search --name '^Noctilog$' | wc -l)
focus Noctilog "push button" "Lire la capture"
key space
sleep 1
[[ $(xdotool search --name '^Noctilog$' | wc -l) -eq $windows ]] || fail "reading the capture showed a message"
[[ $(field_text "Nb images/s") == 100 ]] || fail "the capture's frame rate is not in its field"
[[ $(field_text "Vitesse d'obturation") == 1/80 ]] || fail "the capture's exposure is not in its field"
[[ $(field_text "Gain") == 49 ]] || fail "the capture's gain is not in its field"
focus Noctilog text "Sauver sous"
key ctrl+a
xdotool type --delay 30 "capture.txt"
key Return
wait_for 15 test -s capture.txt || fail "no log of the capture's reading was written"
# The log's own bytes, Windows-1252 and CR LF: the fields the capture gave, the
# title the user typed, the readings of the camera kept, and the comment's line.
for line in $'**** Saturne ****' $'Le 26/7/2022 \xe0 23:39:59' "$PWD/jupiter.ser" $'T\xe9lescope : C11' \
    'Filtre : IR 685' 'WebCam : ZWO ASI290MM' 'Temps de pose : 1/80' "Nombre d'images : 100" 'Gain : 49%' \
    $'Luminosit\xe9 : 50%' 'Sharpness : 100%' $'Temp\xe9rature : -3'; do
    LC_ALL=C grep -qaxF -- "$line"$'\r' capture.txt || fail "the capture's log lacks the line: $line"
done
ending=$'== Commentaire ==\r\nCapture : 2000 images, 20,0 s, 640x480, 8 bits mono, capteur 27,0 \xb0C, milieu 21:40:14 TU, FireCapture v2.7'
cmp -s <(printf '%s' "$ending") <(tail -c "$(printf '%s' "$ending" | wc -c)" capture.txt) ||
    fail "the capture's log does not end with its comment line: $(tail -c 200 capture.txt | iconv -f WINDOWS-1252 -t UTF-8)"


# "Journal": the logbook window lists the three logs, beside the form.
focus_window "$form"
focus Noctilog "push button" "Journal"
key space
logbook=$(timeout 15 xdotool search --sync --name '^Journal des observations$' | head -1) || fail "no logbook window"
focus_window "$logbook"
wait_for 20 bash -c "/usr/bin/python3 '$here/atspi_names.py' 'Journal des observations' table Observations |
    grep -qxF uvc.txt" || fail "the logbook does not list uvc.txt"
listed=$(names "Journal des observations" table Observations)
for name in obs.txt uvc.txt capture.txt Saturne; do
    grep -qxF "$name" <<<"$listed" || fail "the logbook does not show $name: $listed"
done

# "Exporter" as CSV: the chooser offers journal.csv in the working folder.
focus "Journal des observations" "push button" "Exporter"
key space
chooser=$(timeout 15 xdotool search --sync --name '^Enregistrer sous$' | head -1) || fail "no file chooser"
focus_window "$chooser"
sleep 0.5
key Return
wait_for 15 test -s journal.csv || fail "no CSV export was written"
csv=$(cat journal.csv)
[[ $(head -c 3 journal.csv | od -An -tx1 | tr -d ' ') == efbbbf ]] || fail "the CSV export has no byte-order mark"
[[ $(grep -c $'\r$' <<<"$csv") -eq 4 ]] || fail "the CSV export is not a head line and three entries: $csv"
for name in obs.txt uvc.txt capture.txt; do
    grep -q ";$name"$'\r$' <<<"$csv" || fail "the CSV export lacks $name: $csv"
done

# "Exporter" as OpenAstronomyLog: the observer is asked for, then the file is
# valid against the schema.
focus_window "$logbook"
focus "Journal des observations" "push button" "Exporter"
key space
chooser=$(timeout 15 xdotool search --sync --name '^Enregistrer sous$' | head -1) || fail "no file chooser"
focus_window "$chooser"
sleep 0.5
key ctrl+a
xdotool type --delay 30 "journal.xml"
key Return
observer=$(timeout 15 xdotool search --sync --name '^Observateur$' | head -1) || fail "the observer was not asked for"
focus_window "$observer"
focus Observateur text "Prénom"
key ctrl+a
xdotool type --delay 30 "Charles"
focus Observateur text "Nom"
key ctrl+a
xdotool type --delay 30 "Messier"
key Return
wait_for 15 test -s journal.xml || fail "no OpenAstronomyLog export was written"
xmllint --noout --schema "$schema" journal.xml 2>&1 || fail "the OpenAstronomyLog export is not valid"
[[ $(grep -c '<observation ' journal.xml) -eq 3 ]] || fail "the OpenAstronomyLog export lacks an observation"
grep -qF '<name>Charles</name>' journal.xml && grep -qF '<surname>Messier</surname>' journal.xml ||
    fail "the OpenAstronomyLog export does not name the observer"
grep -qF '<name>Saturn</name>' journal.xml || fail "Saturne is not the planet Saturn in the export"

focus_window "$form"
key Escape # closes the form, which ends the program
wait_for 15 bash -c "! kill -0 $pid 2>/dev/null" || fail "the program did not end"
wait "$pid" || fail "the program ended with status $?"
echo "The real program opened the guide with F1, read the camera, saved the log, showed the bus report, read the UVC camera,"
echo "read a capture, listed the three logs in its logbook and exported them as CSV and OpenAstronomyLog."
