#!/usr/bin/env bash
# The program's windows under window managers that frame them (openbox, and metacity as GNOME's
# kind): each popup's frame at its corner on the page and wholly on the screen, at 1280x1024, at
# 800x600 and at QT_SCALE_FACTOR=2; popups with a caption, offering close and resize but no
# minimise or maximise, on top, both in their hints and in what the manager then allows;
# Technical Support and the help window centred on the main window's
# frame; the restored main window's frame at the page's bounds.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
app=$1
mkdir -p "${E2E_SHOTS:=/tmp/e2e-shots}"

# Opens every popup pinned: Start opens the first, the Settings menu the others.
open_popups() {
  local main=$1 help=$2 hx hy hw hh
  read -r hx hy hw hh < <(e2e_geometry "$help")
  e2e_click $((hx + hw / 2)) $((hy + hh - 20))
  e2e_wait_window 'Base Address' 5 >/dev/null || e2e_fail "Start opened no Base Address popup"
  local key title
  for key in i:'IRQ Level' b:'Buffer Enabling' e:'Interrupt Enabling'; do
    title=${key#*:}
    e2e_activate "$main" || e2e_fail "the main window did not become active"
    e2e_open_menu alt+s || e2e_fail "Alt+S opened no Settings menu"
    xdotool key "${key%%:*}"
    e2e_wait_window "$title" 5 >/dev/null || e2e_fail "the Settings entry opened no $title popup"
  done
}

framed() { [[ $(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null) == *'= '* ]]; }
frame_is() { [ "$(e2e_frame "$1")" = "$2" ]; }
frame_at() { local x y; read -r x y _ < <(e2e_frame "$1"); [ "$x,$y" = "$2" ]; }
# The help window's frame centred on the main window's frame, by the slack of the scale.
centred() {
  local mx my mw mh x y w h
  read -r mx my mw mh < <(e2e_frame "$1")
  read -r x y w h < <(e2e_frame "$2")
  local dx=$(((x - mx) - (mx + mw - x - w))) dy=$(((y - my) - (my + mh - y - h))) slack=$(($3 == 1 ? 1 : 2 * $3))
  [ "${dx#-}" -le "$slack" ] && [ "${dy#-}" -le "$slack" ]
}

run() { # screen scale [window-manager]
  local screen=$1 scale=$2 wm=${3:-openbox} sw sh
  IFS=x read -r sw sh _ <<<"$screen"
  e2e_start_display "$screen" "$wm"
  QT_SCALE_FACTOR=$scale e2e_start_app "$app"
  local main help
  main=$(e2e_wait_window Setup 20) || e2e_fail "no window captioned Setup"
  help=$(e2e_wait_window 'Instructions for Settings utility' 10) || e2e_fail "no help window"
  # Placed once its frame is known: the frame the window manager announces, then the place.
  e2e_wait_for -t 5 framed "$help" || e2e_fail "the help window got no frame"
  e2e_wait_for -t 5 centred "$main" "$help" "$scale" || true

  # The first, automatic opening of the help window is centred on the main window's frame.
  local mx my mw mh x y w h
  read -r mx my mw mh < <(e2e_frame "$main")
  read -r x y w h < <(e2e_frame "$help")
  # The gaps on either side may differ by the rounding of a frame that scaling halves.
  local dx=$(((x - mx) - (mx + mw - x - w))) dy=$(((y - my) - (my + mh - y - h))) slack=$((scale == 1 ? 1 : 2 * scale))
  [ "${dx#-}" -le "$slack" ] && [ "${dy#-}" -le "$slack" ] ||
    e2e_fail "$screen x$scale: help frame $x,$y ${w}x$h not centred on the main frame $mx,$my ${mw}x$mh"

  open_popups "$main" "$help"
  local title expected id actions
  # Each corner is its panel's on the page, moved as far as the maximised window moved the
  # photograph (174, 166). Base Address's, 820,206, would put its window over the middle of its
  # circle, so it moves up just clear of it: the circle's top row less the outer height. Under
  # openbox the circle starts at row 442 and the popup is 194 x 302 (client 192 x 277, frame
  # 1, 1, 20, 5): 442 - 302 = 140 (moving below the circle would take 259 rows, above 66).
  # Under metacity the main window's caption is 37 rows, so the circle starts at row 460, and a
  # popup's frame is 0, 0, 35, 0 (194 x 312): 460 - 312 = 148. Metacity answers the request for
  # a tool window's frame with a normal window's, 37 rows on top, so the first popup is placed
  # by that and moves by the real frame once it is framed.
  local base_at=820,140
  [ "$wm" = metacity ] && base_at=820,148
  for title in "Base Address:$base_at" 'IRQ Level:422,601' 'Buffer Enabling:787,508' 'Interrupt Enabling:339,260'; do
    expected=${title#*:}
    title=${title%%:*}
    id=$(e2e_wait_window "$title" 5) || e2e_fail "$screen x$scale: no $title popup"
    # Placed by an estimate of its frame, a popup moves once it is framed: where it rests counts.
    if [ "$screen" = 1280x1024x24 ] && [ "$scale" = 1 ]; then
      e2e_wait_for -t 5 frame_at "$id" "$expected" || true
      e2e_wait_settled "$id" || e2e_fail "$title did not settle"
    fi
    read -r x y w h < <(e2e_frame "$id")
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$sw" ] && [ $((y + h)) -le "$sh" ] ||
      e2e_fail "$screen x$scale: $title frame $x,$y ${w}x$h not on the screen"
    if [ "$screen" = 1280x1024x24 ] && [ "$scale" = 1 ]; then
      [ "$x,$y" = "$expected" ] || e2e_fail "$title frame at $x,$y, expected $expected"
    fi
    # What the window manager offers, and so the buttons it draws: close and resize only, on
    # a caption of its own.
    actions=$(xprop -id "$id" _NET_WM_ALLOWED_ACTIONS _NET_WM_STATE)
    grep -q '_NET_WM_ACTION_CLOSE\b' <<<"$actions" && grep -q '_NET_WM_ACTION_RESIZE\b' <<<"$actions" &&
      grep -q '_NET_WM_ACTION_MOVE\b' <<<"$actions" && grep -q '_NET_WM_STATE_ABOVE\b' <<<"$actions" &&
      ! grep -qE '_NET_WM_ACTION_(MINIMIZE|MAXIMIZE)' <<<"$actions" ||
      e2e_fail "$wm $screen x$scale: $title offers $actions"
    local top
    top=$(xprop -id "$id" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | cut -d, -f3 | tr -d ' ')
    [ "${top:-0}" -gt 0 ] || e2e_fail "$wm $screen x$scale: $title has no caption ($(xprop -id "$id" _NET_FRAME_EXTENTS))"
  done
  import -window root "$E2E_SHOTS/frames-$wm-${screen%x*}-x$scale.png" 2>/dev/null || true

  # Close and resize, but neither minimise nor maximise (functions, then decorations).
  local hints flags functions decorations
  hints=$(xprop -id "$id" _MOTIF_WM_HINTS | sed -n 's/.*= *//p')
  IFS=', ' read -r flags functions decorations _ <<<"$hints"
  [ $((flags & 3)) -eq 3 ] || e2e_fail "popup hints set no functions and decorations: $hints"
  [ $((functions & 0x22)) -eq $((0x22)) ] || e2e_fail "popup offers no close or resize: $hints"
  [ $((functions & 0x19)) -eq 0 ] || e2e_fail "popup offers minimise or maximise: $hints"
  [ $((decorations & 0x61)) -eq 0 ] || e2e_fail "popup asks for minimise or maximise buttons: $hints"

  # Technical Support opens centred on the main window's frame, as the help window does.
  e2e_activate "$main" || e2e_fail "the main window did not become active"
  e2e_open_menu alt+h || e2e_fail "Alt+H opened no Help menu"
  xdotool key t
  id=$(e2e_wait_window 'Technical Support' 5) || e2e_fail "no Technical Support window"
  e2e_wait_settled "$id" || e2e_fail "Technical Support did not settle"
  read -r mx my mw mh < <(e2e_frame "$main")
  read -r x y w h < <(e2e_frame "$id")
  dx=$(((x - mx) - (mx + mw - x - w))) dy=$(((y - my) - (my + mh - y - h)))
  [ "${dx#-}" -le "$slack" ] && [ "${dy#-}" -le "$slack" ] ||
    e2e_fail "$wm $screen x$scale: Technical Support frame $x,$y ${w}x$h not centred on the main frame $mx,$my ${mw}x$mh"

  # Restored by a double click on its caption, the main window's frame has the page's bounds.
  if [ "$screen" = 1280x1024x24 ] && [ "$scale" = 1 ]; then
    e2e_pointer $((sw / 2)) 9
    xdotool click --repeat 2 --delay 80 1
    e2e_wait_for -t 5 frame_is "$main" "320 182 831 645" ||
      e2e_fail "restored main frame $(e2e_frame "$main"), expected 320 182 831 645"
  fi

  e2e_exit_by_menu "$main"
  e2e_cleanup
  echo "$wm, $screen at scale $scale: ok"
}

run 1280x1024x24 1
run 800x600x24 1
run 1280x1024x24 2
run 1280x1024x24 1 metacity
echo "e2e frames: ok"
