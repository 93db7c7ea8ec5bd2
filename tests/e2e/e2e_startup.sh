#!/usr/bin/env bash
# Start-up as a person sees it: the maximised "Setup" window with the card photograph centred
# on it, the "&File" and "&Help" menus, and "&Exit" ending the program with exit code 0.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
app=$1
mkdir -p "${E2E_SHOTS:=/tmp/e2e-shots}"

e2e_start_display 1280x1024x24
e2e_start_app "$app"

win=$(e2e_wait_window Setup 20) || e2e_fail "no window captioned Setup"
sleep 1
read -r x y w h < <(e2e_geometry "$win")
# Maximised: the window spans the screen's width.
[ "$w" -ge 1200 ] || e2e_fail "window not maximised: ${w}x${h} at $x,$y"

# The help window opens by itself, centred over the main window.
e2e_wait_window 'Instructions for Settings utility' 10 >/dev/null || e2e_fail "no help window"
sleep 0.5

# The photograph is centred on the window, its 600 pixels reaching out on both sides of the
# help window, with the white form left and right of it.
cx=$((x + w / 2))
cy=$((y + h / 2))
read -r r g b < <(e2e_pixel $((cx - 270)) "$cy")
[ "$r$g$b" != "255255255" ] || e2e_fail "no photograph left of the help window"
read -r r g b < <(e2e_pixel $((cx + 270)) "$cy")
[ "$r$g$b" != "255255255" ] || e2e_fail "no photograph right of the help window"
read -r r g b < <(e2e_pixel $((cx - 320)) "$cy")
[ "$r $g $b" = "255 255 255" ] || e2e_fail "left of the photograph is not the white form: $r $g $b"
read -r r g b < <(e2e_pixel $((cx + 320)) "$cy")
[ "$r $g $b" = "255 255 255" ] || e2e_fail "right of the photograph is not the white form: $r $g $b"
# The photograph's left edge sits 300 pixels left of the centre (it is 600 wide).
read -r r g b < <(e2e_pixel $((cx - 296)) "$cy")
[ "$r$g$b" != "255255255" ] || e2e_fail "photograph narrower than 600 pixels"
read -r r g b < <(e2e_pixel $((cx - 304)) "$cy")
[ "$r $g $b" = "255 255 255" ] || e2e_fail "photograph not centred (white expected at its left)"

# The Help menu opens with Alt+H and closes with Escape.
before=$(xdotool search --onlyvisible --name '.*' 2>/dev/null | wc -l)
xdotool windowactivate --sync "$win" 2>/dev/null || true
xdotool key --clearmodifiers alt+h
sleep 0.7
after=$(xdotool search --onlyvisible --name '.*' 2>/dev/null | wc -l)
import -window root "$E2E_SHOTS/startup-help-menu.png" 2>/dev/null || true
[ "$after" -gt "$before" ] || e2e_fail "Alt+H opened no menu"
xdotool key Escape
sleep 0.3

# File, Exit ends the program with exit code 0.
e2e_exit_by_menu "$win"
echo "e2e startup: ok"
