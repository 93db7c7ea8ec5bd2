/*
 * Traces the board and its edge-connector tab as one closed path, clockwise from the top left, and
 * spaces the fingers along that tab in two groups.
 */
#include "Board.h"

namespace CardPhoto {

namespace {
constexpr double kFingers16Left = 313.0;
constexpr double kFingers8Left = 404.0;
} // namespace

QPainterPath boardOutline()
{
    QPainterPath path;
    path.moveTo(kBoardLeft + 4, kBoardTop);
    path.lineTo(kBoardRight, kBoardTop);
    path.lineTo(kBoardRight, kBoardBottom);
    path.lineTo(kTabRight + 3, kBoardBottom);
    path.lineTo(kTabRight, kBoardBottom + 3);
    path.lineTo(kTabRight, kTabBottom - 2);
    path.lineTo(kTabRight - 2, kTabBottom);
    path.lineTo(kTabLeft + 2, kTabBottom);
    path.lineTo(kTabLeft, kTabBottom - 2);
    path.lineTo(kTabLeft, kBoardBottom + 3);
    path.lineTo(kTabLeft - 3, kBoardBottom);
    path.lineTo(kBoardLeft + 6, kBoardBottom);
    path.quadTo(kBoardLeft, kBoardBottom, kBoardLeft, kBoardBottom - 6);
    path.lineTo(kBoardLeft, kBoardTop + 4);
    path.quadTo(kBoardLeft, kBoardTop, kBoardLeft + 4, kBoardTop);
    path.closeSubpath();
    return path;
}

double fingerX(int i)
{
    // Finger 17 starts at 313 + 17 * 4.6 = 391.2 and finger 18 at 404, a step of 12.8 instead of
    // 4.6, which leaves the gap between the two groups.
    return i < 18 ? kFingers16Left + i * kPitch : kFingers8Left + (i - 18) * kPitch;
}

} // namespace CardPhoto
