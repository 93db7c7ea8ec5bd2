#pragma once
// The copper under the solder mask: traces, vias, the ground hatching.

class QPainter;

namespace CardPhoto {

void paintCopper(QPainter& p);

} // namespace CardPhoto
