# What an installed tree under a prefix must hold; shared by the install and package checks.
fail() { echo "FAIL: $*" >&2; exit 1; }

check_installed_tree() {
  local prefix=$1
  local program=$prefix/bin/kpx360-setup
  [ -x "$program" ] || fail "no program installed"
  file -b "$program" | grep -q ', stripped' || fail "the program is not stripped: $(file -b "$program")"
  [ -x "$prefix/bin/kpx360-page" ] || fail "no kpx360-page installed beside the program"
  local desktop=$prefix/share/applications/io.kelvor.kpx360-setup.desktop
  local metainfo=$prefix/share/metainfo/io.kelvor.kpx360-setup.metainfo.xml
  [ -f "$desktop" ] || fail "no desktop entry"
  [ -f "$metainfo" ] || fail "no metainfo"
  desktop-file-validate "$desktop" || fail "desktop entry not valid"
  appstreamcli validate --no-net --pedantic "$metainfo" >/dev/null || appstreamcli validate --no-net "$metainfo" ||
    fail "metainfo not valid"
  local size icon
  for size in 32x32 48x48 64x64 128x128; do
    icon=$prefix/share/icons/hicolor/$size/apps/io.kelvor.kpx360-setup.png
    [ -f "$icon" ] || fail "no $size icon"
    [ "$(identify -format '%wx%h' "$icon")" = "$size" ] || fail "the $size icon has another size"
  done
  [ "$(identify -format '%k' "$prefix/share/icons/hicolor/32x32/apps/io.kelvor.kpx360-setup.png")" -le 16 ] ||
    fail "the 32x32 icon has more than 16 colours"
  icon=$prefix/share/icons/hicolor/scalable/apps/io.kelvor.kpx360-setup.svg
  [ -f "$icon" ] || fail "no scalable icon"
  file -b "$icon" | grep -q 'SVG' || fail "the scalable icon is not SVG: $(file -b "$icon")"
}
