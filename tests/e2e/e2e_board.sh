#!/usr/bin/env bash
# The board view driven by a real pointer and keyboard: a two-group test page (one "&Alpha"
# circle, two "&Beta" circles) in a host program. Hovering lights a whole group and opens its
# popup; leaving closes it unless the pointer went into the popup or a click pinned it; the
# "&Settings" menu opens and closes popups; Next walks to the other group.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
app=$1
host="$(dirname "$app")/e2e_host_board"
page="$(cd "$(dirname "$0")/../board/data" && pwd)/twogroups.page.xml"
[ -x "$host" ] || e2e_fail "no host program at $host"
mkdir -p "${E2E_SHOTS:=/tmp/e2e-shots}"

visible() { e2e_visible "$1"; }
wait_hidden() { e2e_wait_hidden "$1" 5; }
pixel() { e2e_pixel "$1" "$2"; }
point() { e2e_pointer "$1" "$2"; }
stays_open() { e2e_stays_open "$1"; }
# Sends the menu's key to the host's Settings menu.
settings() {
  e2e_activate "$win" || e2e_fail "the host's window did not become active"
  e2e_open_menu alt+s || e2e_fail "Alt+S opened no Settings menu"
  xdotool key "$1"
}

e2e_start_display 1280x1024x24
e2e_start_app "$host" "$page"
win=$(e2e_wait_window "Board test" 20) || e2e_fail "no window captioned Board test"
e2e_wait_for -t 5 grep -q '^spot ' "$E2E_TMP/app.log" || e2e_fail "the host printed no spot"
read -r _ _ ax ay < <(grep '^circle Alpha ' "$E2E_TMP/app.log") || e2e_fail "host printed no circles"
read -r _ _ b1x b1y < <(grep '^circle Beta1 ' "$E2E_TMP/app.log")
read -r _ _ b2x b2y < <(grep '^circle Beta2 ' "$E2E_TMP/app.log")
read -r _ sx sy < <(grep '^spot ' "$E2E_TMP/app.log")
point "$sx" "$sy"

# A point on each ring where it is strongest (87.5 % of the radius right of the centre).
alpha_idle=$(pixel $((ax + 28)) "$ay")
beta2_idle=$(pixel $((b2x + 28)) "$b2y")
[ "$beta2_idle" != "$(pixel $((b2x + 28 + 10)) "$b2y")" ] || e2e_fail "no ring drawn on the board"

# 1. Hovering one Beta circle lights both and opens the one Beta popup; Alpha stays dark.
point "$b1x" "$b1y"
e2e_wait_window Beta 5 >/dev/null || e2e_fail "hovering Beta1 opened no Beta popup"
[ "$(xdotool search --onlyvisible --name '^Beta$' | wc -l)" -eq 1 ] || e2e_fail "more than one Beta popup"
e2e_wait_pixel_not $((b2x + 28)) "$b2y" "$beta2_idle" || e2e_fail "the other Beta circle did not light up"
[ "$(pixel $((ax + 28)) "$ay")" = "$alpha_idle" ] || e2e_fail "Alpha lit up with Beta"
import -window root "$E2E_SHOTS/board-beta-hover.png" 2>/dev/null || true

# 2. Leaving the circle for the bare board closes the popup and darkens the group.
point "$sx" "$sy"
wait_hidden Beta || e2e_fail "leaving Beta1 did not close its popup"
e2e_wait_pixel $((b2x + 28)) "$b2y" "$beta2_idle" || e2e_fail "Beta2 stayed lit after the popup closed"

# 3. From the other circle straight into the popup: it stays; out of the popup: it closes.
point "$b2x" "$b2y"
popup=$(e2e_wait_window Beta 5) || e2e_fail "hovering Beta2 opened no popup"
read -r px py pw ph < <(e2e_geometry "$popup")
point $((px + pw / 2)) $((py + ph / 2))
stays_open Beta || e2e_fail "moving into the popup closed it"
point "$sx" "$sy"
wait_hidden Beta || e2e_fail "moving out of the popup left it open"

# 4. A click pins Alpha's popup: it survives leaving the circle and a trip through the popup,
#    and its Done button closes it.
point "$ax" "$ay"
alpha=$(e2e_wait_window Alpha 5) || e2e_fail "hovering Alpha opened no popup"
xdotool click 1
point "$sx" "$sy"
stays_open Alpha || e2e_fail "a pinned popup closed when the pointer left its circle"
read -r px py pw ph < <(e2e_geometry "$alpha")
point $((px + pw / 2)) $((py + ph / 2))
point "$sx" "$sy"
stays_open Alpha || e2e_fail "a pinned popup closed when the pointer left it"
point $((px + pw - 35)) $((py + ph - 32))
xdotool click 1
wait_hidden Alpha || e2e_fail "Done did not close the popup"

# 5. The Settings menu: the Beta entry opens its popup pinned; chosen again, it closes it.
settings b
e2e_wait_window Beta 5 >/dev/null || e2e_fail "the Beta entry opened no popup"
point "$b1x" "$b1y"
point "$sx" "$sy"
stays_open Beta || e2e_fail "a popup opened from the menu was not pinned"
settings b
wait_hidden Beta || e2e_fail "the checked Beta entry did not close its popup"

# 6. Next in Alpha's popup closes it and opens Beta's, pinned.
settings a
alpha=$(e2e_wait_window Alpha 5) || e2e_fail "the Alpha entry opened no popup"
read -r px py pw ph < <(e2e_geometry "$alpha")
point $((px + (pw - 58) / 2 + 29)) $((py + ph - 32))
xdotool click 1
wait_hidden Alpha || e2e_fail "Next did not close Alpha's popup"
e2e_wait_window Beta 5 >/dev/null || e2e_fail "Next did not open Beta's popup"
import -window root "$E2E_SHOTS/board-next.png" 2>/dev/null || true

# Closing the window ends the host cleanly.
e2e_activate "$win" || e2e_fail "the host's window did not become active"
xdotool key --clearmodifiers alt+F4
e2e_wait_gone "$E2E_APP_PID" 15 || e2e_fail "closing the window did not end the host"
status=0
wait "$E2E_APP_PID" || status=$?
[ "$status" -eq 0 ] || e2e_fail "the host ended with exit code $status"
echo "e2e board: ok"
