#!/usr/bin/env bash
# A page value edited as a page engineer edits it in Qt Designer: the board's context menu
# opens "Edit page values...", the first circle is chosen from the circles of the page, and
# the form saved through Designer's File menu converts back to the card page with only that
# reference changed.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
app=$1
build=$(cd "$(dirname "$app")/.." && pwd)
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
tool="$build/bin/kpx360-page"
mkdir -p "${E2E_SHOTS:=/tmp/e2e-shots}"

e2e_card_form "$tool" "$source_dir"
work=$E2E_WORK

e2e_start_designer "$work/card.ui" "$build"
main=$E2E_DESIGNER_WINDOW origin=$E2E_FORM_ORIGIN
IFS='x+' read -r _ _ px py <<<"$origin"
fx=$((px - 5))
fy=$((py - 5))


# The board stands at 166,234 on the form; 20,100 on it is photograph, no circle.
open_values() {
  e2e_activate "$main" 3 || true
  e2e_pointer $((fx + 166 + 20)) $((fy + 234 + 100)) || e2e_fail "the pointer did not reach the board"
  xdotool click 3
  e2e_wait_for -t 5 e2e_menu_shown || e2e_fail "no context menu on the board"
  # Our entry heads the menu, before Designer's own.
  xdotool key --clearmodifiers Down Return
  e2e_wait_window 'BoardImage1 page values' 10 >/dev/null || e2e_fail "the page values dialog did not open"
}
open_values
import -window root "$E2E_SHOTS/designer-values.png"
# The colour's editor has the focus; past it and the picture, each with its chooser button,
# comes First, now Base: the next circle by name is Buffer.
xdotool key --clearmodifiers Tab Tab Tab Tab Down Return
e2e_wait_hidden 'BoardImage1 page values' 10 || e2e_fail "the dialog did not close on Return"
# A handler for OnEnter, which the board had none of, is undone as Designer undoes its own
# edits, and leaves nothing behind.
open_values
xdotool key --clearmodifiers Tab Tab Tab Tab Tab Tab Down Return
e2e_wait_hidden 'BoardImage1 page values' 10 || e2e_fail "the dialog did not close on Return"
e2e_designer_save "$work/card.ui" "$main"
grep -q '"event_OnEnter"' "$work/card.ui" || e2e_fail "the board's OnEnter was not saved"
xdotool key --clearmodifiers ctrl+z
e2e_designer_save "$work/card.ui" "$main"

xdotool key --clearmodifiers ctrl+q
e2e_wait_gone "$E2E_APP_PID" 15 || e2e_fail "Designer did not quit"

"$tool" from-ui "$work/card.ui" "$work/back.page.xml" || e2e_fail "from-ui failed on Designer's form"
# Nothing but the board's first circle differs.
sed 's|<property name="First" ref="Base"/>|<property name="First" ref="Buffer"/>|' \
  "$source_dir/template/card.page.xml" >"$work/want.page.xml"
cmp -s "$source_dir/template/card.page.xml" "$work/want.page.xml" && e2e_fail "the card page has no First of Base"
diff -u "$work/want.page.xml" "$work/back.page.xml" >&2 ||
  e2e_fail "the page saved by Designer is not the card page with the board's First changed"
echo "e2e_designer_edit: ok"
