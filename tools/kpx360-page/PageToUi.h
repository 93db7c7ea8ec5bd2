#pragma once
// Writes a page as a Qt Designer form (.ui): each component a widget of its own class, the
// values Designer edits as its own typed properties, the others as text properties named by
// kind (UiNames.h). Components that are no controls become placeholders, laid out in a column
// at the form's left edge.

#include "PageDocument.h"

#include <QByteArray>

namespace PageTool {

QByteArray pageToUi(const PageDocument& page, const QString& fileName);

} // namespace PageTool
