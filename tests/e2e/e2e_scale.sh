#!/usr/bin/env bash
# The card page on a screen at 200 %: the switch bank in its popup and a circle on the
# photograph are drawn at the screen's own pixels, not page pixels blown up into 2 x 2 blocks.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
app=$1
mkdir -p "${E2E_SHOTS:=/tmp/e2e-shots}"
shot() { import -window root "$E2E_SHOTS/scale-$1.png" 2>/dev/null || true; }
# Of the 2 x 2 blocks of screen pixels in the area X Y W H, how many hold more than one
# colour.
mixed_blocks() {
  import -window root -crop "$3x$4+$1+$2" +repage -depth 8 txt:- 2>/dev/null |
    sed -n 's/^\([0-9]*\),\([0-9]*\): *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3 \4 \5/p' |
    awk '{ key = int($1 / 2) "," int($2 / 2); c = $3 "," $4 "," $5
           if (!(key in first)) first[key] = c; else if (first[key] != c) mixed[key] = 1 }
         END { n = 0; for (k in mixed) n++; total = 0; for (k in first) total++; print n, total }'
}

s=2
e2e_start_display 2560x2048x24
QT_SCALE_FACTOR=$s e2e_start_app "$app"
main=$(e2e_wait_window Setup 20) || e2e_fail "no window captioned Setup"
help=$(e2e_wait_window 'Instructions for Settings utility' 10) || e2e_fail "the help window did not open by itself"
read -r hx hy hw hh < <(e2e_geometry "$help")
e2e_click $((hx + hw / 2)) $((hy + hh - s * (8 + 12)))
e2e_wait_hidden 'Instructions for Settings utility' 5 || e2e_fail "Start did not hide the help window"
base=$(e2e_wait_window 'Base Address' 5) || e2e_fail "Start did not open the Base Address popup"
e2e_pointer 5 2000 || e2e_fail "the pointer did not reach the screen's corner"
read -r bx by bw bh < <(e2e_geometry "$base")

# The bank stands at (72, 8) in the popup, 65 x 97 page pixels; its knobs are white. Wait
# until it is painted.
e2e_wait_for -t 5 e2e_pixel_is $((bx + s * (72 + 18))) $((by + s * (8 + 31))) 255 255 255 ||
  e2e_fail "the switch bank was not painted"
shot base
read -r mixed total < <(mixed_blocks $((bx + s * 72)) $((by + s * 8)) $((s * 65)) $((s * 97)))
[ "$total" -eq $((65 * 97)) ] || e2e_fail "the bank's area holds $total blocks"
[ "$mixed" -ge 30 ] || e2e_fail "the switch bank is page pixels doubled: $mixed of $total blocks hold two colours"
bank="$mixed of $total"

# Where the photograph stands: scan down the screen's middle, then along a row of it.
read -r mx my mw mh < <(e2e_geometry "$main")
column=$((mx + mw / 2))
offset=$(e2e_first_not_white "$column" $((my + s * 80)) 1 $((mh - s * 80)))
[ -n "$offset" ] || e2e_fail "no photograph below the header"
top=$((my + s * 80 + offset))
offset=$(e2e_first_not_white "$mx" $((top + s * 110)) $((column - mx)) 1)
[ -n "$offset" ] || e2e_fail "no left edge of the photograph"
left=$((mx + offset))

# The interrupt circle, lit by the pointer over it.
read -r cl ct cw ch < <(e2e_circle IRQA)
e2e_pointer $((left + s * (cl + cw / 2))) $((top + s * (ct + ch / 2))) || e2e_fail "the pointer did not reach the circle"
e2e_wait_window 'IRQ Level' 5 >/dev/null || e2e_fail "hovering the circle opened no popup"
shot irq
read -r mixed total < <(mixed_blocks $((left + s * cl)) $((top + s * ct)) $((s * cw)) $((s * ch)))
[ "$mixed" -ge $((total / 2)) ] || e2e_fail "the circle is page pixels doubled: $mixed of $total blocks hold two colours"

e2e_exit_by_menu "$main"
echo "e2e scale: ok (mixed 2 x 2 blocks: bank $bank, circle $mixed of $total)"
