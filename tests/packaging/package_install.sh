#!/usr/bin/env bash
# Installs the package that package_contents built into a root of the test's
# own (dpkg --root: a temporary tree with its own dpkg database), never on the
# machine itself, so the machine's packages stay as they are and a Noctilog
# installed there changes nothing. In that root it checks that udev gives the
# user at the desk every camera of the installed rule (emulated with umockdev,
# the rule added to the machine's own rules in a mount namespace of the test's
# own), starts the installed program in an X display and checks that its window
# opens with the camera library and its other libraries loaded from the
# package's private folder, starts it as its menu entry does, then removes and
# purges the package and checks that nothing of it is left, and that the user's
# files are.
#
# $1 the folder the package was built in, $2 the version.
# Exits 77 (skipped), saying why, where there is no dpkg, when not root (dpkg
# and the mount namespace need it), or where no mount namespace can be made
# (then every other check has run before).
set -euo pipefail
build=$1
version=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

if ! command -v dpkg >/dev/null; then
    echo "SKIP: no dpkg on this machine"
    exit 77
fi
if (($(id -u) != 0)); then
    echo "SKIP: installing the package into a root of the test's own needs root (dpkg sets its files' owners, the udev check mounts the rule in a namespace of its own); the machine itself is never changed"
    exit 77
fi
fail() {
    echo "FAIL: $*" >&2
    [[ -s "${work:-}/err" ]] && sed 's/^/program: /' "$work/err" >&2
    exit 1
}

