#!/usr/bin/env bash
# Shared by the end-to-end tests: a private X server with a window manager, started on a free
# display and stopped by process id in every outcome, and helpers to find and read windows.

# Set E2E_KEEP to keep the scratch folder (the program's output) after a run.
E2E_PIDS=()

# Runs as the EXIT trap: it keeps the test's own exit status, whatever it finds to clean.
e2e_cleanup() {
  local status=$? pid
  for ((i = ${#E2E_PIDS[@]} - 1; i >= 0; i--)); do
    pid=${E2E_PIDS[i]}
    kill "$pid" 2>/dev/null || true
    for _ in 1 2 3 4 5 6 7 8 9 10; do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
  done
  E2E_PIDS=()
  if [ -n "${E2E_TMP:-}" ]; then
    if [ -n "${E2E_KEEP:-}" ]; then
      echo "e2e: output kept in $E2E_TMP" >&2
    else
      rm -rf "$E2E_TMP"
    fi
  fi
  return "$status"
}

e2e_fail() {
  echo "FAIL: $*" >&2
  if [ -n "${DISPLAY:-}" ] && [ -n "${E2E_SHOTS:-}" ]; then
    import -window root "$E2E_SHOTS/failure-$(date +%s).png" 2>/dev/null || true
  fi
  exit 1
}

# Starts Xvfb (screen WxHxD) on a display it picks itself, and a window manager (openbox, or
# the one named: metacity); exports DISPLAY.
e2e_start_display() {
  local geometry=${1:-1280x1024x24}
  E2E_TMP=$(mktemp -d)
  trap e2e_cleanup EXIT
  # Xvfb chooses a free display and writes its number once it accepts clients, so tests
  # running side by side never share one.
  local fd
  exec {fd}>"$E2E_TMP/display"
  Xvfb -displayfd "$fd" -screen 0 "$geometry" -nolisten tcp -noreset >"$E2E_TMP/xvfb.log" 2>&1 &
  E2E_PIDS+=("$!")
  exec {fd}>&-
  local n=""
  for _ in $(seq 1 100); do
    n=$(tr -dc '0-9' <"$E2E_TMP/display")
    [ -n "$n" ] && break
    sleep 0.1
  done
  [ -n "$n" ] || e2e_fail "Xvfb did not start: $(cat "$E2E_TMP/xvfb.log")"
  export DISPLAY=":$n"
  unset QT_QPA_PLATFORM
  local wm=${2:-openbox}
  case "$wm" in
    openbox) openbox --sm-disable >"$E2E_TMP/wm.log" 2>&1 & ;;
    metacity) metacity --replace >"$E2E_TMP/wm.log" 2>&1 & ;;
    *) e2e_fail "no way to start the window manager $wm" ;;
  esac
  E2E_PIDS+=("$!")
  for _ in $(seq 1 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  e2e_fail "$wm did not start: $(cat "$E2E_TMP/wm.log")"
}

# Starts a program in the background on the display; its pid is in E2E_APP_PID.
e2e_start_app() {
  "$@" >"$E2E_TMP/app.log" 2>&1 &
  E2E_APP_PID=$!
  E2E_PIDS+=("$E2E_APP_PID")
}

# Waits for a visible window whose title matches exactly; prints its id.
e2e_wait_window() {
  local title=$1 timeout=${2:-10} id
  for _ in $(seq 1 $((timeout * 10))); do
    id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# Absolute upper-left corner and size of a window: "X Y W H".
e2e_geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
    /Width:/{w=$NF} /Height:/{h=$NF} END{print x, y, w, h}'
}

# The colour of one screen pixel as "R G B" (0..255).
e2e_pixel() {
  import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
    sed -n '2p' | sed -E 's/^[^(]*\(([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3/'
}

e2e_wait_gone() {
  local pid=$1 timeout=${2:-10}
  for _ in $(seq 1 $((timeout * 10))); do
    # A child that ended stays a zombie until it is waited for.
    case "$(ps -o stat= -p "$pid" 2>/dev/null)" in "" | Z*) return 0 ;; esac
    sleep 0.1
  done
  return 1
}

# Waits until no visible window has the title.
e2e_wait_hidden() {
  local title=$1 timeout=${2:-10}
  for _ in $(seq 1 $((timeout * 10))); do
    [ -z "$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null)" ] && return 0
    sleep 0.1
  done
  return 1
}

e2e_click() {
  xdotool mousemove --sync "$1" "$2"
  sleep 0.15
  xdotool click 1
}

# True when the pixel at X Y has the colour R G B, within a small tolerance.
e2e_pixel_is() {
  local x=$1 y=$2 want_r=$3 want_g=$4 want_b=$5 r g b
  read -r r g b < <(e2e_pixel "$x" "$y")
  [ $((r > want_r ? r - want_r : want_r - r)) -le 12 ] &&
    [ $((g > want_g ? g - want_g : want_g - g)) -le 12 ] &&
    [ $((b > want_b ? b - want_b : want_b - b)) -le 12 ]
}

# Chooses File, Exit in the main window and checks that the program ends with exit code 0.
e2e_exit_by_menu() {
  xdotool windowactivate --sync "$1" 2>/dev/null || true
  xdotool key --clearmodifiers alt+f
  sleep 0.7
  xdotool key e
  e2e_wait_gone "$E2E_APP_PID" 15 || e2e_fail "Exit did not end the program"
  local status=0
  wait "$E2E_APP_PID" || status=$?
  [ "$status" -eq 0 ] || e2e_fail "the program ended with exit code $status"
}

# The offset of the first pixel that is not white along a line of the screen, read in one
# grab: e2e_first_not_white X Y WIDTH HEIGHT (a 1-pixel-wide column or 1-pixel-high row).
e2e_first_not_white() {
  import -window root -crop "$3x$4+$1+$2" -depth 8 txt:- 2>/dev/null |
    sed -n 's/^[^(]*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p' |
    awk '!found && ($1 < 243 || $2 < 243 || $3 < 243) { print NR - 1; found = 1 }'
}

# A window's frame as the window manager drew it: "X Y W H", the client's absolute corner and
# size from xwininfo grown by _NET_FRAME_EXTENTS (left, right, top, bottom).
e2e_frame() {
  local x y w h l r t b
  read -r x y w h < <(e2e_geometry "$1")
  read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//; s/,/ /gp')
  echo "$((x - ${l:-0})) $((y - ${t:-0})) $((w + ${l:-0} + ${r:-0})) $((h + ${t:-0} + ${b:-0}))"
}
