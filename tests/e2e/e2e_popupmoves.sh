#!/usr/bin/env bash
# Popups in the user's hands, under openbox: a popup entered from its circle (closing on leave)
# stays open while its caption is dragged 60 px and while it is resized by its corner; the
# pointer going from a circle onto the popup's frame, which covers the circle's top rows, and
# back onto the circle opens the popup again and a click pins it; at 800x600 the Base Address
# popup stands clear of its circle, so a click on the circle pins it.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
app=$1
mkdir -p "${E2E_SHOTS:=/tmp/e2e-shots}"
shot() { import -window root "$E2E_SHOTS/popupmoves-$1.png" 2>/dev/null || true; }

# Moves the pointer as a hand does, 4 px every 12 ms, with the button held when asked.
slide() { # from-x from-y to-x to-y
  local dx=$(($3 - $1)) dy=$(($4 - $2)) steps i moves=()
  steps=$(awk -v dx="$dx" -v dy="$dy" 'BEGIN { n = int((sqrt(dx * dx + dy * dy) + 3) / 4); print (n < 1 ? 1 : n) }')
  for ((i = 1; i <= steps; i++)); do
    moves+=(mousemove $(($1 + dx * i / steps)) $(($2 + dy * i / steps)) sleep 0.012)
  done
  xdotool "${moves[@]}"
}
drag() { # from-x from-y to-x to-y
  xdotool mousemove --sync "$1" "$2"
  sleep 0.15
  xdotool mousedown 1
  slide "$@"
  sleep 0.15
  xdotool mouseup 1
}
visible() { [ -n "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)" ]; }
# Stays visible for the next 0.6 s.
stays() { for _ in 1 2 3 4 5 6; do visible "$1" || return 1; sleep 0.1; done; }

# Starts the program, takes the help window away with Start and closes the Start popup; sets
# main, left and top (the photograph's corner on the screen).
start() { # screen
  e2e_start_display "$1"
  e2e_start_app "$app"
  main=$(e2e_wait_window Setup 20) || e2e_fail "no window captioned Setup"
  local help hx hy hw hh bx by bw bh mx my mw mh offset
  help=$(e2e_wait_window 'Instructions for Settings utility' 10) || e2e_fail "no help window"
  sleep 0.3
  read -r hx hy hw hh < <(e2e_geometry "$help")
  e2e_click $((hx + hw / 2)) $((hy + hh - 20))
  base=$(e2e_wait_window 'Base Address' 5) || e2e_fail "Start opened no Base Address popup"
  read -r bx by bw bh < <(e2e_geometry "$base")
  e2e_click $((bx + bw - 64 + 29)) $((by + bh - 44 + 12))
  e2e_wait_hidden 'Base Address' 5 || e2e_fail "Done did not close Base Address"
  local sh=${1#*x}
  xdotool mousemove 5 $((${sh%x*} - 30))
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
cx=$((left + 357 + 12)) cy=$((top + 156 + 8))
xdotool mousemove --sync "$cx" "$cy"
irq=$(e2e_wait_window 'IRQ Level' 5) || e2e_fail "hovering opened no IRQ Level popup"
read -r x y w h < <(e2e_frame "$irq")
slide "$cx" "$cy" $((x + w / 2)) $((y + 40))
stays 'IRQ Level' || e2e_fail "sliding into the popup closed it"

# Its caption dragged 60 px up: still open, and moved.
drag $((x + w / 2)) $((y + 8)) $((x + w / 2)) $((y + 8 - 60))
stays 'IRQ Level' || e2e_fail "dragging the caption closed the popup"
read -r x2 y2 _ _ < <(e2e_frame "$irq")
[ "$x2,$y2" = "$x,$((y - 60))" ] || e2e_fail "dragged from $x,$y to $x2,$y2, expected $x,$((y - 60))"
shot dragged
# Resized by its bottom-right corner: still open, and larger.
read -r x y w h < <(e2e_frame "$irq")
drag $((x + w - 2)) $((y + h - 2)) $((x + w - 2 + 40)) $((y + h - 2 + 30))
stays 'IRQ Level' || e2e_fail "resizing by the corner closed the popup"
read -r _ _ w2 h2 < <(e2e_frame "$irq")
[ "$w2" -gt "$w" ] && [ "$h2" -gt "$h" ] || e2e_fail "resizing left the frame at ${w2}x$h2 (was ${w}x$h)"
shot resized
# Still closing on leave: the pointer away, it closes.
slide $((x + w + 38)) $((y + h + 28)) $((x + w + 38)) $((y + h + 28 + 60))
xdotool mousemove 5 990
e2e_wait_hidden 'IRQ Level' 5 || e2e_fail "leaving the moved popup left it open"
fi

if step frame; then
# 2. The Base Address popup's frame covers the top rows of its circle: from the circle onto
#    the frame and back onto the circle, the popup opens again and a click pins it.
bx=$((left + 546 + 8))
xdotool mousemove --sync "$bx" $((top + 5 + 20))
base=$(e2e_wait_window 'Base Address' 5) || e2e_fail "hovering opened no Base Address popup"
read -r x y w h < <(e2e_frame "$base")
frame_bottom=$((y + h - 1))
[ "$frame_bottom" -ge $((top + 5)) ] && [ "$frame_bottom" -lt $((top + 5 + 20)) ] ||
  e2e_fail "the Base Address frame (bottom row $frame_bottom) does not cover the circle's top (rows $((top + 5)) on)"
slide "$bx" $((top + 5 + 20)) "$bx" $((frame_bottom - 1))
sleep 0.3
slide "$bx" $((frame_bottom - 1)) "$bx" $((frame_bottom + 5))
sleep 0.5
stays 'Base Address' || e2e_fail "back on the circle from the frame, the popup stayed closed"
xdotool click 1
sleep 0.3
xdotool mousemove 5 990
sleep 0.6
stays 'Base Address' || e2e_fail "a click on the circle after the frame did not pin the popup"
shot frame-to-circle
fi
if step drag || step frame; then
e2e_exit_by_menu "$main"
e2e_cleanup
fi

if step small; then
# 3. At 800x600 the Base Address popup stands clear of its circle: a click there pins it.
start 800x600x24
bx=$((left + 546 + 8)) by=$((top + 5 + 11))
xdotool mousemove --sync "$bx" "$by"
base=$(e2e_wait_window 'Base Address' 5) || e2e_fail "800x600: hovering opened no Base Address popup"
sleep 0.3
shot 800-hover
xdotool click 1
sleep 0.3
xdotool mousemove 5 570
sleep 0.6
stays 'Base Address' || e2e_fail "800x600: a click on the Base circle did not pin its popup"
read -r x y w h < <(e2e_frame "$base")
[ "$y" -gt "$by" ] || [ $((y + h)) -le $((top + 5)) ] ||
  e2e_fail "800x600: the popup's frame $x,$y ${w}x$h covers the circle at $bx,$by"
e2e_exit_by_menu "$main"
fi
echo "e2e popup moves: ok"
