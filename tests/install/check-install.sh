#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a desktop gets: the program, its
# desktop entry, valid AppStream metainfo and the icons.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -x "$prefix/bin/kpx360-setup" ] || fail "no program installed"
desktop=$prefix/share/applications/io.kelvor.kpx360-setup.desktop
metainfo=$prefix/share/metainfo/io.kelvor.kpx360-setup.metainfo.xml
[ -f "$desktop" ] || fail "no desktop entry"
[ -f "$metainfo" ] || fail "no metainfo"
desktop-file-validate "$desktop" || fail "desktop entry not valid"
appstreamcli validate --no-net --pedantic "$metainfo" >/dev/null || appstreamcli validate --no-net "$metainfo" || fail "metainfo not valid"
for size in 32x32 128x128; do
  icon=$prefix/share/icons/hicolor/$size/apps/io.kelvor.kpx360-setup.png
  [ -f "$icon" ] || fail "no $size icon"
  [ "$(identify -format '%wx%h' "$icon")" = "$size" ] || fail "the $size icon has another size"
done
[ "$(identify -format '%k' "$prefix/share/icons/hicolor/32x32/apps/io.kelvor.kpx360-setup.png")" -le 16 ] ||
  fail "the 32x32 icon has more than 16 colours"
echo "install: ok"
