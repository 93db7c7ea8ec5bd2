#!/usr/bin/env bash
# Shared by the end-to-end tests: a private X server with a window manager, started on a free
# display and stopped by process id in every outcome, and helpers to find and read windows.
#
# Every wait is on a condition with a deadline; no step sleeps longer than 0.2 s.
#   e2e_start_display [WxHxD] [openbox|metacity]   Xvfb and a window manager; exports DISPLAY
#   e2e_start_app CMD...            the program in the background, pid in E2E_APP_PID
#   e2e_wait_for [-t S] CMD...      runs CMD every 50 ms until it succeeds; 1 after S s (10)
#   e2e_holds MS CMD...             CMD stays true for MS milliseconds; 1 as soon as it fails
#   e2e_wait_window TITLE [S]       a visible window titled exactly TITLE; prints its id
#   e2e_wait_hidden TITLE [S]       no visible window titled TITLE any more
#   e2e_visible TITLE               true while a visible window is titled TITLE
#   e2e_stays_open TITLE            the window stays visible for the leave grace and a margin
#                                   for a loaded machine: as long as a popup due to close takes
#   e2e_wait_settled ID [S]         the window's place and size read the same twice, 0.1 s apart
#   e2e_wait_gone PID [S]           the process has ended
#   e2e_activate ID [S]             asks the window manager to activate ID, waits until it is
#   e2e_active_window               the id of the active window (decimal), empty for none
#   e2e_menu_shown, e2e_menu_closed true while a menu is open, and while none is
#   e2e_open_menu KEYS [S]          presses KEYS (e.g. alt+s), waits for a menu to show
#   e2e_pointer X Y                 moves the pointer and waits for the server to have it there
#   e2e_slide X1 Y1 X2 Y2           moves the pointer as a hand does: 4 px every 12 ms
#   e2e_start_designer UI BUILD     Qt Designer with the build's plugins on UI; waits until the
#                                   form is drawn; sets E2E_DESIGNER_WINDOW and E2E_FORM_ORIGIN
#                                   (WxH+X+Y of the form's placeholders' box)
#   e2e_wait_pixel_not X Y "R G B" [S]  waits for the pixel to differ from R G B
#   e2e_wait_pixel X Y "R G B" [S]  waits for the pixel to be R G B
#   e2e_circle NAME                 a circle's box on its board as the card page gives it:
#                                   "LEFT TOP WIDTH HEIGHT"
#   e2e_geometry, e2e_frame, e2e_pixel, e2e_pixel_is, e2e_first_not_white, e2e_click,
#   e2e_exit_by_menu, e2e_fail, e2e_cleanup: below, each with its comment.
#
# The program's own time constants, read from its sources so a negative wait ("the popup stays
# closed") lasts as long as the program's own timer and no guess:
#   E2E_LEAVE_GRACE_MS   TBoardHighlight::LeaveGraceMs, the wait for the pointer to cross to a
#                        popup after it left a circle
# and Qt's:
#   E2E_QT_FOCUS_OUT_MS  Qt's X11 plugin tells a window it lost the focus only once no window
#                        of the program has had it for this long (its focus-in timer, 400 ms)

E2E_SOURCE_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# Looked for by name, wherever the header lives.
E2E_LEAVE_GRACE_MS=$(grep -rhoE --include='*.h' --exclude-dir='build*' 'constexpr int LeaveGraceMs = [0-9]+' \
  "$E2E_SOURCE_DIR" | head -n 1 | grep -oE '[0-9]+$' || true)
[ -n "$E2E_LEAVE_GRACE_MS" ] || { echo "lib.sh: no LeaveGraceMs in the sources" >&2; exit 1; }
E2E_QT_FOCUS_OUT_MS=400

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
    import -window root "$E2E_SHOTS/failure-$(basename "$0" .sh)-$(date +%s).png" 2>/dev/null || true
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
  e2e_pointer "$1" "$2" || e2e_fail "the pointer did not reach $1,$2"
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
  # A modal box of the program may hold the activation; the menu check below tells.
  e2e_activate "$1" || true
  e2e_open_menu alt+f || e2e_fail "Alt+F opened no File menu"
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

# Milliseconds since the epoch.
e2e_now_ms() {
  local t=${EPOCHREALTIME/[.,]/}
  echo $((t / 1000))
}

