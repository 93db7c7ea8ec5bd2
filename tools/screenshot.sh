#!/usr/bin/env bash
# Makes the README's screenshots from the real program: started under Xvfb with a window
# manager, the help window's Start pressed so the first option's popup is open. With the
# scene "summary", an address is entered in that popup and the settings summary opened.
# SCALE=2 (or 1.25, 1.5) runs the program at that screen scale (QT_SCALE_FACTOR) on a screen
# as much larger.
# Usage: [SCALE=s] tools/screenshot.sh [program] [output.png] [summary]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
app=${1:-$root/build/bin/kpx360-setup}
out=${2:-$root/docs/screenshot.png}
source "$root/tests/e2e/lib.sh"

scale=${SCALE:-1}
px() { awk -v v="$1" -v s="$scale" 'BEGIN { printf "%d", v * s + 0.5 }'; }
e2e_start_display "$(px 1280)x$(px 800)x24"
if [ "$scale" != 1 ]; then export QT_SCALE_FACTOR=$scale; fi
e2e_start_app "$app"
e2e_wait_window Setup 20 >/dev/null || e2e_fail "the program showed no window"
help=$(e2e_wait_window 'Instructions for Settings utility' 10) || e2e_fail "no help window"
sleep 0.5
xdotool windowactivate --sync "$help" 2>/dev/null || true
xdotool key --window "$help" Return
base=$(e2e_wait_window 'Base Address' 10) || e2e_fail "Start opened no popup"
sleep 1
if [ "${3:-}" = summary ]; then
  read -r bx by _ _ < <(e2e_geometry "$base")
  e2e_click $((bx + $(px 36))) $((by + $(px 58)))
  xdotool key ctrl+a
  xdotool type --delay 60 2a8
  xdotool key Return
  # Switched away at once, the popup sometimes never sees the Enter.
  sleep 0.5
  main=$(e2e_wait_window Setup 5) || e2e_fail "no main window"
  xdotool windowactivate --sync "$main" 2>/dev/null || true
  xdotool key --clearmodifiers alt+f
  sleep 0.7
  xdotool key s
  e2e_wait_window 'Settings Summary' 10 >/dev/null || e2e_fail "the File menu opened no summary"
  xdotool mousemove --sync 5 "$(px 790)"
  sleep 1
fi
mkdir -p "$(dirname "$out")"
# The page and the popup fill the upper part of the screen.
import -window root -crop "$(px 1280)x$(px 600)+0+0" +repage "$out"
echo "wrote $out"
