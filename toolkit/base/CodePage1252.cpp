/*
 * Converts single characters between code page 1252 and UTF-16; both directions share one table
 * for 0x80-0x9F.
 */
#include "base/CodePage1252.h"

#include <array>

namespace CodePage1252 {
namespace {

// Indexed by byte - 0x80: byte 0x80 reads high[0], 0x20AC.
constexpr std::array<char16_t, 32> high = {
    0x20AC,
    0x0081,
    0x201A,
    0x0192,
    0x201E,
    0x2026,
    0x2020,
    0x2021,
    0x02C6,
    0x2030,
    0x0160,
    0x2039,
    0x0152,
    0x008D,
    0x017D,
    0x008F,
    0x0090,
    0x2018,
    0x2019,
    0x201C,
    0x201D,
    0x2022,
    0x2013,
    0x2014,
    0x02DC,
    0x2122,
    0x0161,
    0x203A,
    0x0153,
    0x009D,
    0x017E,
    0x0178,
};

} // namespace

QChar toUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return QChar(high[byte - 0x80]);
    return QChar(byte);
}

char fromUnicode(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    // Must precede the search: the table holds 0x0081 at index 1, which would otherwise come back
    // as byte 0x81.
    if (c <= 0x9F)
        return '?';
    for (std::size_t i = 0; i < high.size(); ++i) {
        if (high[i] == c)
            return char(0x80 + i);
    }
    return '?';
}

} // namespace CodePage1252
