#!/usr/bin/env bash
# Typing into the base-address field with a German keyboard layout: AltGr+Q, AltGr+E and a
# dead acute before e deliver "@€é" (a plain edit field shows it first), and the program's
# field takes none of it; digits and letters still go in and Enter enters them.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
app=$1
typing_host="$(dirname "$app")/e2e_host_typing"
mkdir -p "${E2E_SHOTS:=/tmp/e2e-shots}"

e2e_start_display 1280x1024x24
# Compose sequences are looked up by the locale's character set.
export LC_ALL=C.UTF-8
setxkbmap de || e2e_fail "setxkbmap de failed"
german_keys() { xdotool key ISO_Level3_Shift+q ISO_Level3_Shift+e dead_acute e; }

# What the keys deliver, read from a plain field.
e2e_start_app "$typing_host"
host=$(e2e_wait_window Typing 10) || e2e_fail "the typing host did not show"
read -r tx ty tw th < <(e2e_geometry "$host")
e2e_click $((tx + 20)) $((ty + th / 2))
e2e_wait_for -t 5 e2e_is_active "$host" || e2e_fail "the typing host did not become active"
german_keys
e2e_wait_for -t 5 grep -qx 'text: @€é' "$E2E_TMP/app.log" ||
  e2e_fail "the keys did not deliver @€é: $(tail -n 1 "$E2E_TMP/app.log")"
kill "$E2E_APP_PID"
e2e_wait_gone "$E2E_APP_PID" 5 || e2e_fail "the typing host did not end"

# The program: the help window's Start opens "Base Address", pinned.
e2e_start_app "$app"
e2e_wait_window Setup 20 >/dev/null || e2e_fail "no window captioned Setup"
help=$(e2e_wait_window 'Instructions for Settings utility' 10) || e2e_fail "the help window did not open"
# Clicked where Start is once the help window has its place over the main window.
e2e_wait_settled "$help" || e2e_fail "the help window did not settle"
read -r hx hy hw hh < <(e2e_geometry "$help")
e2e_click $((hx + hw / 2)) $((hy + hh - 8 - 12))
base=$(e2e_wait_window 'Base Address' 5) || e2e_fail "Start did not open the Base Address popup"
read -r bx by bw bh < <(e2e_geometry "$base")

# The bank at (72, 8) turned a quarter left: an ON knob fills column 18, an OFF knob column 33.
switch_is() { # row on|off
  local x=$((bx + 72 + 18)) y=$((by + 8 + $1))
  [ "$2" = off ] && x=$((bx + 72 + 33))
  e2e_pixel_is "$x" "$y" 255 255 255
}

# All of the field's "200" selected, the German keys, Enter: the field still holds 200, so
# the switches do (A9 OFF, A8 ON); "@€é" would have entered 100.
e2e_click $((bx + 16 + 20)) $((by + 48 + 10))
xdotool key ctrl+a
german_keys
xdotool key Return
# Enter is the last key sent: once the field's text is still 200 after it, the switches show
# what the program made of every key before it.
e2e_holds 300 eval 'switch_is 13 off && switch_is 31 on' || e2e_fail "the German keys changed the address"
import -window root "$E2E_SHOTS/typing-german.png" 2>/dev/null || true

# Digits and letters still type: 2a8 and Enter give 2A0 (A9 OFF, A8 ON, A7 OFF, A6 ON, A5 OFF).
xdotool key ctrl+a 2 a 8 Return
entered_2a0() { switch_is 13 off && switch_is 31 on && switch_is 49 off && switch_is 67 on && switch_is 85 off; }
e2e_wait_for -t 5 entered_2a0 || e2e_fail "2a8 typed under the German layout did not enter 2A0"

echo "e2e typing: ok"
