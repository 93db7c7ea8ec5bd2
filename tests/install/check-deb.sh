#!/usr/bin/env bash
# Builds the Debian package from the build tree, checks its control fields and contents, and
# starts the program unpacked from it.
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$here/installed-tree.sh"

(cd "$work" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
debs=("$work"/out/kpx360-setup_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "not one package: ${debs[*]}"
deb=${debs[0]}

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = kpx360-setup ] || fail "Package is '$(field Package)'"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is '$(field Architecture)'"
version=$(field Version)
[ -n "$version" ] || fail "no Version"
depends=$(field Depends)
for lib in libqt6widgets6 libqt6gui6 libqt6core6 libjpeg62-turbo libc6; do
  grep -Eq "(^|, )$lib( |,|$)" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
grep -q 'libqt6test6\|libbenchmark' <<<"$depends" && fail "Depends names a test library: $depends"

dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./|/|' | grep -v '/$' | sort >"$work/contents"
expected=(
  /usr/bin/kpx360-page
  /usr/bin/kpx360-setup
  /usr/share/applications/io.kelvor.kpx360-setup.desktop
  /usr/share/icons/hicolor/128x128/apps/io.kelvor.kpx360-setup.png
  /usr/share/icons/hicolor/32x32/apps/io.kelvor.kpx360-setup.png
  /usr/share/icons/hicolor/48x48/apps/io.kelvor.kpx360-setup.png
  /usr/share/icons/hicolor/64x64/apps/io.kelvor.kpx360-setup.png
  /usr/share/icons/hicolor/scalable/apps/io.kelvor.kpx360-setup.svg
  /usr/share/metainfo/io.kelvor.kpx360-setup.metainfo.xml
)
printf '%s\n' "${expected[@]}" | sort | diff -u - "$work/contents" || fail "the package holds other files"

root=$work/root
dpkg-deb -x "$deb" "$root"
check_installed_tree "$root/usr"
program=$root/usr/bin/kpx360-setup

# --version and --help need no display.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --version)
[ "$out" = "kpx360-setup $version" ] || fail "--version printed '$out', not 'kpx360-setup $version'"
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --help)
grep -q -- '--version' <<<"$out" && grep -q '^Usage: ' <<<"$out" || fail "--help printed: $out"
status=0
QT_QPA_PLATFORM=offscreen "$program" --no-such-option 2>"$work/err" || status=$?
[ $status -eq 2 ] && grep -q "no-such-option" "$work/err" || fail "an unknown option gave status $status: $(cat "$work/err")"

# A real start: it loads the card page and runs until told to stop. Any earlier end is a
# failure (a page that fails to load ends with status 1 and its message).
status=0
QT_QPA_PLATFORM=offscreen timeout -s TERM 3 "$program" -platform offscreen >"$work/run.log" 2>&1 || status=$?
[ $status -eq 124 ] || { cat "$work/run.log" >&2; fail "the unpacked program ended by itself with status $status"; }
echo "deb: ok ($(basename "$deb"))"
