/*
 * Turns the text of a number into a range-checked 64-bit integer. Both public functions let
 * parseMagnitude split it into sign and unsigned magnitude, then test the limits on the magnitude,
 * which avoids signed overflow. The output value is written only when the result is Parse::Ok.
 */
#include "page/PageNumbers.h"

#include "base/HexDigit.h"

#include <QStringView>
#include <limits>

namespace PageLoader {

namespace {

Parse parseMagnitude(const QString& raw, bool& negative, quint64& magnitude)
{
    const QString text = raw.trimmed();
    qsizetype i = 0;
    negative = false;
    magnitude = 0;
    if (text.startsWith(QLatin1Char('-'))) {
        negative = true;
        i = 1;
    }
    int base = 10;
    if (QStringView(text).mid(i).startsWith(QLatin1Char('$'))) {
        base = 16;
        i += 1;
    } else if (QStringView(text).mid(i).startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        i += 2;
    }
    // Nothing is left after sign and prefix, as with "", "-", "$" or "0x".
    if (i >= text.size())
        return Parse::NotANumber;
    bool overflow = false;
    for (; i < text.size(); ++i) {
        const int digit = hexDigitValue(text.at(i).unicode());
        if (digit < 0 || digit >= base)
            return Parse::NotANumber;
        // Tests before multiplying, as the product could wrap. The loop goes on after an overflow,
        // so a bad character further on still gives NotANumber rather than OutOfRange.
        if (magnitude > (std::numeric_limits<quint64>::max() - quint64(digit)) / quint64(base))
            overflow = true;
        else
            magnitude = magnitude * quint64(base) + quint64(digit);
    }
    return overflow ? Parse::OutOfRange : Parse::Ok;
}

} // namespace

Parse parseSigned(const QString& text, qint64 min, qint64 max, qint64& value)
{
    bool negative = false;
    quint64 magnitude = 0;
    const Parse parsed = parseMagnitude(text, negative, magnitude);
    if (parsed != Parse::Ok)
        return parsed;
    if (negative) {
        // Expects min <= 0 <= max. Adding 1 before negating keeps the smallest qint64
        // representable: -1000 gives 999 + 1 = 1000, and -2^63 gives 2^63.
        const quint64 limit = quint64(-(min + 1)) + 1;
        if (magnitude > limit)
            return Parse::OutOfRange;
        // At the limit min is returned directly, because 2^63 does not fit a qint64 to be negated.
        value = magnitude == limit ? min : -qint64(magnitude);
        return Parse::Ok;
    }
    if (magnitude > quint64(max))
        return Parse::OutOfRange;
    value = qint64(magnitude);
    return Parse::Ok;
}

Parse parseUnsigned(const QString& text, quint64 max, quint64& value)
{
    bool negative = false;
    quint64 magnitude = 0;
    const Parse parsed = parseMagnitude(text, negative, magnitude);
    if (parsed != Parse::Ok)
        return parsed;
    // "-0" passes as 0, while "-1" is out of range.
    if ((negative && magnitude != 0) || magnitude > max)
        return Parse::OutOfRange;
    value = magnitude;
    return Parse::Ok;
}

} // namespace PageLoader
