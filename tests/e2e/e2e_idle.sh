#!/usr/bin/env bash
# Idle means idle: left alone in each state a person leaves it in, the program sleeps. Its
# voluntary context switches (the main thread's, from /proc/PID/status) over three idle seconds
# stay at most 2 per second, once a caret has stopped blinking: at start with the help window up, with each popup pinned, all four
# pinned, the Settings Summary open, help and Technical Support shown from the Help menu, a
# popup held open by the pointer resting in it, a long text typed into the address field, and
# after the platform refused the start's timer.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
app=$1
mkdir -p "${E2E_SHOTS:=/tmp/e2e-shots}"
failures=()

switches() { awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$E2E_APP_PID/status"; }

# Waits until a second passes with at most one switch (what the last step set off has run its
# course; a caret blinks for a few seconds after the last input), then counts three seconds.
idle() { # state
  local a b
  for _ in $(seq 1 12); do
    a=$(switches)
    sleep 1
    [ $(($(switches) - a)) -le 1 ] && break
  done
  a=$(switches)
  sleep 3
  b=$(switches)
  echo "idle: $1: $((b - a)) in 3 s"
  [ $((b - a)) -le 6 ] || failures+=("$1: $((b - a)) switches in 3 s")
}

park() { xdotool mousemove 5 1000; sleep 0.2; }
menu() { # main-window key entry-key
  xdotool windowactivate --sync "$main" 2>/dev/null || true
  xdotool key --clearmodifiers "alt+$1"
  sleep 0.5
  xdotool key "$2"
}
done_click() { # title
  local id x y w h
  id=$(e2e_wait_window "$1" 5) || e2e_fail "no $1 popup"
  read -r x y w h < <(e2e_geometry "$id")
  e2e_click $((x + w - 64 + 29)) $((y + h - 44 + 12))
  e2e_wait_hidden "$1" 5 || e2e_fail "Done did not close $1"
  park
}

e2e_start_display 1280x1024x24
e2e_start_app "$app"
main=$(e2e_wait_window Setup 20) || e2e_fail "no window captioned Setup"
help=$(e2e_wait_window 'Instructions for Settings utility' 10) || e2e_fail "the help window did not open by itself"
park
idle "start, help window up"

# Start opens Base Address pinned; the menu opens each other group pinned.
read -r hx hy hw hh < <(e2e_geometry "$help")
e2e_click $((hx + hw / 2)) $((hy + hh - 20))
e2e_wait_window 'Base Address' 5 >/dev/null || e2e_fail "Start opened no Base Address popup"
park
# Where the photograph stands, while nothing covers the screen's middle column.
read -r mx my mw mh < <(e2e_geometry "$main")
board_left=$((mx + (mw - 600) / 2))
board_top=$(e2e_first_not_white $((mx + mw / 2)) $((my + 80)) 1 $((mh - 80)))
[ -n "$board_top" ] || e2e_fail "no photograph below the header"
board_top=$((my + 80 + board_top))
idle "Base Address pinned"
done_click 'Base Address'
for group in "i:IRQ Level" "b:Buffer Enabling" "e:Interrupt Enabling"; do
  menu s "${group%%:*}"
  e2e_wait_window "${group#*:}" 5 >/dev/null || e2e_fail "the menu opened no ${group#*:}"
  park
  idle "${group#*:} pinned"
  done_click "${group#*:}"
done

for key in a i b e; do
  menu s "$key"
  sleep 0.3
done
for title in 'Base Address' 'IRQ Level' 'Buffer Enabling' 'Interrupt Enabling'; do
  e2e_wait_window "$title" 5 >/dev/null || e2e_fail "$title did not open from the menu"
done
park
idle "all four pinned"

menu f s
e2e_wait_window 'Settings Summary' 5 >/dev/null || e2e_fail "no Settings Summary window"
park
import -window root "$E2E_SHOTS/idle-summary.png" 2>/dev/null || true
idle "all four pinned, summary open"

menu h o
e2e_wait_window 'Instructions for Settings utility' 5 >/dev/null || e2e_fail "the Help menu showed no help window"
park
idle "help shown from the menu"
menu h t
e2e_wait_window 'Technical Support' 5 >/dev/null || e2e_fail "the Help menu showed no Technical Support"
park
idle "Technical Support shown"
for title in 'Technical Support' 'Instructions for Settings utility'; do
  xdotool windowactivate --sync "$(e2e_wait_window "$title" 1)" 2>/dev/null || true
  xdotool key --clearmodifiers alt+F4
  e2e_wait_hidden "$title" 5 || e2e_fail "$title did not close"
done

# A long text typed into the address field, not entered: the field keeps the focus.
base=$(e2e_wait_window 'Base Address' 5)
read -r bx by bw bh < <(e2e_geometry "$base")
e2e_click $((bx + 16 + 20)) $((by + 48 + 10))
xdotool key ctrl+a
xdotool type --delay 2 "$(printf '3C8%.0s' $(seq 1 100))"
sleep 0.3
import -window root "$E2E_SHOTS/idle-longtext.png" 2>/dev/null || true
xdotool mousemove --sync $((bx + bw / 2)) $((by + bh - 10))
idle "a long text in the address field, pointer on its popup"
park
idle "a long text in the address field"

# A popup entered from its circle, held open by the pointer resting in it.
done_click 'Buffer Enabling'
xdotool mousemove --sync $((board_left + 475 + 10)) $((board_top + 16 + 5))
buffer=$(e2e_wait_window 'Buffer Enabling' 5) || e2e_fail "hovering opened no Buffer Enabling popup"
read -r ux uy uw uh < <(e2e_geometry "$buffer")
# Across the gap as a hand moves, 4 px every 12 ms, to a point inside the popup.
x0=$((board_left + 475 + 10)) y0=$((board_top + 16 + 5)) x1=$((ux + uw / 2)) y1=$((uy + 20))
moves=()
for i in $(seq 1 40); do moves+=(mousemove $((x0 + (x1 - x0) * i / 40)) $((y0 + (y1 - y0) * i / 40)) sleep 0.012); done
xdotool "${moves[@]}"
sleep 0.7
e2e_wait_window 'Buffer Enabling' 1 >/dev/null || e2e_fail "moving into the popup closed it"
idle "a popup held open by the pointer in it"
park
e2e_wait_hidden 'Buffer Enabling' 5 || e2e_fail "leaving the popup left it open"
idle "back on the page, three popups pinned"

e2e_exit_by_menu "$main"
e2e_cleanup

# The platform refuses the start's timer: one error box, closed; then the program waits.
shim=$(dirname "$app")/librefusetimers.so
[ -f "$shim" ] || e2e_fail "no $shim"
preload=$shim
asan=$(ldd "$app" | awk '/libasan/ {print $3}')
[ -z "$asan" ] || preload="$asan:$shim"
box_title=$(basename "$app")
e2e_start_display 1280x1024x24
LD_PRELOAD=$preload e2e_start_app "$app"
main=$(e2e_wait_window Setup 20) || e2e_fail "no window captioned Setup"
box=$(e2e_wait_window "$box_title" 10) || e2e_fail "no error box for the refused timer"
park
idle "the refusal's box up"
xdotool windowactivate --sync "$box" 2>/dev/null || true
xdotool key --clearmodifiers alt+F4
e2e_wait_hidden "$box_title" 5 || e2e_fail "the box did not close"
park
idle "after a refused timer"
e2e_exit_by_menu "$main"

[ ${#failures[@]} -eq 0 ] || e2e_fail "awake while idle: ${failures[*]}"
echo "e2e idle: ok"
