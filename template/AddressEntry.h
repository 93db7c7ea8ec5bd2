#pragma once
// The base-address field's rules, apart from any widget: which typed characters it takes, and
// how an entered text becomes a card address from 100 to 3F0 hexadecimal.

#include <QChar>
#include <QString>

namespace AddressEntry {

// Backspace, digits and A to F pass; a to f become upper case; anything else is cancelled
// (returned as the character 0). Enter is not a character of the field and is cancelled too.
QChar filterKey(QChar key);

// The address the text stands for: non-hexadecimal characters dropped, the first eight
// significant digits read, snapped to a multiple of 16 (halves to even), bounded to 100..3F0,
// written in upper-case hexadecimal. A text with no digit reads as 0; eight digits of 80000000
// or more lie beyond the top bound. One pass over the text, whatever its length.
QString normalize(const QString& text);

} // namespace AddressEntry
