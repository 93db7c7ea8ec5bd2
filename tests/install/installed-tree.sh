# What an installed tree under a prefix must hold; shared by the install and package checks.
fail() { echo "FAIL: $*" >&2; exit 1; }

check_installed_tree() {
  local prefix=$1
  local program=$prefix/bin/kpx360-setup
  [ -x "$program" ] || fail "no program installed"
  file -b "$program" | grep -q ', stripped' || fail "the program is not stripped: $(file -b "$program")"
  # The page engineer's tool stands beside it and answers without a display.
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/kpx360-page" --help | grep -q 'kpx360-page check PAGE' ||
    fail "no page tool installed beside the program"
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

  # Each program has its manual page, which man reads without a warning.
  local bin page
  for bin in "$prefix"/bin/*; do
    page=$prefix/share/man/man1/$(basename "$bin").1.gz
    [ -f "$page" ] || fail "no manual page for $(basename "$bin")"
    local warnings
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man warns about $(basename "$page"): $warnings"
  done
  [ -f "$prefix/share/doc/kpx360-setup/copyright" ] || fail "no copyright file"

  # Installed programs find their libraries where the system keeps them, never beside themselves.
  local elf
  while IFS= read -r -d '' elf; do
    file -b "$elf" | grep -q '^ELF' || continue
    ! readelf -d "$elf" | grep -Eq '\((RPATH|RUNPATH)\)' ||
      fail "${elf#"$prefix"} has a search path: $(readelf -d "$elf" | grep -E 'RPATH|RUNPATH')"
  done < <(find "$prefix" -type f -print0)
}
