#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the program as a package does (prefix /usr, into a temporary
# DESTDIR) and checks:
#   - the installed files are exactly the program, its desktop entry, icons
#     (the program's and its file types'), metainfo, file types, manual
#     pages, changelog and copyright;
#   - the desktop entry and the metainfo pass desktop-file-validate and
#     appstreamcli validate --pedantic, and both name the program alike;
#   - the installed program answers --version and --help on a terminal
#     without a display, and refuses an unknown option or a file of another
#     kind with status 2;
#   - the manual pages format without a warning and name what --help names.
# Usage: layout.sh <build folder>
set -euo pipefail

build="$(realpath "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

id=jp.ruvo.RuvoWin
DESTDIR="$work/root" cmake --install "$build" --prefix /usr >/dev/null
root="$work/root/usr"

icons=""
for size in 16x16 32x32 48x48 256x256 scalable; do
  ext=png
  [ $size = scalable ] && ext=svg
  for icon in apps/$id mimetypes/application-x-ruvo-feeds mimetypes/application-x-ruvo-plans; do
    icons="$icons
share/icons/hicolor/$size/$icon.$ext"
  done
done
expected="$(LC_ALL=C sort <<<"bin/ruvo
share/applications/$id.desktop
share/doc/ruvo/changelog.gz
share/doc/ruvo/copyright
share/man/ja/man1/ruvo.1.gz
share/man/man1/ruvo.1.gz
share/metainfo/$id.metainfo.xml
share/mime/packages/$id.xml$icons")"
installed="$(cd "$root" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)"
[ "$installed" = "$expected" ] || fail "installed files differ:
$(diff <(echo "$expected") <(echo "$installed") || true)"
[ -x "$root/bin/ruvo" ] || fail "bin/ruvo is not executable"
# A PNG's width and height are the big-endian words at bytes 16 and 20.
for png in "$root"/share/icons/hicolor/*x*/*/*.png; do
  size=$(basename "$(dirname "$(dirname "$png")")")
  size=${size%%x*}
  read -r w1 w2 w3 w4 h1 h2 h3 h4 < <(od -An -tu1 -j16 -N8 "$png")
  [ "$(head -c 4 "$png" | tail -c 3)" = PNG ] &&
    [ $(((w1 << 24) + (w2 << 16) + (w3 << 8) + w4)) = "$size" ] &&
    [ $(((h1 << 24) + (h2 << 16) + (h3 << 8) + h4)) = "$size" ] ||
    fail "$png is not a $size × $size PNG"
done
echo "ok: the installed files"

desktop-file-validate "$root/share/applications/$id.desktop" || fail "desktop entry"
appstreamcli validate --pedantic --no-net "$root/share/metainfo/$id.metainfo.xml" || fail "metainfo"
grep -qx "Icon=$id" "$root/share/applications/$id.desktop" || fail "the entry's icon is not $id"
name="$(sed -n 's/^Name=//p' "$root/share/applications/$id.desktop")"
grep -q "<name>$name</name>" "$root/share/metainfo/$id.metainfo.xml" ||
  fail "the metainfo's name is not the launcher's \"$name\""
echo "ok: the desktop entry and the metainfo validate"

# A terminal without a display: help and version must not need one, and a
# mistake is told on standard error with status 2, never an abort.
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$work/home" "$root/bin/ruvo" "$@"; }
version="$(run --version)" || fail "--version ended with $?"
release="$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$root/share/metainfo/$id.metainfo.xml" | head -1)"
[ "$version" = "ruvo $release" ] || fail "--version printed \"$version\", the newest release is $release"
help="$(run --help)" || fail "--help ended with $?"
grep -q -- "--version" <<<"$help" && grep -q "\.rvp" <<<"$help" || fail "--help printed: $help"
for argument in --bogus notes.txt; do
  status=0
  run "$argument" 2>"$work/stderr" || status=$?
  [ "$status" = 2 ] && grep -q "^ruvo: $argument: " "$work/stderr" ||
    fail "ruvo $argument: exit $status, $(cat "$work/stderr")"
done
[ ! -e "$work/home" ] || fail "help, version or a refused start wrote into the home folder"
echo "ok: --version, --help, an unknown option and a refused file, without a display"

# The manual pages: man formats them without a warning, and they name every
# option --help names.
for page in "$root/share/man/man1/ruvo.1.gz" "$root/share/man/ja/man1/ruvo.1.gz"; do
  warnings="$(MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)"
  [ -z "$warnings" ] || fail "$page: $warnings"
  text="$(MANWIDTH=80 man -E UTF-8 -l "$page" 2>/dev/null)"
  for option in $(grep -o -- ' --*[a-z][a-z-]*' <<<"$help" | sort -u); do
    grep -q -- "$option" <<<"$text" || fail "$page does not name $option"
  done
done
echo "ok: the manual pages format cleanly and name every option of --help"
