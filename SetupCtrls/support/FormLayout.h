#pragma once
// Layout helpers shared by the supporter's windows.

#include <QFont>
#include <QString>

class TForm;

namespace FormLayout {

// A font of the given point size at 96 dpi, rounded to whole pixels as the platform does.
QFont pointFont(const QString& family, int points, bool bold);

// Fits the client area to the union of its child controls and moves them so that the union
// starts at the client area's top-left corner. A top-aligned label
// counts with its height only.
void fitToChildren(TForm* form);

} // namespace FormLayout
