#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package with cpack and checks:
#   - it holds the program, its desktop entry, icons, metainfo, manual pages
#     and changelog, and its dependencies name the libraries the program
#     links and what it loads by name;
#   - lintian finds no error and no warning (where lintian is installed);
#   - hardening-check passes the program on every line (where devscripts
#     is installed);
#   - a second package of the same build, its files touched since, is the
#     same to the byte: its time stamps are the last commit's.
# Usage: package.sh <build folder>
set -euo pipefail

build="$(realpath "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

package() {  # package <folder>: builds the package there and prints its path
  cpack --config "$build/CPackConfig.cmake" -G DEB -B "$1" >"$1.log" 2>&1 ||
    fail "cpack: $(tail -5 "$1.log")"
  local deb=("$1"/ruvo_*.deb)
  [ -f "${deb[0]}" ] || fail "no ruvo_*.deb in $(ls "$1")"
  echo "${deb[0]}"
}
deb="$(package "$work/first")"

id=jp.ruvo.RuvoWin
contents="$(dpkg-deb -c "$deb")"
for file in ./usr/bin/ruvo ./usr/share/applications/$id.desktop \
  ./usr/share/icons/hicolor/scalable/apps/$id.svg ./usr/share/icons/hicolor/48x48/apps/$id.png \
  ./usr/share/icons/hicolor/scalable/mimetypes/application-x-ruvo-plans.svg \
  ./usr/share/metainfo/$id.metainfo.xml ./usr/share/man/man1/ruvo.1.gz \
  ./usr/share/man/ja/man1/ruvo.1.gz ./usr/share/doc/ruvo/changelog.gz \
  ./usr/share/doc/ruvo/copyright; do
  grep -q " $file\$" <<<"$contents" || fail "the package lacks $file"
done
echo "ok: the package holds the program, its entry, icons, metainfo, manual pages and changelog"

depends="$(dpkg-deb -f "$deb" Depends)"
for package in libqt6widgets6 libqt6svg6 libqt6printsupport6 libqt6network6 fonts-ipafont-gothic \
  qt6-qpa-plugins; do
  grep -q "\b$package\b" <<<"$depends" || fail "Depends lacks $package: $depends"
done
grep -q "\bqt6-translations-l10n\b" <<<"$(dpkg-deb -f "$deb" Recommends)" ||
  fail "Recommends lacks qt6-translations-l10n"
echo "ok: Depends: $depends"

if command -v lintian >/dev/null; then
  # Info and pedantic tags are shown; those kept on purpose are listed with
  # their reasons in packaging/README.md.
  lintian --fail-on error,warning --display-info --pedantic "$deb" >"$work/lintian.log" 2>&1 ||
    fail "lintian:
$(cat "$work/lintian.log")"
  sed 's/^/  lintian: /' "$work/lintian.log"
  echo "ok: lintian, no error and no warning"
else
  echo "skipped: lintian is not installed"
fi

if [ -n "${RUVO_SANITIZED_BUILD:-}" ]; then
  # The sanitizers' build is never packaged for users; the hardening flags
  # are left out of it on purpose (they do not mix with AddressSanitizer).
  echo "skipped: hardening-check (a sanitizer build)"
elif command -v hardening-check >/dev/null; then
  dpkg-deb -x "$deb" "$work/root"
  # Control-flow protection is compiled in (-fcf-protection), but Debian 12's
  # C library start files carry no IBT/SHSTK note, so no program linked here
  # shows one (/usr/bin/ls neither): that line is not required.
  hardening-check --nocfprotection "$work/root/usr/bin/ruvo" >"$work/hardening.log" 2>&1 ||
    fail "hardening-check:
$(cat "$work/hardening.log")"
  sed 's/^/  /' "$work/hardening.log"
  echo "ok: hardening-check"
else
  echo "skipped: hardening-check (devscripts) is not installed"
fi

# The build's outputs get new time stamps, as after a second build.
find "$build" -name ruvo -type f -exec touch {} + -o -name '*.gz' -exec touch {} + -o -name '*.png' -exec touch {} +
again="$(package "$work/second")"
cmp "$deb" "$again" || fail "two packages of one build differ"
echo "ok: a second package is the same to the byte"
