#!/usr/bin/env bash
# Installs the package that package_contents built (dpkg -i), checks that udev
# gives the user at the desk every camera of its rule (emulated with umockdev),
# starts the installed program in a temporary folder in an X display and checks that its
# window opens with the camera library loaded from the program's private
# folder, starts it as its menu entry does, then removes and purges the package
# and checks that nothing of it is left, and that the user's files are.
#
# $1 the folder the package was built in, $2 the version.
# Exits 77 (skipped) when not root or where there is no dpkg: installing a
# package changes the machine, which only a throw-away machine should allow.
set -euo pipefail
build=$1
version=$2

if ! command -v dpkg >/dev/null; then
    echo "SKIP: no dpkg on this machine"
    exit 77
fi
if (($(id -u) != 0)); then
    echo "SKIP: installing the package needs root; run the tests as root on a throw-away machine"
    exit 77
fi
fail() {
    echo "FAIL: $*" >&2
    [[ -s "${work:-}/err" ]] && sed 's/^/program: /' "$work/err" >&2
    exit 1
}
installed() { [[ $(dpkg-query -W -f='${Status}' noctilog 2>/dev/null) == "install ok installed" ]]; }

if installed; then
    fail "Noctilog is already installed on this machine; the test would replace it: purge it first (apt-get purge noctilog)"
