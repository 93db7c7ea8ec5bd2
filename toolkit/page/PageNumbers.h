#pragma once
// Integers as pages write them: decimal, "$hex" or "0x" hex, with an optional leading minus
// and blanks around.

#include <QString>
#include <QtGlobal>

namespace PageLoader {

enum class Parse { Ok,
                   NotANumber,
                   OutOfRange };

Parse parseSigned(const QString& text, qint64 min, qint64 max, qint64& value);
Parse parseUnsigned(const QString& text, quint64 max, quint64& value);

} // namespace PageLoader
