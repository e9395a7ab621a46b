#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package with cpack and checks with dpkg-deb that it holds
# the program, its desktop entry, icon and metainfo, and that its
# dependencies name the libraries the program links and what it loads by
# name.
# Usage: package.sh <build folder>
set -euo pipefail

build="$(realpath "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1 ||
  fail "cpack: $(tail -5 "$work/cpack.log")"
deb=("$work"/ruvo_*.deb)
[ -f "${deb[0]}" ] || fail "no ruvo_*.deb in $(ls "$work")"

id=jp.ruvo.RuvoWin
contents="$(dpkg-deb -c "${deb[0]}")"
for file in ./usr/bin/ruvo ./usr/share/applications/$id.desktop \
  ./usr/share/icons/hicolor/scalable/apps/$id.svg ./usr/share/icons/hicolor/48x48/apps/$id.png \
  ./usr/share/icons/hicolor/256x256/apps/$id.png ./usr/share/metainfo/$id.metainfo.xml \
  ./usr/share/doc/ruvo/copyright; do
  grep -q " $file\$" <<<"$contents" || fail "the package lacks $file"
done
echo "ok: the package holds the program, its entry, icons and metainfo"

depends="$(dpkg-deb -f "${deb[0]}" Depends)"
for package in libqt6widgets6 libqt6svg6 libqt6printsupport6 fonts-ipafont-gothic \
  qt6-translations-l10n qt6-qpa-plugins; do
  grep -q "\b$package\b" <<<"$depends" || fail "Depends lacks $package: $depends"
done
echo "ok: Depends: $depends"
