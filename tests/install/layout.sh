#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the program as a package does (prefix /usr, into a temporary
# DESTDIR) and checks:
#   - the installed files are exactly the program, its desktop entry, icons,
#     metainfo, file types and copyright;
#   - the desktop entry and the metainfo pass desktop-file-validate and
#     appstreamcli validate;
#   - the installed program answers --version and --help on a terminal
#     without a display, and refuses a file of another kind.
# Usage: layout.sh <build folder>
set -euo pipefail

build="$(realpath "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

id=jp.ruvo.RuvoWin
DESTDIR="$work/root" cmake --install "$build" --prefix /usr >/dev/null
root="$work/root/usr"

expected="bin/ruvo
share/applications/$id.desktop
share/doc/ruvo/copyright
share/icons/hicolor/256x256/apps/$id.png
share/icons/hicolor/48x48/apps/$id.png
share/icons/hicolor/scalable/apps/$id.svg
share/metainfo/$id.metainfo.xml
share/mime/packages/$id.xml"
installed="$(cd "$root" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)"
[ "$installed" = "$expected" ] || fail "installed files differ:
$(diff <(echo "$expected") <(echo "$installed") || true)"
[ -x "$root/bin/ruvo" ] || fail "bin/ruvo is not executable"
# A PNG's width and height are the big-endian words at bytes 16 and 20.
for size in 48 256; do
  png="$root/share/icons/hicolor/${size}x${size}/apps/$id.png"
  read -r w1 w2 w3 w4 h1 h2 h3 h4 < <(od -An -tu1 -j16 -N8 "$png")
  [ "$(head -c 4 "$png" | tail -c 3)" = PNG ] &&
    [ $(((w1 << 24) + (w2 << 16) + (w3 << 8) + w4)) = "$size" ] &&
    [ $(((h1 << 24) + (h2 << 16) + (h3 << 8) + h4)) = "$size" ] ||
    fail "the $size px icon is not a $size × $size PNG"
done
echo "ok: the installed files"

desktop-file-validate "$root/share/applications/$id.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$root/share/metainfo/$id.metainfo.xml" || fail "metainfo"
grep -qx "Icon=$id" "$root/share/applications/$id.desktop" || fail "the entry's icon is not $id"
echo "ok: the desktop entry and the metainfo validate"

# A terminal without a display: help and version must not need one.
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$work/home" "$root/bin/ruvo" "$@"; }
version="$(run --version)" || fail "--version ended with $?"
[ "$version" = "ruvo $(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")" ] ||
  fail "--version printed \"$version\""
help="$(run --help)" || fail "--help ended with $?"
grep -q -- "--version" <<<"$help" && grep -q "\.rvp" <<<"$help" || fail "--help printed: $help"
status=0
run -platform offscreen notes.txt 2>"$work/stderr" || status=$?
[ "$status" = 2 ] && grep -q "notes.txt" "$work/stderr" || fail "a .txt file: exit $status, $(cat "$work/stderr")"
[ ! -e "$work/home" ] || fail "help, version or a refused file wrote into the home folder"
echo "ok: --version, --help and a refused file, without a display"
