#!/usr/bin/env bash
# The platform refuses timers (a preloaded library refuses every one): the start fails with
# one error box. Closing the box by the window manager's close gives the main window its
# activation back without a new box; each return from another program's window tries again
# with one box; File, Exit still ends the program with exit code 0.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
app=$1
shim=$(dirname "$app")/librefusetimers.so
[ -f "$shim" ] || e2e_fail "no $shim"
mkdir -p "${E2E_SHOTS:=/tmp/e2e-shots}"
box_title=$(basename "$app")

# The sanitizers' runtime has to come first among the preloaded libraries.
preload=$shim
asan=$(ldd "$app" | awk '/libasan/ {print $3}')
[ -z "$asan" ] || preload="$asan:$shim"

boxes() {
  xdotool search --onlyvisible --name "^${box_title}\$" 2>/dev/null | wc -l
}

e2e_start_display 1280x1024x24
LD_PRELOAD=$preload e2e_start_app "$app"
win=$(e2e_wait_window Setup 20) || e2e_fail "no window captioned Setup"

# Another program's window, to switch to and back.
xmessage -geometry +0+0 "another program" >/dev/null 2>&1 &
E2E_PIDS+=("$!")
other=$(e2e_wait_window xmessage 10) || e2e_fail "no window of another program"

boxes_at_most() { [ "$(boxes)" -le "$1" ]; }
activated_past() { local now; now=$(e2e_active_window); [ -n "$now" ] && [ "$now" != "$1" ]; }
# A second box would follow the first at once, from the same activation.
one_box() { e2e_holds 500 boxes_at_most 1; }

for attempt in 1 2 3; do
  if [ "$attempt" -gt 1 ]; then
    e2e_activate "$other" || e2e_fail "attempt $attempt: the other program's window did not become active"
    # Long enough for the program to hear that it lost the activation.
    e2e_holds $((E2E_QT_FOCUS_OUT_MS + 200)) e2e_is_active "$other" ||
      e2e_fail "attempt $attempt: the other program's window lost the activation"
    # The main window is active only for a moment: the box it opens takes the activation.
    xdotool windowactivate "$win" 2>/dev/null || true
  fi
  box=$(e2e_wait_window "$box_title" 10) || e2e_fail "attempt $attempt: no error box"
  one_box || e2e_fail "attempt $attempt: $(boxes) error boxes at once"
  text=$(xdotool getwindowname "$box")
  [ "$text" = "$box_title" ] || e2e_fail "box titled $text"
  [ "$attempt" -gt 1 ] || import -window root "$E2E_SHOTS/refusedtimer-box.png" 2>/dev/null || true
  e2e_activate "$box" || e2e_fail "attempt $attempt: the box did not become active"
  xdotool key --clearmodifiers alt+F4
  e2e_wait_hidden "$box_title" 5 || e2e_fail "attempt $attempt: the box did not close"
  # The activation the closing box gives back brings no new box: once the window manager has
  # activated another window, none comes for a second.
  e2e_wait_for -t 5 activated_past "$box" || e2e_fail "attempt $attempt: no window became active after the box"
  e2e_holds 1000 boxes_at_most 0 || e2e_fail "attempt $attempt: the box came back by itself"
done

e2e_exit_by_menu "$win"
echo "e2e refused timer: ok"
