#pragma once
// Value types shared by the board view and the hardware drawings. One byte each, like the
// page descriptions that store them.

#include <QObject>

namespace st {
Q_NAMESPACE

// Where the top edge of a hardware drawing points.
enum TOrientationType : quint8 { otUp,
                                 otDown,
                                 otLeft,
                                 otRight };
Q_ENUM_NS(TOrientationType)

// Where a three-pin jumper's cap sits: none, over the left and middle pins, or over the middle
// and right pins.
enum TJumperState : quint8 { jsOpen,
                             jsLeft,
                             jsRight };
Q_ENUM_NS(TJumperState)

// A highlight circle's kind: its colour, its type menu and part of its group key.
enum THighlightType : quint8 { htOptions,
                               htSettings,
                               htCalibration };
Q_ENUM_NS(THighlightType)

} // namespace st

using st::THighlightType;
using st::TJumperState;
using st::TOrientationType;
using enum st::THighlightType;
using enum st::TJumperState;
using enum st::TOrientationType;
