#!/usr/bin/env bash
# The program's own windows around the maximised main window under openbox and metacity:
# Technical Support and the Settings Summary centred over the main window's frame, clear of
# its menu bar; under openbox also a box
# that Save opens above the always-on-top popups and the summary, and owned by the summary; at
# 800x600 the restored main window's frame on the screen. Without a display that can be
# reached the program says which one and ends with status 2; --help and --version write
# nothing to standard error.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
app=$(realpath "$1")
mkdir -p "${E2E_SHOTS:=/tmp/e2e-shots}"

# Chooses a menu entry of the main window by its accelerators.
menu() {
  e2e_activate "$1" || e2e_fail "the main window did not become active"
  e2e_open_menu "alt+$2" || e2e_fail "Alt+$2 opened no menu"
  xdotool key "$3"
}

# Fails unless the window's frame is centred on the main window's frame, below its menu bar.
centred_below_menu() {
  local title=$1 id=$2 main=$3 menu_bottom=$4 mx my mw mh x y w h
  read -r mx my mw mh < <(e2e_frame "$main")
  read -r x y w h < <(e2e_frame "$id")
  local dx=$(((x - mx) - (mx + mw - x - w))) dy=$(((y - my) - (my + mh - y - h)))
  [ "${dx#-}" -le 1 ] && [ "${dy#-}" -le 1 ] ||
    e2e_fail "$title frame $x,$y ${w}x$h not centred on the main frame $mx,$my ${mw}x$mh"
  [ "$y" -ge "$menu_bottom" ] || e2e_fail "$title frame at $x,$y covers the menu bar (down to $menu_bottom)"
}

# Waits until the window with the id stands above every other id given, in the window
# manager's stacking order.
wait_above() { e2e_wait_for -t 5 stands_above "$@"; }
stands_above() { # top other...
  local top=$1 stack other below=1 seen_top=0 w
  shift
  stack=$(xprop -root _NET_CLIENT_LIST_STACKING | sed -n 's/.*# //p' | tr -d ',')
  for w in $stack; do
    [ $((w)) -eq $((top)) ] && seen_top=1
    for other in "$@"; do
      [ $((w)) -eq $((other)) ] && [ "$seen_top" = 1 ] && below=0
    done
  done
  [ "$seen_top" = 1 ] && [ "$below" = 1 ]
}

maximised() { # [window-manager]: under another than openbox, the placement only
  local wm=${1:-openbox}
  e2e_start_display 1280x1024x24 "$wm"
  e2e_start_app env --chdir=/proc/sys "$app"
  local main help
  main=$(e2e_wait_window Setup 20) || e2e_fail "no window captioned Setup"
  help=$(e2e_wait_window 'Instructions for Settings utility' 10) || e2e_fail "no help window"
  local cx cy cw ch
  read -r cx cy cw ch < <(e2e_geometry "$main")
  # The menu bar is the client area's top row of entries, about 20 pixels high.
  local menu_bottom=$((cy + 24))

  # Start pins the first popup: an always-on-top window the boxes must still stand above.
  local hx hy hw hh
  read -r hx hy hw hh < <(e2e_geometry "$help")
  e2e_click $((hx + hw / 2)) $((hy + hh - 20))
  local popup
  popup=$(e2e_wait_window 'Base Address' 5) || e2e_fail "Start opened no Base Address popup"

  menu "$main" h t
  local tech
  tech=$(e2e_wait_window 'Technical Support' 5) || e2e_fail "no Technical Support window"
  e2e_wait_settled "$tech" || e2e_fail "Technical Support did not settle"
  centred_below_menu 'Technical Support' "$tech" "$main" "$menu_bottom"

  menu "$main" f s
  local summary
  summary=$(e2e_wait_window 'Settings Summary' 5) || e2e_fail "no Settings Summary window"
  e2e_wait_settled "$summary" || e2e_fail "the Settings Summary did not settle"
  centred_below_menu 'Settings Summary' "$summary" "$main" "$menu_bottom"
  import -window root "$E2E_SHOTS/windows-maximised-$wm.png" 2>/dev/null || true
  if [ "$wm" != openbox ]; then
    e2e_exit_by_menu "$main"
    e2e_cleanup
    echo "maximised at 1280x1024 under $wm: ok"
    return
  fi

  # Save into a folder that takes no new file (the program runs in /proc/sys, where the dialog
  # opens): the box that says so is on top, the summary's.
  e2e_activate "$summary" || e2e_fail "the Settings Summary did not become active"
  xdotool key --clearmodifiers alt+s
  local dialog
  dialog=$(e2e_wait_window 'Save Settings Summary' 5) || e2e_fail "Save... opened no file dialog"
  e2e_wait_settled "$dialog" || e2e_fail "the file dialog did not settle"
  e2e_activate "$dialog" || e2e_fail "the file dialog did not become active"
  xdotool key Return
  e2e_wait_for -t 5 has_save_box "$dialog" || e2e_fail "no box said the save failed"
  local box
  box=$(save_box "$dialog")
  wait_above "$box" "$popup" "$summary" "$tech" "$main" ||
    e2e_fail "the box is not above the popup and the summary: $(xprop -root _NET_CLIENT_LIST_STACKING)"
  local owner
  owner=$(xprop -id "$box" WM_TRANSIENT_FOR | sed -n 's/.*# //p')
  [ $((owner)) -eq $((summary)) ] || e2e_fail "the box belongs to $owner, not to the summary $summary"
  import -window root "$E2E_SHOTS/windows-savebox.png" 2>/dev/null || true
  e2e_activate "$box" || e2e_fail "the box did not become active"
  xdotool key Return
  e2e_wait_hidden 'Save Settings Summary' 5 || e2e_fail "the box did not close"

  e2e_exit_by_menu "$main"
  e2e_cleanup
  echo "maximised at 1280x1024: ok"
}

