#!/usr/bin/env bash
# The card page driven as a person would, with the real pointer and keyboard, read from the
# screen: the help window and its Start, the four groups' popups on hover, pinning, the
# base-address entry and its switch drawing, the IRQ choice and its jumper, the Settings menu
# with Previous and Next, and Exit with popups open.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
app=$1
mkdir -p "${E2E_SHOTS:=/tmp/e2e-shots}"
shot() { import -window root "$E2E_SHOTS/cardpage-$1.png" 2>/dev/null || true; }
# A circle's box as the page gives it: "Left:Top:Width:Height".
circle() { e2e_circle "$1" | tr ' ' :; }

e2e_start_display 1280x1024x24
e2e_start_app "$app"
main=$(e2e_wait_window Setup 20) || e2e_fail "no window captioned Setup"

# The help window opens by itself; its Start button opens "Base Address", pinned.
help=$(e2e_wait_window 'Instructions for Settings utility' 10) || e2e_fail "the help window did not open by itself"
e2e_wait_settled "$help" || e2e_fail "the help window did not settle"
shot help
read -r hx hy hw hh < <(e2e_geometry "$help")
e2e_click $((hx + hw / 2)) $((hy + hh - 8 - 12))
e2e_wait_hidden 'Instructions for Settings utility' 5 || e2e_fail "Start did not hide the help window"
base=$(e2e_wait_window 'Base Address' 5) || e2e_fail "Start did not open the Base Address popup"
e2e_pointer 5 1000
e2e_stays_open 'Base Address' || e2e_fail "the Start popup was not pinned"

# Where the photograph stands: scan down the screen's middle, then along a row of it.
read -r mx my mw mh < <(e2e_geometry "$main")
column=$((mx + mw / 2))
offset=$(e2e_first_not_white "$column" $((my + 80)) 1 $((mh - 80)))
[ -n "$offset" ] || e2e_fail "no photograph below the header"
top=$((my + 80 + offset))
offset=$(e2e_first_not_white "$mx" $((top + 110)) $((column - mx)) 1)
[ -n "$offset" ] || e2e_fail "no left edge of the photograph"
left=$((mx + offset))
expected_left=$(( mx + (mw - 600) / 2 ))
[ $((left - expected_left)) -le 2 ] && [ $((expected_left - left)) -le 2 ] ||
  e2e_fail "photograph not centred: left edge at $left, expected about $expected_left"


# Typing 2a8 and Enter in the pinned base-address popup gives 2A0: A6 and A8 ON.
read -r bx by bw bh < <(e2e_geometry "$base")
e2e_click $((bx + 16 + 20)) $((by + 48 + 10))
xdotool key ctrl+a
xdotool type --delay 60 2a8
xdotool key Return
# The bank at (72, 8) turned a quarter left: an ON knob fills column 18, an OFF knob column 33;
# A5 to A9 lie at rows 85, 67, 49, 31 and 13.
shows_2a0() {
  local on_x=$((bx + 72 + 18)) off_x=$((bx + 72 + 33)) row
  for row in 85 49 13; do e2e_pixel_is "$off_x" $((by + 8 + row)) 255 255 255 || return 1; done
  for row in 67 31; do e2e_pixel_is "$on_x" $((by + 8 + row)) 255 255 255 || return 1; done
}
e2e_wait_for -t 5 shows_2a0 || true
shot base-2a0
check_switch() { # line row on
  local on_x=$((bx + 72 + 18)) off_x=$((bx + 72 + 33)) y=$((by + 8 + $2))
  if [ "$3" = on ]; then
    e2e_pixel_is "$on_x" "$y" 255 255 255 || e2e_fail "$1 is not ON"
    e2e_pixel_is "$off_x" "$y" 128 128 128 || e2e_fail "$1 shows a knob at OFF too"
  else
    e2e_pixel_is "$off_x" "$y" 255 255 255 || e2e_fail "$1 is not OFF"
    e2e_pixel_is "$on_x" "$y" 128 128 128 || e2e_fail "$1 shows a knob at ON too"
  fi
}
check_switch A5 85 off
check_switch A6 67 on
check_switch A7 49 off
check_switch A8 31 on
check_switch A9 13 off
# Done closes it.
e2e_click $((bx + bw - 64 + 29)) $((by + bh - 44 + 12))
e2e_wait_hidden 'Base Address' 5 || e2e_fail "Done did not close the Base Address popup"

# Hovering each group opens its popup; leaving for the empty page closes it.
hover() { # title circle-left circle-top circle-width circle-height
  e2e_pointer $((left + $2 + $4 / 2)) $((top + $3 + $5 / 2)) || e2e_fail "the pointer did not reach the $1 circle"
  e2e_wait_window "$1" 5 >/dev/null || e2e_fail "hovering did not open $1"
}
away() { e2e_pointer 5 1000 || e2e_fail "the pointer did not reach the screen's corner"; }
for group in "Base Address:$(circle Base)" "IRQ Level:$(circle IRQB)" "Buffer Enabling:$(circle Buffer)" \
  "Interrupt Enabling:$(circle IEnableD)"; do
  IFS=: read -r title cl ct cw ch <<<"$group"
  hover "$title" "$cl" "$ct" "$cw" "$ch"
  away
  e2e_wait_hidden "$title" 5 || e2e_fail "leaving did not close $title"
done

