#!/usr/bin/env bash
# A window manager replaced while the program runs: popups shown under openbox are toolbars
# (openbox offers minimise and maximise on a utility window whatever its hints say); once
# metacity has taken over, a popup built then and one built under openbox and shown again are
# utility windows, which metacity frames with a caption (around a toolbar it draws nothing).
set -euo pipefail
source "$(dirname "$0")/lib.sh"
app=$1
mkdir -p "${E2E_SHOTS:=/tmp/e2e-shots}"

window_type() { xprop -id "$1" _NET_WM_WINDOW_TYPE 2>/dev/null | sed -n 's/.*= *//p'; }
caption() { # the top of the frame the manager drew around the window
  xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | cut -d, -f3 | tr -d ' '
}
has_caption() { [ "$(caption "$1")" -gt 0 ] 2>/dev/null; }
manager_is() {
  local check
  check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p')
  [ -n "$check" ] && [[ $(xprop -id "$check" _NET_WM_NAME 2>/dev/null) == *"= \"$1\""* ]]
}
settings() { # key title
  e2e_activate "$main" || e2e_fail "the main window did not become active"
  e2e_open_menu alt+s || e2e_fail "Alt+S opened no Settings menu"
  xdotool key "$1"
  e2e_wait_window "$2" 5 || e2e_fail "the Settings entry opened no $2 popup"
}
done_button() { # popup
  local x y w h
  read -r x y w h < <(e2e_geometry "$1")
  e2e_click $((x + w - 64 + 29)) $((y + h - 44 + 12))
}

e2e_start_display 1280x1024x24 openbox
e2e_start_app "$app"
main=$(e2e_wait_window Setup 20) || e2e_fail "no window captioned Setup"
e2e_wait_window 'Instructions for Settings utility' 10 >/dev/null || e2e_fail "no help window"

base=$(settings a 'Base Address')
[[ $(window_type "$base") == *_NET_WM_WINDOW_TYPE_TOOLBAR* ]] ||
  e2e_fail "under openbox the popup is a $(window_type "$base")"
done_button "$base"
e2e_wait_hidden 'Base Address' 5 || e2e_fail "Done did not close the Base Address popup"

metacity --replace >"$E2E_TMP/metacity.log" 2>&1 &
E2E_PIDS+=("$!")
e2e_wait_for -t 10 manager_is Metacity || e2e_fail "metacity did not take over: $(cat "$E2E_TMP/metacity.log")"
# Taking over, metacity frames the program's windows anew; the keys wait until it has.
e2e_wait_for -t 10 has_caption "$main" || e2e_fail "metacity drew no caption around the main window"
e2e_wait_settled "$main" || e2e_fail "the main window did not settle under metacity"

for popup in i:'IRQ Level' a:'Base Address'; do
  title=${popup#*:}
  id=$(settings "${popup%%:*}" "$title")
  type=$(window_type "$id")
  [[ $type == *_NET_WM_WINDOW_TYPE_UTILITY* && $type != *_NET_WM_WINDOW_TYPE_TOOLBAR* ]] ||
    e2e_fail "under metacity the $title popup is a $(window_type "$id")"
  e2e_wait_for -t 5 has_caption "$id" || e2e_fail "metacity drew no caption around $title: $(caption "$id")"
done
import -window root "$E2E_SHOTS/wmswitch-metacity.png" 2>/dev/null || true

e2e_exit_by_menu "$main"
echo "e2e wmswitch: ok"
