#!/usr/bin/env bash
# Every QtTest suite run directly on a desktop, as a developer runs one by hand: on an X
# display with a window manager and no platform chosen. Each must choose its own platform
# and pass. (CTest runs each suite with no display at all.)
set -euo pipefail
bin=$1
source "$(dirname "$0")/../e2e/lib.sh"
suites=("$bin"/tst_*)
[ -x "${suites[0]}" ] || e2e_fail "no suites in $bin"
e2e_start_display 1280x1024x24
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
mkdir -p "$E2E_TMP/logs"
# Side by side, a few at a time: each suite is a process of its own.
printf '%s\n' "${suites[@]}" |
  xargs -P 4 -I{} sh -c '"$1" -silent >"$2/$(basename "$1").log" 2>&1 || echo "$(basename "$1")"' _ {} "$E2E_TMP/logs" \
    >"$E2E_TMP/failed"
if [ -s "$E2E_TMP/failed" ]; then
  while read -r name; do
    echo "== $name failed on a display:"
    tail -n 20 "$E2E_TMP/logs/$name.log"
  done <"$E2E_TMP/failed"
  exit 1
fi
echo "${#suites[@]} suites passed on a display"
