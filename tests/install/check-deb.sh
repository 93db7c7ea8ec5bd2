#!/usr/bin/env bash
# Builds the Debian package from the build tree, checks its control fields and contents, has
# lintian judge it, and starts the program unpacked from it.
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
  /usr/share/doc/kpx360-setup/changelog.Debian.gz
  /usr/share/doc/kpx360-setup/copyright
  /usr/share/icons/hicolor/128x128/apps/io.kelvor.kpx360-setup.png
  /usr/share/icons/hicolor/32x32/apps/io.kelvor.kpx360-setup.png
  /usr/share/icons/hicolor/48x48/apps/io.kelvor.kpx360-setup.png
  /usr/share/icons/hicolor/64x64/apps/io.kelvor.kpx360-setup.png
  /usr/share/icons/hicolor/scalable/apps/io.kelvor.kpx360-setup.svg
  /usr/share/lintian/overrides/kpx360-setup
  /usr/share/man/man1/kpx360-page.1.gz
  /usr/share/man/man1/kpx360-setup.1.gz
  /usr/share/metainfo/io.kelvor.kpx360-setup.metainfo.xml
)
printf '%s\n' "${expected[@]}" | sort | diff -u - "$work/contents" || fail "the package holds other files"

# Every tag counts, down to the pedantic ones; a tag that cannot be mended is overridden in the
# package with its reason beside it, and lintian then prints nothing.
# A build with the sanitizers is built without the hardening flags, which they replace:
# there lintian may say only that.
suppress=()
[ "${KPX_SANITIZED:-}" = ON ] && suppress=(--suppress-tags hardening-no-bindnow,hardening-no-fortify-functions)
status=0
lintian --pedantic --display-info --fail-on error,warning,info,pedantic "${suppress[@]}" "$deb" >"$work/lintian.log" \
  2>"$work/lintian.err" || status=$?
# As root it says so, whatever the package.
grep -v '^running with root privileges is not recommended!$' "$work/lintian.err" >>"$work/lintian.log" || true
[ $status -eq 0 ] && [ ! -s "$work/lintian.log" ] ||
  { cat "$work/lintian.log" >&2; fail "lintian has something to say (status $status)"; }

root=$work/root
dpkg-deb -x "$deb" "$root"
check_installed_tree "$root/usr"

# Each tag let pass has its reason written above it.
overrides=$root/usr/share/lintian/overrides/kpx360-setup
awk '/^#/ { reason = 1; next } /^[[:space:]]*$/ { reason = 0; next } !reason { print; bad = 1 } END { exit bad }' \
  "$overrides" >"$work/unexplained" || fail "overrides without a reason: $(cat "$work/unexplained")"

# The newest changelog entry is this version's.
zcat "$root/usr/share/doc/kpx360-setup/changelog.Debian.gz" >"$work/changelog"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$version" ] ||
  fail "the changelog's newest entry is $(dpkg-parsechangelog -l "$work/changelog" -S Version), the package $version"
program=$root/usr/bin/kpx360-setup

# --version and --help need no display.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --version 2>"$work/err")
# The program's version is the release, without the packaging's revision.
[ "$out" = "kpx360-setup ${version%-*}" ] || fail "--version printed '$out', not 'kpx360-setup ${version%-*}'"
[ ! -s "$work/err" ] || fail "--version wrote to standard error: $(cat "$work/err")"
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --help 2>"$work/err")
grep -q -- '--version' <<<"$out" && grep -q '^Usage: ' <<<"$out" || fail "--help printed: $out"
[ ! -s "$work/err" ] || fail "--help wrote to standard error: $(cat "$work/err")"
status=0
QT_QPA_PLATFORM=offscreen "$program" --no-such-option 2>"$work/err" || status=$?
[ $status -eq 2 ] && grep -q "no-such-option" "$work/err" || fail "an unknown option gave status $status: $(cat "$work/err")"

# A real start: it loads the card page and runs until told to stop. Any earlier end is a
# failure (a page that fails to load ends with status 1 and its message).
status=0
QT_QPA_PLATFORM=offscreen timeout -s TERM 3 "$program" -platform offscreen >"$work/run.log" 2>&1 || status=$?
[ $status -eq 124 ] || { cat "$work/run.log" >&2; fail "the unpacked program ended by itself with status $status"; }
echo "deb: ok ($(basename "$deb"))"