shopt -s nullglob
debs=("$build"/noctilog_*.deb)
((${#debs[@]} == 1)) || fail "no package (or more than one) in $build"
deb=${debs[0]}
triplet=$(dpkg-architecture -qDEB_HOST_MULTIARCH)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The root of the package: its own dpkg database, nothing else installed.
root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
: >"$root/var/lib/dpkg/status"
: >"$root/var/lib/dpkg/available"
private="$root/usr/lib/$triplet/noctilog"
# dpkg on that root only. Its dependencies are the machine's libraries, which the
# root does not hold; its actions are logged beside it, not in the machine's
# log; every file is installed, whatever the machine's dpkg configuration
# leaves out (a container's excluded documentation, say).
in_root() { dpkg --root="$root" --log="$work/dpkg-actions.log" --force-depends --path-include='/*' "$@"; }
status() { dpkg-query --root="$root" -W -f='${Status}' noctilog 2>/dev/null || true; }

in_root -i "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; fail "dpkg --root -i"; }
[[ $(status) == "install ok installed" ]] || fail "the package is not installed in its root after dpkg -i: $(status)"
dpkg-query --root="$root" -L noctilog >"$work/files"
[[ $(grep -c . "$work/files") -gt 10 ]] || fail "dpkg lists almost nothing of the package: $(cat "$work/files")"
while read -r path; do
    [[ -e "$root$path" ]] || fail "$path is listed but not installed"
done <"$work/files"
[[ $("$root/usr/bin/noctilog" --version) == "Noctilog version $version" ]] || fail "noctilog --version"
[[ $(MANPATH="$root/usr/share/man" man -w noctilog) == "$root/usr/share/man/man1/noctilog.1.gz" ]] ||
    fail "man finds no page for noctilog in the package"

# The installed rule as udev applies it: every camera the rule names, emulated
# on a umockdev bus, comes out tagged uaccess (given to the user at the desk);
# a camera outside the table does not. udev reads its rules from fixed folders:
# in a mount namespace of the test's own, the machine's packaged rules and the
# package's rule are put there, and the administrator's own rules (which could
# name a camera themselves) are left out. Nothing of it is seen outside.
rule=usr/lib/udev/rules.d/70-noctilog-webcams.rules
rules="$work/rules.d"
mkdir "$rules" "$work/no-rules"
for folder in /lib/udev/rules.d /usr/lib/udev/rules.d; do
    [[ -d "$folder" ]] && cp -a "$folder/." "$rules/"
done
cp "$root/$rule" "$rules/"
cat >"$work/udev-namespace.sh" <<'EOF_NAMESPACE'
set -euo pipefail
rules=$1
empty=$2
shift 2
declare -A seen
for folder in /lib/udev/rules.d /usr/lib/udev/rules.d; do
    [[ -d "$folder" ]] || continue
    real=$(realpath "$folder")
    [[ -z "${seen[$real]:-}" ]] || continue
    seen[$real]=1
    mount --bind "$rules" "$real"
done
for folder in /etc/udev/rules.d /run/udev/rules.d; do
    [[ -d "$folder" ]] && mount --bind "$empty" "$folder"
done
exec "$@"
EOF_NAMESPACE
namespace=1
unshare --mount --propagation private true 2>/dev/null || namespace=0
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
    unshare --mount --propagation private bash "$work/udev-namespace.sh" "$rules" "$work/no-rules" \
        umockdev-run -d "$work/device.umockdev" -- \
        udevadm test --action=add /sys/devices/pci0000:00/0000:00:14.0/usb1/1-1 2>/dev/null |
        sed -n 's/^CURRENT_TAGS=//p'
}
if ((namespace)); then
    cameras=0
    while read -r vendor product; do
        [[ $(udev_tags "$vendor" "$product") == *:uaccess:* ]] ||
            fail "udev does not give the camera $vendor:$product to the user at the desk"
        cameras=$((cameras + 1))
    done < <(sed -n 's/.*ATTR{idVendor}=="\([0-9a-f]*\)", ATTR{idProduct}=="\([0-9a-f]*\)".*/\1 \2/p' "$root/$rule")
    ((cameras > 0)) || fail "the installed rule names no camera"
    tags=$(udev_tags 0471 0305)
    [[ -n "$tags" ]] || fail "udev gave no answer for a camera outside the table"
    [[ "$tags" != *:uaccess:* ]] || fail "udev gives a camera outside the table to the user at the desk"
    echo "udev gives the $cameras cameras of the rule, and no other, to the user at the desk"
fi

# The installed program, in an X display of its own, driven with the shared
# window functions (tests/support/program_window.sh).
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
{ cat "$here/../support/program_window.sh"; declare -f fail start; } >"$work/functions.sh"
cat >>"$work/display.sh" <<'EOF_DISPLAY'
work=$2
root=$3
private=$4
pid=
trap '[[ -z "$pid" ]] || kill "$pid" 2>/dev/null || true' EXIT

# Started from a terminal in a folder holding (empty) lists: the form opens at
# once, with the camera library and the platform's libraries of the package's
# private folder, and nothing from elsewhere (a Noctilog installed on the
# machine included).
mkdir "$work/astro"
for list in telescope.txt oculaire.txt webcam.txt filtre.txt; do : >"$work/astro/$list"; done
start "$work/astro" "$root/usr/bin/noctilog"
[[ $(readlink "/proc/$pid/cwd") == "$work/astro" ]] || fail "not working in the folder it was started in"
for library in libsensora.so libnoctilog-platform-core.so libnoctilog-platform-widgets.so; do
    grep -q " $private/$library\$" "/proc/$pid/maps" || fail "$library is not loaded from $private"
    [[ $(grep -c "/$library\$" "/proc/$pid/maps") == $(grep -c " $private/$library\$" "/proc/$pid/maps") ]] ||
        fail "$library is loaded from somewhere else too"
done
close_with_escape "the installed program"

# Started as its menu entry starts it (the package's program first on the
# path): in the folder Noctilog of the documents, made at the first start with
# the four lists, empty, so the form opens at once.
read -r -a command < <(sed -n 's/^Exec=//p' "$root/usr/share/applications/org.noctilog.noctilog.desktop")
export HOME="$work/maison" XDG_CONFIG_HOME="$work/maison/.config" PATH="$root/usr/bin:$PATH"
mkdir -p "$HOME"
start "$work" "${command[@]}"
[[ $(readlink "/proc/$pid/exe") == "$root/usr/bin/noctilog" ]] || fail "the menu entry starts $(readlink "/proc/$pid/exe")"
[[ $(readlink "/proc/$pid/cwd") == "$HOME/Documents/Noctilog" ]] || fail "the menu entry does not work in ~/Documents/Noctilog"
for list in telescope.txt oculaire.txt webcam.txt filtre.txt; do
    [[ -f "$HOME/Documents/Noctilog/$list" && ! -s "$HOME/Documents/Noctilog/$list" ]] ||
        fail "no empty $list in the menu's folder"
done
close_with_escape "the menu entry's first start"
EOF_DISPLAY
xvfb-run -a -s "-screen 0 1280x1024x24" bash ${NOCTILOG_TRACE:+-x} "$work/display.sh" "$work/functions.sh" "$work" "$root" "$private" ||
    fail "the installed program"

# The user's own files.
echo "Jupiter" >"$work/astro/obs.txt"
user_files=$(cd "$work" && find astro maison | sort)

in_root -r noctilog >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; fail "dpkg --root -r"; }
while read -r path; do
    [[ -d "$root$path" || ! -e "$root$path" ]] || fail "$path is left after removal"
done <"$work/files"
in_root -P noctilog >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; fail "dpkg --root -P"; }
[[ -z $(status) || $(status) == "unknown ok not-installed" ]] || fail "dpkg still knows the package after purge: $(status)"
left=$(find "$root/usr" "$root/etc" "$root/var/lib/dpkg/info" -name '*noctilog*' 2>/dev/null || true)
[[ -z "$left" ]] || fail "left after purge: $left"
[[ $(cd "$work" && find astro maison | sort) == "$user_files" ]] || fail "the user's files changed"
if ((!namespace)); then
    echo "SKIP: everything else passed, but no mount namespace can be made here (unshare --mount), so udev's reading of the installed rule was not checked"
    exit 77
fi
echo "the package installs, starts and goes away cleanly, in a root of its own"
