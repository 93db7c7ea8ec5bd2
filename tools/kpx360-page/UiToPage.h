#pragma once
// Reads a Qt Designer form (.ui) written by PageToUi, or saved by Designer from one, back into
// a page: typed properties and the text properties named by kind become the page's values,
// a control's geometry its four bounds, and the widgets'
// stacking order the order of the components. What a page cannot hold (layouts, signal and
// slot connections, actions) is refused with its line, never dropped.

#include "PageDocument.h"

#include <QByteArray>

namespace PageTool {

PageDocument uiToPage(const QByteArray& ui, const QString& fileName);

} // namespace PageTool
