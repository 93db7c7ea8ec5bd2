#!/usr/bin/env bash
# Popups in the user's hands, under openbox: a popup entered from its circle (closing on leave)
# stays open while its caption is dragged 60 px and while it is resized by its corner; the
# pointer going from a circle onto its own popup's frame, which covers the circle's top rows
# (Interrupt Enabling's bottom edge over the first circles of its group), and back onto the
# circle opens the popup again and a click pins it; at 800x600 the Base Address popup stands
# clear of its circle, so a click on the circle pins it.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
app=$1
mkdir -p "${E2E_SHOTS:=/tmp/e2e-shots}"
shot() { import -window root "$E2E_SHOTS/popupmoves-$1.png" 2>/dev/null || true; }

# Presses, slides as a hand does with the button held, and releases.
drag() { # from-x from-y to-x to-y
  e2e_pointer "$1" "$2" || e2e_fail "the pointer did not reach $1,$2"
  sleep 0.15
  xdotool mousedown 1
  e2e_slide "$@"
  sleep 0.15
  xdotool mouseup 1
}
closed() { ! e2e_visible "$1"; }
park() { e2e_pointer 5 "$1" || e2e_fail "the pointer did not reach the screen's left edge"; }

# Starts the program, takes the help window away with Start and closes the Start popup; sets
# main, left and top (the photograph's corner on the screen).
start() { # screen
  e2e_start_display "$1"
  e2e_start_app "$app"
  main=$(e2e_wait_window Setup 20) || e2e_fail "no window captioned Setup"
  local help hx hy hw hh bx by bw bh mx my mw mh offset
  help=$(e2e_wait_window 'Instructions for Settings utility' 10) || e2e_fail "no help window"
  e2e_wait_settled "$help" || e2e_fail "the help window did not settle"
  read -r hx hy hw hh < <(e2e_geometry "$help")
  e2e_click $((hx + hw / 2)) $((hy + hh - 20))
  base=$(e2e_wait_window 'Base Address' 5) || e2e_fail "Start opened no Base Address popup"
  read -r bx by bw bh < <(e2e_geometry "$base")
  e2e_click $((bx + bw - 64 + 29)) $((by + bh - 44 + 12))
  e2e_wait_hidden 'Base Address' 5 || e2e_fail "Done did not close Base Address"
  local sh=${1#*x}
  park $((${sh%x*} - 30))
  read -r mx my mw mh < <(e2e_geometry "$main")
  offset=$(e2e_first_not_white $((mx + mw / 2)) $((my + 80)) 1 $((mh - 80)))
  [ -n "$offset" ] || e2e_fail "no photograph below the header"
  top=$((my + 80 + offset))
  left=$((mx + (mw - 600) / 2))
}

# E2E_STEPS picks some of the steps (drag, frame, small), to see each fail on its own.
steps=" ${E2E_STEPS:-drag frame small} "
step() { [[ $steps == *" $1 "* ]]; }

if step drag || step frame; then
start 1280x1024x24
fi

if step drag; then
# 1. IRQ Level entered from its circle, then the pointer slides into it: it closes on leave.
read -r cl ct cw ch < <(e2e_circle IRQA)
cx=$((left + cl + cw / 2)) cy=$((top + ct + ch / 2))
e2e_pointer "$cx" "$cy" || e2e_fail "the pointer did not reach the IRQA circle"
irq=$(e2e_wait_window 'IRQ Level' 5) || e2e_fail "hovering opened no IRQ Level popup"
read -r x y w h < <(e2e_frame "$irq")
e2e_slide "$cx" "$cy" $((x + w / 2)) $((y + 40))
e2e_stays_open 'IRQ Level' || e2e_fail "sliding into the popup closed it"

# Its caption dragged 60 px up: still open, and moved.
drag $((x + w / 2)) $((y + 8)) $((x + w / 2)) $((y + 8 - 60))
e2e_stays_open 'IRQ Level' || e2e_fail "dragging the caption closed the popup"
read -r x2 y2 _ _ < <(e2e_frame "$irq")
[ "$x2,$y2" = "$x,$((y - 60))" ] || e2e_fail "dragged from $x,$y to $x2,$y2, expected $x,$((y - 60))"
shot dragged
# Resized by its bottom-right corner: still open, and larger.
read -r x y w h < <(e2e_frame "$irq")
drag $((x + w - 2)) $((y + h - 2)) $((x + w - 2 + 40)) $((y + h - 2 + 30))
e2e_stays_open 'IRQ Level' || e2e_fail "resizing by the corner closed the popup"
read -r _ _ w2 h2 < <(e2e_frame "$irq")
[ "$w2" -gt "$w" ] && [ "$h2" -gt "$h" ] || e2e_fail "resizing left the frame at ${w2}x$h2 (was ${w}x$h)"
shot resized
# Still closing on leave: the pointer away, it closes.
e2e_slide $((x + w + 38)) $((y + h + 28)) $((x + w + 38)) $((y + h + 28 + 60))
park 990
e2e_wait_hidden 'IRQ Level' 5 || e2e_fail "leaving the moved popup left it open"
fi

if step frame; then
# 2. The Interrupt Enabling popup's frame covers the top rows of circles of its own group: from
#    such a circle onto the frame and back onto the circle's visible part, the popup opens
#    again and a click pins it.
read -r cl ct cw ch < <(e2e_circle IEnableA)
px=$((left + cl + cw / 2)) py=$((top + ct + ch - 2))
e2e_pointer "$px" "$py" || e2e_fail "the pointer did not reach IEnableA"
ienable=$(e2e_wait_window 'Interrupt Enabling' 5) || e2e_fail "hovering opened no Interrupt Enabling popup"
e2e_wait_settled "$ienable" || e2e_fail "the Interrupt Enabling popup did not settle"
read -r fx fy fw fh < <(e2e_frame "$ienable")
read -r _ uy _ uh < <(e2e_geometry "$ienable")
frame_bottom=$((fy + fh - 1)) client_bottom=$((uy + uh - 1))
# The group's circle whose top rows lie under the frame's bottom edge, with rows to spare below.
circle=""
for name in IEnableA IEnableB IEnableC IEnableD IEnableE IEnableF; do
  read -r cl ct cw ch < <(e2e_circle "$name")
  cx=$((left + cl + cw / 2))
  if [ "$cx" -gt "$fx" ] && [ "$cx" -lt $((fx + fw - 1)) ] &&
    [ "$frame_bottom" -ge $((top + ct)) ] && [ "$frame_bottom" -lt $((top + ct + ch - 2)) ]; then
    circle=$name
    break
  fi
done
[ -n "$circle" ] || e2e_fail "the Interrupt Enabling frame (bottom row $frame_bottom) covers no circle of its group"
on_circle=$((frame_bottom + (top + ct + ch - 1 - frame_bottom + 1) / 2))
on_frame=$((client_bottom + (frame_bottom - client_bottom + 1) / 2))
[ "$on_frame" -gt "$client_bottom" ] || e2e_fail "the popup has no bottom frame (client to row $client_bottom)"
echo "frame: $circle rows $((top + ct))-$((top + ct + ch - 1)), frame bottom $frame_bottom, client bottom $client_bottom"
# Onto the circle's visible part, up onto the frame and back down, as a hand moves.
e2e_slide "$px" "$py" "$cx" "$on_circle"
e2e_wait_for -t 2 e2e_visible 'Interrupt Enabling' || e2e_fail "the popup closed on its own circle"
e2e_slide "$cx" "$on_circle" "$cx" "$on_frame"
# On the frame for as long as a popup due to close takes.
e2e_wait_for -t "$(awk -v ms=$((E2E_LEAVE_GRACE_MS + 300)) 'BEGIN { print ms / 1000 }')" \
  closed "Interrupt Enabling" && echo "closed on the frame" || echo "open on the frame"
e2e_slide "$cx" "$on_frame" "$cx" "$on_circle"
e2e_wait_for -t 2 e2e_visible "Interrupt Enabling" || e2e_fail "back on $circle from the frame, the popup did not open"
e2e_stays_open "Interrupt Enabling" ||
  e2e_fail "back on $circle from the frame, the popup stayed closed"
xdotool click 1
park 990
e2e_stays_open 'Interrupt Enabling' || e2e_fail "a click on $circle after the frame did not pin the popup"
shot frame-to-circle
fi
if step drag || step frame; then
e2e_exit_by_menu "$main"
e2e_cleanup
fi

if step small; then
# 3. At 800x600 the Base Address popup stands clear of its circle: a click there pins it.
start 800x600x24
read -r cl ct cw ch < <(e2e_circle Base)
bx=$((left + cl + cw / 2)) by=$((top + ct + ch / 2))
e2e_pointer "$bx" "$by" || e2e_fail "800x600: the pointer did not reach the Base circle"
base=$(e2e_wait_window 'Base Address' 5) || e2e_fail "800x600: hovering opened no Base Address popup"
e2e_wait_settled "$base" || e2e_fail "800x600: the Base Address popup did not settle"
shot 800-hover
xdotool click 1
park 570
e2e_stays_open 'Base Address' || e2e_fail "800x600: a click on the Base circle did not pin its popup"
read -r x y w h < <(e2e_frame "$base")
[ "$y" -gt "$by" ] || [ $((y + h)) -le $((top + ct)) ] ||
  e2e_fail "800x600: the popup's frame $x,$y ${w}x$h covers the circle at $bx,$by"
e2e_exit_by_menu "$main"
fi
echo "e2e popup moves: ok"