# Sliding from the circle into its popup, across the gap between them, keeps the popup;
# leaving the popup closes it. The pointer moves as a hand does: 4 px every 12 ms.
for group in "IRQ Level:$(circle IRQA)" "Buffer Enabling:$(circle Buffer)"; do
  IFS=: read -r title cl ct cw ch <<<"$group"
  hover "$title" "$cl" "$ct" "$cw" "$ch"
  popup=$(e2e_wait_window "$title" 2)
  read -r px py pw ph < <(e2e_geometry "$popup")
  # To the corner of the popup's client area nearest the circle.
  cx=$((left + cl + cw / 2)) cy=$((top + ct + ch / 2))
  tx=$((cx < px + 10 ? px + 10 : cx > px + pw - 10 ? px + pw - 10 : cx))
  ty=$((cy < py + 10 ? py + 10 : cy > py + ph - 10 ? py + ph - 10 : cy))
  e2e_slide "$cx" "$cy" "$tx" "$ty"
  e2e_stays_open "$title" || e2e_fail "sliding into the popup closed $title"
  away
  e2e_wait_hidden "$title" 5 || e2e_fail "leaving the popup did not close $title"
done

# The memo's context menu reaches past the popup's edge; the pointer on its entries out there is
# still on the popup, which stays open; off the menu, it closes.
IFS=: read -r cl ct cw ch <<<"$(circle IRQA)"
hover "IRQ Level" "$cl" "$ct" "$cw" "$ch"
popup=$(e2e_wait_window "IRQ Level" 2)
read -r px py pw ph < <(e2e_geometry "$popup")
e2e_pointer $((px + pw - 30)) $((py + 150))
# What the screen shows just past the popup's edge, where the menu will reach.
past_edge() { import -window root -crop 100x40+$((px + pw + 2))+$((py + 160)) +repage rgb:- | md5sum; }
before=$(past_edge)
xdotool click 3
for _ in $(seq 1 50); do [ "$(past_edge)" != "$before" ] && break; sleep 0.1; done
[ "$(past_edge)" != "$before" ] || e2e_fail "the memo's menu did not open past the popup's edge"
for ((d = 0; d <= 90; d += 6)); do xdotool mousemove $((px + pw - 20 + d)) $((py + 182)); sleep 0.02; done
e2e_stays_open "IRQ Level" || e2e_fail "the pointer on the memo's menu past the popup's edge closed it"
shot irq-context-menu
xdotool mousemove $((px + pw + 60)) $((py + ph + 80))
e2e_wait_hidden "IRQ Level" 5 || e2e_fail "the pointer off the menu and the popup left it open"
xdotool key Escape
away

# Clicking the circle pins its popup; choosing IRQ5 closes the jumper at left 174.
IFS=: read -r cl ct cw ch <<<"$(circle IRQA)"
hover "IRQ Level" "$cl" "$ct" "$cw" "$ch"
xdotool click 1
away
e2e_stays_open 'IRQ Level' || e2e_fail "clicking the circle did not pin the popup"
irq=$(e2e_wait_window 'IRQ Level' 1) || e2e_fail "the IRQ Level popup went away"
read -r ix iy iw ih < <(e2e_geometry "$irq")
e2e_click $((ix + 20 + 40)) $((iy + 21 + 10))
for _ in 1 2 3 4; do xdotool key Down; sleep 0.1; done
e2e_wait_for -t 5 e2e_pixel_is $((ix + 174 + 8)) $((iy + 60 + 21)) 128 0 0 || true
shot irq5
e2e_pixel_is $((ix + 174 + 8)) $((iy + 60 + 21)) 128 0 0 || e2e_fail "IRQ5's jumper is not closed"
e2e_pixel_is $((ix + 208 + 8)) $((iy + 60 + 21)) 128 128 128 || e2e_fail "IRQ7's jumper is not open"
e2e_pixel_is $((ix + 157 + 8)) $((iy + 60 + 21)) 128 128 128 || e2e_fail "IRQ4's jumper is not open"
irq=$(e2e_wait_window 'IRQ Level' 1) || e2e_fail "the IRQ Level popup went away"
read -r ix iy iw ih < <(e2e_geometry "$irq")
e2e_click $((ix + iw - 64 + 29)) $((iy + ih - 44 + 12))
e2e_wait_hidden 'IRQ Level' 5 || e2e_fail "Done did not close the IRQ Level popup"

# The Settings menu opens a group pinned; Next and Previous walk the entries and wrap.
e2e_activate "$main" || e2e_fail "the main window did not become active"
e2e_open_menu alt+s || e2e_fail "Alt+S opened no Settings menu"
shot settings-menu
xdotool key b
buffer=$(e2e_wait_window 'Buffer Enabling' 5) || e2e_fail "the menu entry did not open Buffer Enabling"
next() { # window
  local gx gy gw gh
  read -r gx gy gw gh < <(e2e_geometry "$1")
  e2e_click $((gx + (gw - 58) / 2 + 29)) $((gy + gh - 44 + 12))
}
previous() {
  local gx gy gw gh
  read -r gx gy gw gh < <(e2e_geometry "$1")
  e2e_click $((gx + 6 + 29)) $((gy + gh - 44 + 12))
}
next "$buffer"
ienable=$(e2e_wait_window 'Interrupt Enabling' 5) || e2e_fail "Next did not open Interrupt Enabling"
e2e_wait_hidden 'Buffer Enabling' 5 || e2e_fail "Next did not close Buffer Enabling"
next "$ienable"
base=$(e2e_wait_window 'Base Address' 5) || e2e_fail "Next on the last entry did not wrap to Base Address"
previous "$base"
ienable=$(e2e_wait_window 'Interrupt Enabling' 5) || e2e_fail "Previous on the first entry did not wrap"
previous "$ienable"
e2e_wait_window 'Buffer Enabling' 5 >/dev/null || e2e_fail "Previous did not open Buffer Enabling"
shot popups-open

# Exit with a popup open ends the program with exit code 0.
e2e_exit_by_menu "$main"
echo "e2e cardpage: ok"
