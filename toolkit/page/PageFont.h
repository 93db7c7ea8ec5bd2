#pragma once
// Font values of a page.

#include "page/PageReader.h"

#include <QFont>

namespace PageLoader {

// <font name="MS Sans Serif" height="-11" style="bold"/>: a negative height is a pixel size,
// a positive one a point size. What the element leaves out keeps its value in font, except
// the style, which is exactly the styles listed.
QFont readFont(PageReader& reader, const Where& where, QFont font);

} // namespace PageLoader
