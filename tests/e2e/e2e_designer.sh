#!/usr/bin/env bash
# The card page in Qt Designer as a page engineer meets it: converted to a form, opened with
# our plugin collection, the photograph and the circles drawn where the page puts them, each kind
# of component selected with Designer saying nothing, saved through Designer's own File menu,
# and converted back to the very same page.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
app=$1
build=$(cd "$(dirname "$app")/.." && pwd)
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
tool="$build/bin/kpx360-page"
mkdir -p "${E2E_SHOTS:=/tmp/e2e-shots}"

e2e_card_form "$tool" "$source_dir"
work=$E2E_WORK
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

# Each kind of component selected as a page engineer selects it, by a click on the design
# surface: Designer shows the selection's handles at its corner, and says nothing of the
# component's values it has no editor for (it printed "The property "OnClick" of type (unknown)
# is not supported yet!"). A click on a circle opens no popup, which took its panel off the form
# and out of what is saved below.
# The component's box on the form, its place summed over its parents: "X Y WIDTH HEIGHT".
form_place() {
  python3 - "$work/card.first.ui" "$1" <<'PY'
import sys, xml.etree.ElementTree as tree
def walk(widget, x, y):
    rect = widget.find("property[@name='geometry']/rect")
    box = [int(rect.find(k).text) for k in ("x", "y", "width", "height")] if rect is not None else [0, 0, 0, 0]
    if widget.get("name") == sys.argv[2]:
        print(x + box[0], y + box[1], box[2], box[3])
        sys.exit(0)
    for child in widget.findall("widget"):
        walk(child, x + box[0], y + box[1])
for child in tree.parse(sys.argv[1]).getroot().find("widget").findall("widget"):
    walk(child, 0, 0)
sys.exit("no component " + sys.argv[2])
PY
}
# NAME and where to click in it, away from its children (the middle when not given).
for spot in "BoardImage1 20 100" "Base" "BasePanel 5 -6" "BaseBA" "BaseEdit" "BufferJumper" \
  "Label47" "IRQBox" "MainMenu1 -1 8" "File1 -1 8" "SetSup"; do
  read -r name dx dy <<<"$spot"
  read -r sx sy sw sh < <(form_place "$name")
  [ -n "$dx" ] && [ "$dx" -ge 0 ] || dx=$((sw / 2))
  [ -n "$dy" ] || dy=$((sh / 2))
  [ "$dy" -ge 0 ] || dy=$((sh + dy))
  e2e_pointer $((fx + sx + dx)) $((fy + sy + dy)) || e2e_fail "the pointer did not reach $name"
  xdotool click 1
  # A selection handle: a black square in a blue frame, centred on the corner.
  e2e_wait_pixel $((fx + sx)) $((fy + sy)) "0 0 0" 5 && e2e_pixel_is $((fx + sx - 3)) $((fy + sy)) 0 0 255 ||
    e2e_fail "a click on $name did not select it"
  if grep -q 'is not supported yet' "$E2E_TMP/app.log"; then
    e2e_fail "Designer complained on selecting $name: $(grep 'is not supported yet' "$E2E_TMP/app.log" | sort -u)"
  fi
done
import -window root "$E2E_SHOTS/designer-selected.png"
[ -s "$E2E_TMP/app.log" ] && e2e_fail "Designer printed: $(head -c 2000 "$E2E_TMP/app.log")"

# Save through Designer's own menu and quit.
e2e_designer_save "$work/card.ui" "$main"
cmp -s "$work/card.ui" "$work/card.first.ui" && e2e_fail "Designer did not save the form"
xdotool key --clearmodifiers ctrl+q
e2e_wait_gone "$E2E_APP_PID" 15 || e2e_fail "Designer did not quit"

"$tool" from-ui "$work/card.ui" "$work/back.page.xml" || e2e_fail "from-ui failed on Designer's form"
cp "$work/card.ui" "$E2E_SHOTS/card.designer.ui"
diff -u "$source_dir/template/card.page.xml" "$work/back.page.xml" >&2 ||
  e2e_fail "the page saved by Designer differs from the card page"
echo "e2e_designer: ok"
