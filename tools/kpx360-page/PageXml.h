#pragma once
// Reads a page description into a PageDocument and writes one in the canonical form: two
// blanks per level, one value per line, a blank line before each of the page's own
// components, the values of each component in the order PageSchema gives.

#include "PageDocument.h"

#include <QByteArray>

namespace PageTool {

// fileName names the page in messages.
PageDocument readPage(const QByteArray& xml, const QString& fileName);
QByteArray writePage(const PageDocument& document);

} // namespace PageTool
