#!/usr/bin/env bash
# The card page as a screen reader reads it over AT-SPI: the ten circles by name, the DIP
# switch drawing's state, a circle's Press opening its popup pinned (and the circle announcing
# it), and the drawing announcing its new state after an address is entered. A private session bus and accessibility bus are
# started for the run and stopped with it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
app=$1
probe() { /usr/bin/python3 "$here/atspi_probe.py" kpx360-setup "$@"; }

e2e_start_display 1280x1024x24

# A session bus of our own, and the accessibility bus launcher on it.
exec {busfd}>"$E2E_TMP/bus"
dbus-daemon --session --nofork --print-address="$busfd" >"$E2E_TMP/dbus.log" 2>&1 &
E2E_PIDS+=("$!")
exec {busfd}>&-
e2e_wait_for -t 5 test -s "$E2E_TMP/bus" || true
[ -s "$E2E_TMP/bus" ] || e2e_fail "the session bus did not start"
export DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$E2E_TMP/bus")
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$E2E_TMP/atspi.log" 2>&1 &
launcher=$!
E2E_PIDS+=("$launcher")
for _ in $(seq 1 50); do
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null 2>&1 && break
  sleep 0.1
done
# The launcher's accessibility bus and its registry: stopped before the launcher.
for child in $(pgrep -P "$launcher" || true); do
  E2E_PIDS+=("$child")
  for grandchild in $(pgrep -P "$child" || true); do E2E_PIDS+=("$grandchild"); done
done

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 e2e_start_app "$app"
e2e_wait_window Setup 20 >/dev/null || e2e_fail "no window captioned Setup"
e2e_wait_window 'Instructions for Settings utility' 10 >/dev/null || e2e_fail "no help window"

# The ten circles, four groups.
buttons=$(probe buttons) || e2e_fail "could not read the buttons: $buttons"
for expect in "Base Address:1" "IRQ Level:2" "Buffer Enabling:1" "Interrupt Enabling:6"; do
  name=${expect%:*}
  count=$(grep -cx "$name" <<<"$buttons" || true)
  [ "$count" = "${expect#*:}" ] || e2e_fail "$count buttons named '$name', expected ${expect#*:}: $buttons"
done

dip=$(probe describe "DIP switches")
[ "$dip" = "switches A9 OFF, A8 ON, A7 ON, A6 ON, A5 ON" ] || e2e_fail "DIP switches say '$dip'"
probe describe "KPX-360 card" >/dev/null || e2e_fail "no object named after the card"

# Press opens the group's popup, pinned: it stays with the pointer elsewhere.
state=$(probe state "Base Address")
[ "$state" = "collapsed unchecked" ] || e2e_fail "Base Address is '$state' before its press"
told=$(probe watch-checked "Base Address" -- /usr/bin/python3 "$here/atspi_probe.py" kpx360-setup press "Base Address") ||
  e2e_fail "the circle announced no change of state"
[ "$told" = checked ] || e2e_fail "the pressed circle announced '$told'"
base=$(e2e_wait_window 'Base Address' 5) || e2e_fail "Press opened no Base Address popup"
e2e_pointer 5 1000
e2e_stays_open 'Base Address' || e2e_fail "the pressed popup was not pinned"
state=$(probe state "Base Address")
[ "$state" = "expanded checked" ] || e2e_fail "Base Address is '$state' with its popup pinned"

# An address entered in the popup: the drawing announces its new state.
read -r bx by _ _ < <(e2e_geometry "$base")
e2e_click $((bx + 16 + 20)) $((by + 48 + 10))
now=$(probe watch "DIP switches" -- sh -c 'xdotool key ctrl+a; xdotool type --delay 60 2a8; xdotool key Return') ||
  e2e_fail "no description change announced"
[ "$now" = "switches A9 OFF, A8 ON, A7 OFF, A6 ON, A5 OFF" ] || e2e_fail "after 2a8 the switches say '$now'"
[ "$(probe describe "DIP switches")" = "$now" ] || e2e_fail "the description read back differs"

# A second press closes the pinned popup, as the checked menu entry does.
told=$(probe watch-checked "Base Address" -- /usr/bin/python3 "$here/atspi_probe.py" kpx360-setup press "Base Address") ||
  e2e_fail "the circle announced no change of state on closing"
[ "$told" = unchecked ] || e2e_fail "the closing circle announced '$told'"
e2e_wait_hidden 'Base Address' 5 || e2e_fail "the second press left the popup open"

echo "PASS"