# e2e_wait_for [-t SECONDS] CMD...: runs CMD every 50 ms until it succeeds (status 0) or the
# deadline passes (status 1). SECONDS may have a fraction; 10 when not given.
e2e_wait_for() {
  local timeout=10
  if [ "$1" = -t ]; then timeout=$2; shift 2; fi
  local end=$(($(e2e_now_ms) + $(awk -v s="$timeout" 'BEGIN { printf "%d", s * 1000 }')))
  while :; do
    "$@" && return 0
    [ "$(e2e_now_ms)" -lt "$end" ] || return 1
    sleep 0.05
  done
}

# e2e_holds MS CMD...: CMD stays true for MS milliseconds, checked every 50 ms; status 1 the
# first time it does not.
e2e_holds() {
  local end=$(($(e2e_now_ms) + $1))
  shift
  while :; do
    "$@" || return 1
    [ "$(e2e_now_ms)" -lt "$end" ] || return 0
    sleep 0.05
  done
}

e2e_visible() {
  [ -n "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)" ]
}

e2e_stays_open() { e2e_holds $((E2E_LEAVE_GRACE_MS + 300)) e2e_visible "$1"; }

e2e_settled() {
  local before
  before=$(e2e_geometry "$1") || return 1
  sleep 0.1
  [ "$(e2e_geometry "$1")" = "$before" ]
}
e2e_wait_settled() { e2e_wait_for -t "${2:-5}" e2e_settled "$1"; }

# The active window as the window manager announces it, in decimal as xdotool prints ids.
e2e_active_window() {
  local id
  id=$(xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | sed -n 's/.*window id # \(0x[0-9a-fA-F]*\).*/\1/p')
  [ -n "$id" ] && [ "$((id))" -ne 0 ] && echo "$((id))"
  return 0
}

# Asks the window manager to activate the window and waits until it says it is active.
# Unlike xdotool's --sync this gives up at the deadline: a modal box of the program may take
# the activation at once, and a caller that expects that waits for the box instead.
e2e_activate() {
  local id=$1 timeout=${2:-5}
  xdotool windowactivate "$id" 2>/dev/null || return 1
  e2e_wait_for -t "$timeout" e2e_is_active "$id"
}

e2e_is_active() { [ "$(e2e_active_window)" = "$1" ]; }

# True while a menu of the program (or, with no program started, any menu) is mapped.
e2e_menu_shown() {
  local id ids
  # The program's own windows, when it was started here: the window manager's are many.
  if [ -n "${E2E_APP_PID:-}" ]; then
    ids=$(xdotool search --onlyvisible --pid "$E2E_APP_PID" 2>/dev/null || true)
  else
    ids=$(xdotool search --onlyvisible --name '.*' 2>/dev/null || true)
  fi
  for id in $ids; do
    # A menu is the program's one kind of window that the window manager does not manage (the
    # type Qt gives it is not kept when it shows again). Read whole, not piped into grep -q:
    # under pipefail a grep that stops early fails the pipe.
    [[ $(xwininfo -id "$id" 2>/dev/null) == *"Override Redirect State: yes"* ]] && return 0
  done
  return 1
}

e2e_menu_closed() { ! e2e_menu_shown; }

# Presses KEYS (one xdotool key argument, e.g. alt+s) and waits for a menu to show.
e2e_open_menu() {
  xdotool key --clearmodifiers "$1"
  e2e_wait_for -t "${2:-5}" e2e_menu_shown
}

e2e_pointer_at() {
  [ "$(xdotool getmouselocation 2>/dev/null | sed -n 's/^x:\([0-9]*\) y:\([0-9]*\).*/\1 \2/p')" = "$1 $2" ]
}

# Moves the pointer to X Y and waits until the server reports it there. Not xdotool's --sync:
# that waits for a move, some 15 s, when the pointer is there already.
e2e_pointer() {
  e2e_pointer_at "$1" "$2" && return 0
  xdotool mousemove "$1" "$2"
  e2e_wait_for -t 2 e2e_pointer_at "$1" "$2"
}

e2e_pixel_not() { [ "$(e2e_pixel "$1" "$2")" != "$3" ]; }
e2e_pixel_eq() { [ "$(e2e_pixel "$1" "$2")" = "$3" ]; }

# e2e_wait_pixel_not X Y "R G B" [SECONDS]: waits for the screen pixel to differ from R G B.
e2e_wait_pixel_not() { e2e_wait_for -t "${4:-5}" e2e_pixel_not "$1" "$2" "$3"; }
# e2e_wait_pixel X Y "R G B" [SECONDS]: waits for the screen pixel to be R G B.
e2e_wait_pixel() { e2e_wait_for -t "${4:-5}" e2e_pixel_eq "$1" "$2" "$3"; }

