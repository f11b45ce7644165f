#!/usr/bin/env bash
# Builds the Debian package with ./tools/package and checks it: its control
# fields, its exact file list, the desktop entry (desktop-file-validate), the
# AppStream metadata (appstreamcli), the program's RUNPATH, and lintian.
#
# $1 the clone, $2 the folder to build the package in, $3 the version.
# Exits 77 (skipped) where there is no dpkg.
set -euo pipefail
top=$1
build=$2
version=$3

if ! command -v dpkg-deb >/dev/null; then
    echo "SKIP: no dpkg on this machine, so no Debian package to build"
    exit 77
fi
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

deb=$("$top/tools/package" --no-install --build-dir "$build" | tail -1)
[[ -f "$deb" ]] || fail "tools/package made no package"
echo "package: $deb"

arch=$(dpkg --print-architecture)
triplet=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == noctilog ]] || fail "Package: $(field Package)"
[[ $(field Version) == "$version-1" ]] || fail "Version: $(field Version)"
[[ $(field Architecture) == "$arch" ]] || fail "Architecture: $(field Architecture)"
# The dependencies come from the libraries the program links (shlibdeps).
depends=$(tr ',' '\n' <<<"$(field Depends)" | sed 's/^ *//; s/ .*//')
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libusb-0.1-4 libudev1; do
    grep -qxF "$library" <<<"$depends" || fail "Depends lacks $library: $(field Depends)"
done

# Exactly these files, with these modes.
expected=$(sort <<EOF_LIST
-rwxr-xr-x ./usr/bin/noctilog
-rw-r--r-- ./usr/lib/$triplet/noctilog/libnoctilog-platform-core.so
-rw-r--r-- ./usr/lib/$triplet/noctilog/libnoctilog-platform-widgets.so
-rw-r--r-- ./usr/lib/$triplet/noctilog/libsensora.so
-rw-r--r-- ./usr/lib/udev/rules.d/70-noctilog-webcams.rules
-rw-r--r-- ./usr/share/applications/org.noctilog.noctilog.desktop
-rw-r--r-- ./usr/share/doc-base/noctilog
-rw-r--r-- ./usr/share/doc/noctilog/changelog.Debian.gz
-rw-r--r-- ./usr/share/doc/noctilog/copyright
-rw-r--r-- ./usr/share/doc/noctilog/guide.html
-rw-r--r-- ./usr/share/icons/hicolor/16x16/apps/noctilog.png
-rw-r--r-- ./usr/share/icons/hicolor/32x32/apps/noctilog.png
-rw-r--r-- ./usr/share/icons/hicolor/48x48/apps/noctilog.png
-rw-r--r-- ./usr/share/icons/hicolor/64x64/apps/noctilog.png
-rw-r--r-- ./usr/share/icons/hicolor/128x128/apps/noctilog.png
-rw-r--r-- ./usr/share/icons/hicolor/256x256/apps/noctilog.png
-rw-r--r-- ./usr/share/icons/hicolor/scalable/apps/noctilog.svg
-rw-r--r-- ./usr/share/man/fr/man1/noctilog.1.gz
-rw-r--r-- ./usr/share/man/man1/noctilog.1.gz
-rw-r--r-- ./usr/share/metainfo/org.noctilog.noctilog.metainfo.xml
EOF_LIST
)
actual=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $1, $6 }' | sort)
if [[ "$actual" != "$expected" ]]; then
    diff <(echo "$expected") <(echo "$actual") >&2 || true
    fail "the package's files are not the expected ones (- expected, + found)"
fi
dpkg-deb -c "$deb" | awk '{ print $2 }' | grep -qvx root/root && fail "a file is not owned by root"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"

desktop="$root/usr/share/applications/org.noctilog.noctilog.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
grep -qx 'Exec=noctilog --menu' "$desktop" || fail "the menu entry does not start a menu start"
grep -qx 'Icon=noctilog' "$desktop" || fail "the menu entry does not name the theme's icon"

metainfo="$root/usr/share/metainfo/org.noctilog.noctilog.metainfo.xml"
appstreamcli validate --no-net --pedantic "$metainfo" || fail "appstreamcli validate"
grep -qF '<launchable type="desktop-id">org.noctilog.noctilog.desktop</launchable>' "$metainfo" ||
    fail "the metadata does not launch the menu entry"
grep -qF "<release version=\"$version\"" "$metainfo" || fail "the metadata does not name release $version"
grep -qF '<summary xml:lang="fr">' "$metainfo" || fail "the metadata has no French summary"

runpath=$(readelf -d "$root/usr/bin/noctilog" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')
[[ "$runpath" == "\$ORIGIN/../lib/$triplet/noctilog" ]] || fail "the program's RUNPATH is '$runpath'"

# The manual page reads without a warning from groff.
warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z \
    "$root/usr/share/man/fr/man1/noctilog.1.gz" 2>&1 >/dev/null)
[[ -z "$warnings" ]] || fail "the manual page: $warnings"

# lintian: no error and no warning but this one, kept on purpose:
#   initial-upload-closes-no-bugs  the package is built from the clone and is not
#                                  uploaded to Debian, so there is no ITP bug to close.
set +e
report=$(lintian --fail-on error,warning --suppress-tags initial-upload-closes-no-bugs "$deb" 2>&1)
status=$?
set -e
grep -v '^running with root privileges' <<<"$report" || true
((status == 0)) || fail "lintian reports an error or a warning"
echo "the package is as it should be"
