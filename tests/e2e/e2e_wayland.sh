#!/usr/bin/env bash
# The platform in a Wayland session: with a headless Weston and an X display beside it, the
# program opens its window on X11; a platform the user chose (wayland) is kept, and the
# window goes to the compositor instead, where the program starts as it does on X11.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
app=$1

e2e_start_display 1280x1024x24
export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
weston --backend=headless-backend.so --socket=kpx-wayland --idle-time=0 >"$E2E_TMP/weston.log" 2>&1 &
E2E_PIDS+=("$!")
for _ in $(seq 1 50); do [ -S "$XDG_RUNTIME_DIR/kpx-wayland" ] && break; sleep 0.1; done
[ -S "$XDG_RUNTIME_DIR/kpx-wayland" ] || e2e_fail "weston did not start: $(tail -5 "$E2E_TMP/weston.log")"
export WAYLAND_DISPLAY=kpx-wayland XDG_SESSION_TYPE=wayland

# No platform chosen: X11.
e2e_start_app "$app"
main=$(e2e_wait_window Setup 20) || e2e_fail "no window captioned Setup on the X display"
e2e_wait_window 'Instructions for Settings utility' 10 >/dev/null || e2e_fail "no help window on the X display"
e2e_exit_by_menu "$main"

# The user's choice: the window is the compositor's, none appears on the X display. A headless
# compositor gives no window the focus, and the supporter starts all the same: the help window
# opens by itself.
QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 e2e_start_app "$app"
for _ in $(seq 1 100); do grep -q 'set_title("Setup")' "$E2E_TMP/app.log" && break; sleep 0.1; done
grep -q 'set_title("Setup")' "$E2E_TMP/app.log" || e2e_fail "no Setup window on the compositor: $(tail -3 "$E2E_TMP/app.log")"
! e2e_wait_window Setup 1 >/dev/null || e2e_fail "QT_QPA_PLATFORM=wayland still opened the window on X11"
for _ in $(seq 1 50); do grep -q 'set_title("Instructions for Settings utility")' "$E2E_TMP/app.log" && break; sleep 0.1; done
grep -q 'set_title("Instructions for Settings utility")' "$E2E_TMP/app.log" ||
  e2e_fail "on Wayland the help window did not open by itself"
kill -0 "$E2E_APP_PID" 2>/dev/null || e2e_fail "the program ended on Wayland"
echo "e2e wayland: ok"
