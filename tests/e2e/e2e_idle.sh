#!/usr/bin/env bash
# Idle means idle: left alone in each state a person leaves it in, the program sleeps. Its
# voluntary context switches (the main thread's, from /proc/PID/status) over three idle seconds
# stay at most 2 per second, once a second has passed without one (a caret blinks for a while
# after the last input): at start with the help window up, with each popup pinned, all four
# pinned, the Settings Summary open, help and Technical Support shown from the Help menu, a
# popup held open by the pointer resting in it, a long text typed into the address field, and
# after the platform refused the start's timer.
#
# Three copies of the program, each on a display of its own, go through the states side by
# side: the popups pinned one by one; all four pinned and what follows; the refused timer.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
app=$1
mkdir -p "${E2E_SHOTS:=/tmp/e2e-shots}"
failures=()

switches() { awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$E2E_APP_PID/status"; }

# Waits, up to 12 s, for a second without a switch (what the last step set off has run its
# course), then counts the switches over the next three seconds. The counter is read every
# 0.1 s; reading another process's status costs the program nothing.
idle() { # state
  local begin now count last since start end a b
  begin=$(e2e_now_ms)
  last=$(switches) since=$begin
  while :; do
    now=$(e2e_now_ms)
    [ $((now - since)) -ge 1000 ] && break
    [ $((now - begin)) -ge 12000 ] && { echo "idle: $1: never a second without a switch" >&2; break; }
    sleep 0.1
    count=$(switches)
    [ "$count" = "$last" ] || { last=$count; since=$(e2e_now_ms); }
  done
  a=$(switches) start=$(e2e_now_ms)
  while [ $(($(e2e_now_ms) - start)) -lt 3000 ]; do sleep 0.1; done
  b=$(switches) end=$(e2e_now_ms)
  echo "idle: $1: $((b - a)) in $((end - start)) ms, after $((start - begin)) ms to quiet"
  [ $((b - a)) -le 6 ] || failures+=("$1: $((b - a)) switches in 3 s")
}

verdict() {
  [ ${#failures[@]} -eq 0 ] || e2e_fail "awake while idle: ${failures[*]}"
}

park() { e2e_pointer 5 1000 || e2e_fail "the pointer did not reach the screen's corner"; }
menu() { # key entry-key
  e2e_activate "$main" || e2e_fail "the main window did not become active"
  e2e_open_menu "alt+$1" || e2e_fail "Alt+$1 opened no menu"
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
# Starts the program; sets main and help.
start() {
  e2e_start_display 1280x1024x24
  e2e_start_app "$app"
  main=$(e2e_wait_window Setup 20) || e2e_fail "no window captioned Setup"
  help=$(e2e_wait_window 'Instructions for Settings utility' 10) || e2e_fail "the help window did not open by itself"
}
# Start on the help window opens Base Address pinned.
press_start() {
  local hx hy hw hh
  e2e_wait_settled "$help" || e2e_fail "the help window did not settle"
  read -r hx hy hw hh < <(e2e_geometry "$help")
  e2e_click $((hx + hw / 2)) $((hy + hh - 20))
  e2e_wait_window 'Base Address' 5 >/dev/null || e2e_fail "Start opened no Base Address popup"
  park
}

# The help window at start, then each popup pinned alone.
one_by_one() {
  start
  park
  idle "start, help window up"
  press_start
  idle "Base Address pinned"
  done_click 'Base Address'
  local group
  for group in "i:IRQ Level" "b:Buffer Enabling" "e:Interrupt Enabling"; do
    menu s "${group%%:*}"
    e2e_wait_window "${group#*:}" 5 >/dev/null || e2e_fail "the menu opened no ${group#*:}"
    park
    idle "${group#*:} pinned"
    done_click "${group#*:}"
  done
  e2e_exit_by_menu "$main"
  e2e_cleanup
}

# All four pinned, then the other windows, a long text and a popup held open.
all_four() {
  start
  press_start
  # Where the photograph stands, while nothing covers the screen's middle column.
  local mx my mw mh board_left board_top
  read -r mx my mw mh < <(e2e_geometry "$main")
  board_left=$((mx + (mw - 600) / 2))
  board_top=$(e2e_first_not_white $((mx + mw / 2)) $((my + 80)) 1 $((mh - 80)))
  [ -n "$board_top" ] || e2e_fail "no photograph below the header"
  board_top=$((my + 80 + board_top))

  local key title
  for key in i:'IRQ Level' b:'Buffer Enabling' e:'Interrupt Enabling'; do
    menu s "${key%%:*}"
    e2e_wait_window "${key#*:}" 5 >/dev/null || e2e_fail "${key#*:} did not open from the menu"
  done
  park
  idle "all four pinned"

  menu f s
  e2e_wait_window 'Settings Summary' 5 >/dev/null || e2e_fail "no Settings Summary window"
  park
  idle "all four pinned, summary open"
  import -window root "$E2E_SHOTS/idle-summary.png" 2>/dev/null || true

  menu h o
  e2e_wait_window 'Instructions for Settings utility' 5 >/dev/null || e2e_fail "the Help menu showed no help window"
  park
  idle "help shown from the menu"
  menu h t
  e2e_wait_window 'Technical Support' 5 >/dev/null || e2e_fail "the Help menu showed no Technical Support"
  park
  idle "Technical Support shown"
  for title in 'Technical Support' 'Instructions for Settings utility'; do
    e2e_activate "$(e2e_wait_window "$title" 1)" || e2e_fail "$title did not become active"
    xdotool key --clearmodifiers alt+F4
    e2e_wait_hidden "$title" 5 || e2e_fail "$title did not close"
  done

  # A long text typed into the address field, not entered: the field keeps the focus.
  local base bx by bw bh
  base=$(e2e_wait_window 'Base Address' 5) || e2e_fail "no Base Address popup"
  read -r bx by bw bh < <(e2e_geometry "$base")
  e2e_click $((bx + 16 + 20)) $((by + 48 + 10))
  xdotool key ctrl+a
  xdotool type --delay 2 "$(printf '3C8%.0s' $(seq 1 100))"
  e2e_pointer $((bx + bw / 2)) $((by + bh - 10)) || e2e_fail "the pointer did not reach the popup"
  idle "a long text in the address field, pointer on its popup"
  import -window root "$E2E_SHOTS/idle-longtext.png" 2>/dev/null || true
  park
  idle "a long text in the address field"

  # A popup entered from its circle, held open by the pointer resting in it. The summary,
  # centred on the main window, covers the circle.
  e2e_activate "$(e2e_wait_window 'Settings Summary' 1)" || e2e_fail "the Settings Summary did not become active"
  xdotool key --clearmodifiers alt+F4
  e2e_wait_hidden 'Settings Summary' 5 || e2e_fail "the Settings Summary did not close"
  done_click 'Buffer Enabling'
  local cl ct cw ch x0 y0 buffer ux uy uw uh x1 y1 i moves=()
  read -r cl ct cw ch < <(e2e_circle Buffer)
  x0=$((board_left + cl + cw / 2)) y0=$((board_top + ct + ch / 2))
  e2e_pointer "$x0" "$y0" || e2e_fail "the pointer did not reach the Buffer circle"
  buffer=$(e2e_wait_window 'Buffer Enabling' 5) || e2e_fail "hovering opened no Buffer Enabling popup"
  read -r ux uy uw uh < <(e2e_geometry "$buffer")
  # Across the gap as a hand moves, 4 px every 12 ms, to a point inside the popup.
  x1=$((ux + uw / 2)) y1=$((uy + 20))
  for i in $(seq 1 40); do moves+=(mousemove $((x0 + (x1 - x0) * i / 40)) $((y0 + (y1 - y0) * i / 40)) sleep 0.012); done
  xdotool "${moves[@]}"
  e2e_stays_open 'Buffer Enabling' || e2e_fail "moving into the popup closed it"
  idle "a popup held open by the pointer in it"
  park
  e2e_wait_hidden 'Buffer Enabling' 5 || e2e_fail "leaving the popup left it open"
  idle "back on the page, three popups pinned"

  e2e_exit_by_menu "$main"
  e2e_cleanup
}

# The platform refuses the start's timer: one error box, closed; then the program waits.
refused() {
  local shim preload asan box_title box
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
  e2e_activate "$box" || e2e_fail "the box did not become active"
  xdotool key --clearmodifiers alt+F4
  e2e_wait_hidden "$box_title" 5 || e2e_fail "the box did not close"
  park
  idle "after a refused timer"
  e2e_exit_by_menu "$main"
  e2e_cleanup
}

# Each lane in a subshell of its own: its display, its program, its clean-up and its verdict.
lanes=()
lane() { # function
  (
    E2E_PIDS=()
    trap 'exit 143' TERM
    "$1"
    verdict
  ) &
  lanes+=("$!")
}
# A lane still running when the script ends is stopped; it cleans up after itself.
stop_lanes() {
  local status=$? pid
  for pid in "${lanes[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${lanes[@]}"; do wait "$pid" 2>/dev/null || true; done
  return "$status"
}
trap stop_lanes EXIT
lane one_by_one
lane all_four
lane refused
status=0
for pid in "${lanes[@]}"; do wait "$pid" || status=1; done
[ "$status" -eq 0 ] || e2e_fail "awake while idle or a step failed: see above"
echo "e2e idle: ok"