# e2e_circle NAME: the circle's box on its board, read from the card page: "LEFT TOP WIDTH HEIGHT".
e2e_circle() {
  python3 - "$E2E_SOURCE_DIR/template/card.page.xml" "$1" <<'PY'
import sys, xml.etree.ElementTree as tree
for c in tree.parse(sys.argv[1]).iter("component"):
    if c.get("class") == "TBoardHighlight" and c.get("name") == sys.argv[2]:
        p = {e.get("name"): e.text for e in c.findall("property")}
        print(" ".join(p[k] for k in ("Left", "Top", "Width", "Height")))
        sys.exit(0)
sys.exit("no circle " + sys.argv[2])
PY
}

# Moves the pointer as a hand does, 4 px every 12 ms, so the program sees every step between.
e2e_slide() { # from-x from-y to-x to-y
  local dx=$(($3 - $1)) dy=$(($4 - $2)) steps i moves=()
  steps=$(awk -v dx="$dx" -v dy="$dy" 'BEGIN { n = int((sqrt(dx * dx + dy * dy) + 3) / 4); print (n < 1 ? 1 : n) }')
  for ((i = 1; i <= steps; i++)); do
    moves+=(mousemove $(($1 + dx * i / steps)) $(($2 + dy * i / steps)) sleep 0.012)
  done
  xdotool "${moves[@]}"
}

# The card page as a Designer form, $E2E_CARD_FORM, in a work folder of its own ($E2E_WORK),
# on a display of 1600x1200 with a runtime folder of its own.
e2e_card_form() { # page-tool source-folder
  local tool=$1 source_dir=$2
  e2e_start_display 1600x1200x24
  E2E_WORK="$E2E_TMP/work"
  mkdir -p "$E2E_WORK/run"
  chmod 700 "$E2E_WORK/run"
  export XDG_RUNTIME_DIR="$E2E_WORK/run"
  E2E_CARD_FORM="$E2E_WORK/card.ui"
  "$tool" to-ui "$source_dir/template/card.page.xml" "$E2E_CARD_FORM" || e2e_fail "to-ui failed"
}

# Starts Qt Designer on a form with the build's plugin collection, in a home of its own under
# E2E_TMP, and waits until the form's placeholders are drawn: their light yellow is ours.
e2e_start_designer() { # form.ui build-folder
  local ui=$1 build=$2 designer=/usr/lib/qt6/bin/designer runtimes shot box
  [ -x "$designer" ] || e2e_fail "Qt Designer is not installed (scripts/install-deps design)"
  mkdir -p "$E2E_TMP/designer-home"
  # A sanitizer build's plugin needs its runtimes loaded first into Designer, which has none;
  # Designer's own leaks are not ours to report.
  runtimes=$(ldd "$build/plugins/designer/libkpxcardpage.so" | awk '/lib(asan|ubsan)\.so/ { printf "%s%s", sep, $3; sep = ":" }')
  if [ -n "$runtimes" ]; then
    LD_PRELOAD="$runtimes" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
      HOME="$E2E_TMP/designer-home" QT_PLUGIN_PATH="$build/plugins" e2e_start_app "$designer" "$ui"
  else
    HOME="$E2E_TMP/designer-home" QT_PLUGIN_PATH="$build/plugins" e2e_start_app "$designer" "$ui"
  fi
  E2E_DESIGNER_WINDOW=$(e2e_wait_window 'Qt Designer' 30) || e2e_fail "Designer did not open"
  shot="$E2E_TMP/designer-shot.png"
  E2E_FORM_ORIGIN=""
  for _ in $(seq 1 150); do
    import -window root "$shot"
    box=$(convert "$shot" -fill black +opaque 'rgb(254,248,214)' -fill white -opaque 'rgb(254,248,214)' -format '%@' info: 2>/dev/null)
    case "$box" in 0x0*) ;; *) E2E_FORM_ORIGIN=$box; return 0 ;; esac
    sleep 0.2
  done
  e2e_fail "the form's placeholders never showed"
}

# Saves the form through Designer's own File menu and waits until the file has changed.
e2e_designer_save() { # form.ui designer-window
  local ui=$1 window=$2 before
  before=$(stat -c %Y.%s.%i "$ui")$(md5sum <"$ui")
  e2e_activate "$window" 3 || true
  xdotool key --clearmodifiers alt+f
  e2e_wait_for -t 3 e2e_menu_shown || e2e_fail "Designer's File menu did not open"
  xdotool key --clearmodifiers s
  e2e_wait_for -t 10 e2e_file_changed "$ui" "$before" || e2e_fail "Designer did not save the form"
}
e2e_file_changed() { [ "$(stat -c %Y.%s.%i "$1")$(md5sum <"$1")" != "$2" ]; }
