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
wide() { read -r _ _ w _ < <(e2e_geometry "$win") && [ "$w" -ge 1200 ]; }
# Maximised: the window spans the screen's width.
e2e_wait_for -t 5 wide || e2e_fail "window not maximised: $(e2e_geometry "$win")"
read -r x y w h < <(e2e_geometry "$win")

# The help window opens by itself, centred over the main window.
e2e_wait_window 'Instructions for Settings utility' 10 >/dev/null || e2e_fail "no help window"
# The photograph shows on both sides of it once the page has painted.
cx=$((x + w / 2))
cy=$((y + h / 2))
e2e_wait_pixel_not $((cx + 270)) "$cy" "255 255 255" || e2e_fail "no photograph right of the help window"

# The photograph is centred on the window, its 600 pixels reaching out on both sides of the
# help window, with the white form left and right of it.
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
! e2e_menu_shown || e2e_fail "a menu is open before Alt+H"
e2e_activate "$win" || e2e_fail "the main window did not become active"
e2e_open_menu alt+h || e2e_fail "Alt+H opened no menu"
import -window root "$E2E_SHOTS/startup-help-menu.png" 2>/dev/null || true
xdotool key Escape
e2e_wait_for -t 5 e2e_menu_closed || e2e_fail "Escape did not close the menu"

# File, Exit ends the program with exit code 0.
e2e_exit_by_menu "$win"
echo "e2e startup: ok"
