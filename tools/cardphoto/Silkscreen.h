#pragma once
// The white print on the board: outlines, designators, the maker's marks.

class QPainter;

namespace CardPhoto {

struct CardBoxes;

void paintSilkscreen(QPainter& p, const CardBoxes& boxes);

} // namespace CardPhoto