# The window titled as the file dialog that is not the dialog: the box that answers Save.
save_box() {
  local id
  id=$(xdotool search --onlyvisible --name '^Save Settings Summary$' 2>/dev/null | grep -vx "$1" | head -n 1 || true)
  [ -n "$id" ] && echo "$id"
}

has_save_box() { [ -n "$(save_box "$1")" ]; }

restored() { [[ $(xprop -id "$1" _NET_WM_STATE 2>/dev/null) != *MAXIMIZED* ]]; }

# At 800x600 the page's restored bounds do not fit: the frame is clamped into the screen.
restored_small() {
  e2e_start_display 800x600x24 openbox
  e2e_start_app "$app"
  local main
  main=$(e2e_wait_window Setup 20) || e2e_fail "no window captioned Setup"
  e2e_wait_window 'Instructions for Settings utility' 10 >/dev/null || e2e_fail "no help window"
  e2e_pointer 400 9 || e2e_fail "the pointer did not reach the caption"
  xdotool click --repeat 2 --delay 80 1
  local x y w h
  e2e_wait_for -t 3 restored "$main" || e2e_fail "the main window was not restored"
  e2e_wait_settled "$main" || e2e_fail "the restored main window did not settle"
  read -r x y w h < <(e2e_frame "$main")
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le 800 ] && [ $((y + h)) -le 600 ] ||
    e2e_fail "restored main frame $x,$y ${w}x$h is not on the 800x600 screen"
  [ "$x $y $w $h" = "0 0 800 600" ] || e2e_fail "restored main frame $x,$y ${w}x$h, expected the whole screen"
  import -window root "$E2E_SHOTS/windows-restored-800.png" 2>/dev/null || true
  e2e_exit_by_menu "$main"
  e2e_cleanup
  echo "restored at 800x600: ok"
}

# A display that cannot be reached: one line that names it and shows the way under Xvfb.
unreachable() {
  local what=$1 want=$2 status=0 err
  shift 2
  err=$(mktemp)
  (ulimit -c 0; env "$@" timeout -s KILL 20 "$app" >/dev/null 2>"$err") || status=$?
  local said
  said=$(cat "$err")
  rm -f "$err"
  [ "$status" -eq 2 ] || e2e_fail "$what: exit status $status, not 2: $said"
  grep -qF -- "$want" <<<"$said" || e2e_fail "$what: the message does not name $want: $said"
  grep -qF 'xvfb-run' <<<"$said" || e2e_fail "$what: no word of Xvfb: $said"
  ! grep -qiE 'reinstalling|core dumped|aborted' <<<"$said" || e2e_fail "$what: Qt's own failure: $said"
  echo "$what: ok"
}

quiet_options() {
  local option out
  for option in --help --version; do
    err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$app" "$option" 2>&1 >/dev/null)
    [ -z "$err" ] || e2e_fail "$option wrote to standard error: $err"
  done
  echo "--help and --version: ok"
}

maximised
maximised metacity
restored_small
dead=$(mktemp -u /tmp/kpx360-dead-wayland.XXXXXX)
unreachable 'DISPLAY=:987' ':987' -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:987
unreachable 'bad QT_QPA_PLATFORM' 'nosuchplatform' QT_QPA_PLATFORM=nosuchplatform
unreachable 'dead Wayland socket' "$dead" -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$dead"
quiet_options
echo "e2e windows: ok"