fi
shopt -s nullglob
debs=("$build"/noctilog_*.deb)
((${#debs[@]} == 1)) || fail "no package (or more than one) in $build"
deb=${debs[0]}
triplet=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
private="/usr/lib/$triplet/noctilog"

work=$(mktemp -d)
cleanup() {
    # Whatever happened, the machine is left without the package.
    if dpkg-query -W noctilog >/dev/null 2>&1; then
        dpkg --purge noctilog >/dev/null 2>&1 || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

dpkg -i "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; fail "dpkg -i"; }
installed || fail "the package is not installed after dpkg -i"
dpkg -L noctilog >"$work/files"
while read -r path; do
    [[ -e "$path" ]] || fail "$path is listed but not installed"
done <"$work/files"
[[ $(/usr/bin/noctilog --version) == "Noctilog version $version" ]] || fail "noctilog --version"
[[ $(man -w noctilog) == /usr/share/man/man1/noctilog.1.gz ]] || fail "man finds no page for noctilog"

# The installed rule as udev applies it: every camera the rule names, emulated
# on a umockdev bus, comes out tagged uaccess (given to the user at the desk);
# a camera outside the table does not.
rule=/usr/lib/udev/rules.d/70-noctilog-webcams.rules
udev_tags() { # vendor, product: the tags udev gives the device when it is added
    cat >"$work/device.umockdev" <<EOF_DEVICE
P: /devices/pci0000:00/0000:00:14.0/usb1/1-1
N: bus/usb/001/002
E: BUSNUM=001
E: DEVNAME=/dev/bus/usb/001/002
E: DEVNUM=002
E: DEVTYPE=usb_device
E: SUBSYSTEM=usb
A: busnum=1
A: devnum=2
A: idProduct=$2
A: idVendor=$1
EOF_DEVICE
    umockdev-run -d "$work/device.umockdev" -- \
        udevadm test --action=add /sys/devices/pci0000:00/0000:00:14.0/usb1/1-1 2>/dev/null |
        sed -n 's/^CURRENT_TAGS=//p'
}
cameras=0
while read -r vendor product; do
    [[ $(udev_tags "$vendor" "$product") == *:uaccess:* ]] ||
        fail "udev does not give the camera $vendor:$product to the user at the desk"
    cameras=$((cameras + 1))
done < <(sed -n 's/.*ATTR{idVendor}=="\([0-9a-f]*\)", ATTR{idProduct}=="\([0-9a-f]*\)".*/\1 \2/p' "$rule")
((cameras > 0)) || fail "the installed rule names no camera"
tags=$(udev_tags 0471 0305)
[[ -n "$tags" ]] || fail "udev gave no answer for a camera outside the table"
[[ "$tags" != *:uaccess:* ]] || fail "udev gives a camera outside the table to the user at the desk"
echo "udev gives the $cameras cameras of the rule, and no other, to the user at the desk"

# The installed program, in an X display of its own.
wait_for_window() {
    local window
    window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Noctilog$' | head -1) || return 1
    xdotool windowfocus --sync "$window"
}
start() { # the folder to start in, then the command
    local from=$1
    shift
    (cd "$from" && exec env -u LD_PRELOAD QT_QPA_PLATFORM=xcb "$@" 2>"$work/err") &
    pid=$!
    wait_for_window || fail "no window for: $*"
}
cat >"$work/display.sh" <<'EOF_DISPLAY'
set -euo pipefail
source "$1"
EOF_DISPLAY

# Everything that needs the display runs in one xvfb-run; the functions above
# are handed to it through a file.
declare -f fail wait_for_window start >"$work/functions.sh"
cat >>"$work/display.sh" <<'EOF_DISPLAY'
work=$2
private=$3
pid=
trap '[[ -z "$pid" ]] || kill "$pid" 2>/dev/null || true' EXIT

# Started from a terminal in a folder holding (empty) lists: the form opens at
# once, with the camera library and the platform's libraries of the private
# folder, and nothing from elsewhere.
mkdir "$work/astro"
for list in telescope.txt oculaire.txt webcam.txt filtre.txt; do : >"$work/astro/$list"; done
start "$work/astro" /usr/bin/noctilog
[[ $(readlink "/proc/$pid/cwd") == "$work/astro" ]] || fail "not working in the folder it was started in"
for library in libsensora.so libnoctilog-platform-core.so libnoctilog-platform-widgets.so; do
    grep -q " $private/$library\$" "/proc/$pid/maps" || fail "$library is not loaded from $private"
    [[ $(grep -c "/$library\$" "/proc/$pid/maps") == $(grep -c " $private/$library\$" "/proc/$pid/maps") ]] ||
        fail "$library is loaded from somewhere else too"
done
xdotool key --clearmodifiers Escape
set +e
wait "$pid"
code=$?
set -e
pid=
((code == 0)) || fail "the form closed with exit code $code"

# Started as its menu entry starts it: in the folder Noctilog of the documents,
# made at the first start (its first window says the lists are missing).
read -r -a command < <(sed -n 's/^Exec=//p' /usr/share/applications/org.noctilog.noctilog.desktop)
export HOME="$work/maison" XDG_CONFIG_HOME="$work/maison/.config"
mkdir -p "$HOME"
start "$work" "${command[@]}"
[[ $(readlink "/proc/$pid/cwd") == "$HOME/Documents/Noctilog" ]] || fail "the menu entry does not work in ~/Documents/Noctilog"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=
EOF_DISPLAY
xvfb-run -a -s "-screen 0 1280x1024x24" bash ${NOCTILOG_TRACE:+-x} "$work/display.sh" "$work/functions.sh" "$work" "$private" ||
    fail "the installed program"

# The user's own files.
echo "Jupiter" >"$work/astro/obs.txt"
user_files=$(cd "$work" && find . | sort)

dpkg -r noctilog >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; fail "dpkg -r"; }
while read -r path; do
    [[ -d "$path" || ! -e "$path" ]] || fail "$path is left after removal"
done <"$work/files"
dpkg -P noctilog >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; fail "dpkg -P"; }
! dpkg-query -W noctilog >/dev/null 2>&1 || [[ $(dpkg-query -W -f='${Status}' noctilog) == "unknown ok not-installed" ]] ||
    fail "dpkg still knows the package after purge: $(dpkg-query -W -f='${Status}' noctilog)"
left=$(find /usr /etc /var/lib/dpkg/info -name '*noctilog*' 2>/dev/null || true)
[[ -z "$left" ]] || fail "left after purge: $left"
[[ $(cd "$work" && find . | sort) == "$user_files" ]] || fail "the user's files changed"
echo "the package installs, starts and goes away cleanly"
