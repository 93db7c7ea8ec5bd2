#!/usr/bin/env bash
# kpx360-page preview as a page engineer uses it: the card page from its file opens as the
# program's maximised "Setup" window with the photograph and the program's own handlers (its
# "&Exit" ends the preview with status 0); a page with a fault is refused with check's words.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
tool="$(dirname "$1")/kpx360-page"
page="$(cd "$(dirname "$0")/../../template" && pwd)/card.page.xml"
mkdir -p "${E2E_SHOTS:=/tmp/e2e-shots}"

e2e_start_display 1280x1024x24
e2e_start_app "$tool" preview "$page"

win=$(e2e_wait_window Setup 20) || e2e_fail "no window captioned Setup: $(cat "$E2E_TMP/app.log")"
e2e_wait_window 'Instructions for Settings utility' 10 >/dev/null || e2e_fail "no help window"
read -r x y w h < <(e2e_geometry "$win")
[ "$w" -ge 1200 ] || e2e_fail "window not maximised: ${w}x${h} at $x,$y"

# The photograph, 600 pixels wide, is centred on the white window.
cx=$((x + w / 2))
cy=$((y + h / 2))
e2e_wait_pixel_not $((cx - 280)) "$cy" "255 255 255" || e2e_fail "no photograph left of the centre"
read -r r g b < <(e2e_pixel $((cx + 280)) "$cy")
[ "$r$g$b" != "255255255" ] || e2e_fail "no photograph right of the centre"
read -r r g b < <(e2e_pixel $((cx - 320)) "$cy")
[ "$r $g $b" = "255 255 255" ] || e2e_fail "left of the photograph is not the white window: $r $g $b"
import -window root "$E2E_SHOTS/preview-card-page.png" 2>/dev/null || true

e2e_exit_by_menu "$win"
# Qt's own note about a session without a runtime folder is the machine's, not the preview's.
said=$(grep -v '^QStandardPaths: XDG_RUNTIME_DIR not set' "$E2E_TMP/app.log" || true)
[ -z "$said" ] || e2e_fail "the preview wrote: $said"

# A page with an unknown handler and a circle off its board shows nothing: the preview names
# both faults as check does and ends with status 1.
faulty="$E2E_TMP/faulty.page.xml"
sed -e 's/handler="IRQBoxChange"/handler="IRQBoxChanged"/' \
    -e '0,/<property name="Left">546</s//<property name="Left">590</' "$page" >"$faulty"
status=0
"$tool" preview "$faulty" >"$E2E_TMP/preview.out" 2>"$E2E_TMP/preview.err" || status=$?
[ "$status" -eq 1 ] || e2e_fail "the faulty page gave status $status"
[ ! -s "$E2E_TMP/preview.out" ] || e2e_fail "the refusal went to standard output"
check_status=0
"$tool" check "$faulty" >"$E2E_TMP/check.out" 2>"$E2E_TMP/check.err" || check_status=$?
[ "$check_status" -eq 1 ] || e2e_fail "check gave status $check_status for the faulty page"
[ "$(wc -l <"$E2E_TMP/check.out")" -eq 2 ] || e2e_fail "check did not name two faults: $(cat "$E2E_TMP/check.out")"
grep -q '^faulty.page.xml:[0-9]*: Base: 17 x 23 at (590, 5) reaches outside BoardImage1' "$E2E_TMP/check.out" ||
  e2e_fail "check missed the circle off its board: $(cat "$E2E_TMP/check.out")"
grep -q '^faulty.page.xml:[0-9]*: IRQBox.OnChange: unknown handler "IRQBoxChanged"' "$E2E_TMP/check.out" ||
  e2e_fail "check missed the unknown handler: $(cat "$E2E_TMP/check.out")"
grep -v '^QStandardPaths: XDG_RUNTIME_DIR not set' "$E2E_TMP/preview.err" | head -n 2 | cmp -s - "$E2E_TMP/check.out" ||
  e2e_fail "the preview's refusal differs from check: $(cat "$E2E_TMP/preview.err")"
[ -z "$(xdotool search --onlyvisible --name '^Setup$' 2>/dev/null)" ] || e2e_fail "the faulty page showed a window"
echo "e2e preview: ok"
