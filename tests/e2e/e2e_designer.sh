#!/usr/bin/env bash
# The card page in Qt Designer as a page engineer meets it: converted to a form, opened with
# our plugin collection, the photograph and the circles drawn where the page puts them, saved
# through Designer's own File menu, and converted back to the very same page.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
app=$1
build=$(cd "$(dirname "$app")/.." && pwd)
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
tool="$build/bin/kpx360-page"
mkdir -p "${E2E_SHOTS:=/tmp/e2e-shots}"

e2e_start_display 1600x1200x24
work="$E2E_TMP/work"
mkdir -p "$work/run"
chmod 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run"
"$tool" to-ui "$source_dir/template/card.page.xml" "$work/card.ui" || e2e_fail "to-ui failed"
cp "$work/card.ui" "$work/card.first.ui"

e2e_start_designer "$work/card.ui" "$build"
main=$E2E_DESIGNER_WINDOW origin=$E2E_FORM_ORIGIN
if xdotool search --onlyvisible --name 'warning' >/dev/null 2>&1; then
  e2e_fail "Designer warned while reading the form: $(cat "$E2E_TMP/app.log")"
fi
IFS='x+' read -r _ _ px py <<<"$origin"
fx=$((px - 5))
fy=$((py - 5))
import -window root "$E2E_SHOTS/designer.png"

# The photograph at the board's designed place, 166,234 on the form: the screen shows the
# photograph's own pixels away from the circles.
photo="$E2E_TMP/photo.txt"
convert "$source_dir/template/card.jpg" -depth 8 txt:- >"$photo"
photo_pixel() { awk -v want="$1,$2:" '$1 == want { gsub(/[()]/, "", $2); print $2; exit }' "$photo" | tr ',' ' '; }
for spot in "20 100" "300 120" "580 200" "150 60"; do
  read -r sx sy <<<"$spot"
  read -r r g b < <(photo_pixel "$sx" "$sy")
  e2e_pixel_is $((fx + 166 + sx)) $((fy + 234 + sy)) "$r" "$g" "$b" ||
    e2e_fail "the photograph is not at the designed place (at $sx,$sy of the photograph)"
done
# Each circle at its place on the board (left, top, width, height as the page gives them):
# its ring tints the photograph towards yellow at the top of the ellipse.
for circle in "546 5 17 23" "357 156 25 17" "396 159 28 16" "475 16 20 11" "7 22 14 12" \
  "83 21 14 12" "162 22 14 12" "244 23 14 12" "401 23 14 12" "322 22 14 12"; do
  read -r cl ct cw ch <<<"$circle"
  rx=$((cl + (cw - 1) / 2))
  ry=$((ct + 1))
  read -r r g b < <(photo_pixel "$rx" "$ry")
  read -r sr sg sb < <(e2e_pixel $((fx + 166 + rx)) $((fy + 234 + ry)))
  [ $((sr - r)) -ge 15 ] && [ $((sr - sb)) -gt $((r - b)) ] ||
    e2e_fail "no ring of the circle at $cl,$ct: photo $r $g $b, screen $sr $sg $sb"
done

# Save through Designer's own menu and quit.
before=$(stat -c %Y.%s "$work/card.ui")
e2e_activate "$main" 3 || true
xdotool key --clearmodifiers alt+f
sleep 0.2
xdotool key --clearmodifiers s
for _ in $(seq 1 100); do
  [ "$(stat -c %Y.%s "$work/card.ui")" != "$before" ] && break
  sleep 0.1
done
cmp -s "$work/card.ui" "$work/card.first.ui" && e2e_fail "Designer did not save the form"
xdotool key --clearmodifiers ctrl+q
e2e_wait_gone "$E2E_APP_PID" 15 || e2e_fail "Designer did not quit"

"$tool" from-ui "$work/card.ui" "$work/back.page.xml" || e2e_fail "from-ui failed on Designer's form"
cp "$work/card.ui" "$E2E_SHOTS/card.designer.ui"
diff -u "$source_dir/template/card.page.xml" "$work/back.page.xml" >&2 ||
  e2e_fail "the page saved by Designer differs from the card page"
echo "e2e_designer: ok"
