#include "AddressEntry.h"

#include "base/HexDigit.h"

#include <cmath>
#include <cstdint>

namespace AddressEntry {

namespace {

constexpr std::int64_t lowest = 0x100;
constexpr std::int64_t highest = 0x3F0;

} // namespace

QChar filterKey(QChar key)
{
    const char16_t u = key.unicode();
    if (u == 8 || (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F'))
        return key;
    if (u >= u'a' && u <= u'f')
        return QChar(char16_t(u - u'a' + u'A'));
    return QChar(0);
}

QString normalize(const QString& text)
{
    // Reading the text as "$" + text, a character that is no digit is removed, and so is every
    // digit that arrives once the value has passed 0FFFFFFF: what stays is the first eight
    // significant digits.
    std::int64_t value = 0;
    bool anyDigit = false;
    for (QChar c : text) {
        const int digit = hexDigitValue(c.unicode());
        if (digit < 0 || value > 0x0FFFFFFF)
            continue;
        value = value * 16 + digit;
        anyDigit = true;
    }
    std::int64_t address;
    if (!anyDigit)
        address = 0;
    else if (value >= 0x80000000LL)
        address = highest;
    else
        address = static_cast<std::int64_t>(std::nearbyint(static_cast<double>(value) / 16.0)) * 16;
    if (address < lowest)
        address = lowest;
    else if (address > highest)
        address = highest;
    return QString::number(address, 16).toUpper();
}

} // namespace AddressEntry
