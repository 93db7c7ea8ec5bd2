/*
 * Plain arithmetic on rectangles that decides a popup's first size and place. The popup form
 * raises the natural size with FirstOuterSize, clamps the wanted corner by that size, and only
 * then lets ClearOfCircle move the result off the circle.
 */
#include "PopupPlacement.h"

#include <algorithm>

namespace PopupPlacement {
namespace {

int clampAxis(int start, int extent, int screen)
{
    if (start < 0)
        return 0;
    if (start + extent > screen)
        return screen - extent;
    return start;
}

} // namespace

QPoint Position(const Input& input)
{
    int dx = 0;
    int dy = 0;
    if (input.onBoardImage) {
        // The panel keeps its offset from the image: designed 50, panel 70 and parent 60 give dx =
        // -20, and so x = 80.
        dx = input.designed.x() - input.panel.x();
        dy = input.designed.y() - input.panel.y();
    }
    if (!input.hasPanel) {
        dx = 0;
        // Negative because dy is subtracted below: a parent at 100 with height 300 puts the popup
        // at 438.
        dy = -(input.parentHeight + 38);
    }
    return {input.parent.x() - dx, input.parent.y() - dy};
}

QSize FirstOuterSize(QSize natural)
{
    return {std::max(194, natural.width()), std::max(122, natural.height())};
}

QPoint ClampToScreen(QPoint topLeft, QSize outer, QSize screen)
{
    return {clampAxis(topLeft.x(), outer.width(), screen.width()),
            clampAxis(topLeft.y(), outer.height(), screen.height())};
}

QPoint ClearOfCircle(QRect outer, QMargins frame, QRect circle, QSize screen)
{
    if (!outer.marginsRemoved(frame).contains(circle.center()))
        return outer.topLeft();
    const int above = circle.top() - outer.height();
    // QRect::bottom() is the last row inside the circle, hence the 1.
    const int below = circle.bottom() + 1;
    const bool aboveFits = above >= 0;
    const bool belowFits = below + outer.height() <= screen.height();
    int top = outer.top();
    // Compares the distance up with the distance down; a tie goes up.
    if (aboveFits && belowFits)
        top = outer.top() - above <= below - outer.top() ? above : below;
    else if (aboveFits)
        top = above;
    else if (belowFits)
        top = below;
    return {outer.left(), top};
}

} // namespace PopupPlacement
