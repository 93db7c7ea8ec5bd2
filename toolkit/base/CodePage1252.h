#pragma once
// Code page 1252, the page texts' and the help text's character set. It differs from Latin-1
// only in 0x80-0x9F.

#include <QChar>

namespace CodePage1252 {

// The five codes the page leaves undefined keep their C1 value, as Windows reads them.
QChar toUnicode(unsigned char byte);

// The byte of a character; '?' for a character the page lacks (the five undefined codes too).
char fromUnicode(char16_t c);

} // namespace CodePage1252
