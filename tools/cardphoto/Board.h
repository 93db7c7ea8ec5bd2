#pragma once
// The photograph's frame and the board's outline in it, in the photograph's own pixels.

#include <QPainterPath>

namespace CardPhoto {

constexpr int kWidth = 600;
constexpr int kHeight = 223;
constexpr double kPitch = 4.6; // 0.1 inch at the photograph's scale

// The board's outline: the main body, the edge-connector tab below it, the bracket end right.
constexpr double kBoardLeft = 1.5;
constexpr double kBoardTop = 0.0;
constexpr double kBoardRight = 585.0;
constexpr double kBoardBottom = 198.0;
constexpr double kTabLeft = 306.0;
constexpr double kTabRight = 552.0;
constexpr double kTabBottom = 216.0;

// The edge connector: 18 fingers of the 16-bit extension, then 31 of the 8-bit connector.
constexpr int kFingers = 49;

QPainterPath boardOutline();

// The left edge of finger i, counted from the left.
double fingerX(int i);

} // namespace CardPhoto
