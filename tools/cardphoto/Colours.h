#pragma once
// The board's own colours, shared by its layers.

#include <QColor>

namespace CardPhoto {

inline const QColor kSilk(232, 234, 222);
inline const QColor kMask(22, 104, 58);
inline const QColor kTrace(78, 172, 104, 215);

} // namespace CardPhoto
