#include "BaseAddress.h"

#include "Exceptions.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStringList>
#include <algorithm>

namespace BaseAddress {

quint32 switchMask(int numSwitches)
{
    const int n = std::clamp(numSwitches, 0, maxSwitches);
    quint32 mask = 0;
    for (int j = 0; j < n; ++j)
        mask |= 1u << (9 - j);
    return mask;
}

int switchBit(int i, int numSwitches, bool leftToRight)
{
    const int n = std::clamp(numSwitches, 0, maxSwitches);
    return leftToRight ? 9 - i : 10 - n + i;
}

QFont labelFont()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    return font;
}

} // namespace BaseAddress

namespace {

QString hexDigitsOf(const QString& text)
{
    QString digits;
    for (const QChar c : text.toUpper()) {
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'))
            digits.append(c);
    }
    return digits;
}

// Reads the digits into 32 bits as the platform's integer conversion does: leading zeros
// cost nothing, a ninth significant digit does not fit.
quint32 readHex(const QString& digits)
{
    quint32 value = 0;
    int significant = 0;
    for (const QChar c : digits) {
        const int digit = c <= u'9' ? c.unicode() - u'0' : c.unicode() - u'A' + 10;
        if (value == 0 && digit == 0)
            continue;
        if (++significant > 8)
            throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(QStringLiteral("$") + digits));
        value = value << 4 | quint32(digit);
    }
    return value;
}

} // namespace

TBaseAddress::TBaseAddress(QWidget* parent) : THardwareDrawing(parent)
{
    resize(102, 61);
    m_on.setText(QStringLiteral("ON"));
    m_a.setText(QStringLiteral("A"));
    for (int i = 0; i < BaseAddress::maxSwitches; ++i)
        m_digits[size_t(i)].setText(QString::number(i));
}

void TBaseAddress::setSwitchColor(TColor color)
{
    if (color == m_switchColor)
        return;
    m_switchColor = color;
    update();
}

void TBaseAddress::setOnIsOne(bool onIsOne)
{
    if (onIsOne == m_onIsOne)
        return;
    m_onIsOne = onIsOne;
    update();
    stateChanged();
}

void TBaseAddress::setLeftToRight(bool leftToRight)
{
    if (leftToRight == m_leftToRight)
        return;
    m_leftToRight = leftToRight;
    update();
    stateChanged();
}

void TBaseAddress::setNumSwitches(quint8 count)
{
    if (count == m_numSwitches)
        return;
    m_numSwitches = count;
    update();
    stateChanged();
}

void TBaseAddress::setNumSwitchesValue(int count)
{
    if (count >= 0 && count <= 255)
        setNumSwitches(quint8(count));
}

void TBaseAddress::setBaseAddressStr(const QString& text)
{
    const QString digits = hexDigitsOf(text);
    if (digits.isEmpty())
        return;
    const quint32 bits = readHex(digits) & BaseAddress::switchMask(m_numSwitches);
    if (bits == m_addressBits)
        return;
    m_addressBits = bits;
    m_baseAddressStr = QString::number(bits, 16).toUpper();
    update();
    stateChanged();
}

void TBaseAddress::drawUpright(QImage& work)
{
    const int w = work.width();
    const int h = work.height();
    const int fh = m_font.pixelSize();
    // Measured at the first drawing, not when made: the bank waits hidden in its panel, and
    // at start-up nothing else needs this font.
    if (m_tw < 0)
        m_tw = QFontMetrics(m_font).horizontalAdvance(QStringLiteral("A"));
    const int tw = m_tw;
    const int bandTop = h - 2 * fh - 1;

    const QRgb black = toQColor(clBlack).rgb();
    rectangle(work, box(0, 0, w, bandTop), black, black);
    fill(work, box(0, bandTop, w, h), toQColor(0x008000).rgb());

    // The painter only writes text; the boxes go straight into the same pixels, in order.
    QPainter painter(&work);
    painter.setFont(m_font);
    painter.setPen(toQColor(clWhite));
    // Text goes by the top of its cell, as the platform writes it, not by its baseline.
    const auto textOut = [&](int x, int y, const QStaticText& text) {
        painter.drawStaticText(QPoint(x, y), text);
    };
    textOut(0, 0, m_on);

    const int n = std::min<int>(m_numSwitches, BaseAddress::maxSwitches);
    if (n == 0)
        return;
    const int slotTop = 13;
    const int slotBottom = bandTop - 3;
    const int half = (slotBottom - slotTop) / 2;
    const int knobH = half * 85 / 100;
    const int slotW = (w - 3) / (n + 1);
    const int gap = (w - 3 - n * slotW) / n;
    const auto slotX = [&](int i) { return i * (slotW + gap) + gap + 1; };

    const QRgb gray = toQColor(0x808080).rgb();
    for (int i = 0; i < n; ++i)
        rectangle(work, box(slotX(i), slotTop, slotX(i) + slotW, slotBottom), black, gray);

    const QRgb knob = toQColor(m_switchColor).rgb();
    for (int i = 0; i < n; ++i) {
        const int x = slotX(i);
        const int bit = BaseAddress::switchBit(i, m_numSwitches, m_leftToRight);
        const int labelX = x + slotW / 2 - tw / 2;
        textOut(labelX, bandTop, m_a);
        textOut(labelX, bandTop + fh - 1, m_digits[size_t(bit)]);
        const bool on = bool(m_addressBits >> bit & 1) == m_onIsOne;
        if (on)
            rectangle(work, box(x, slotTop, x + slotW, slotTop + knobH), black, knob);
        else
            rectangle(work, box(x, slotBottom - knobH, x + slotW, slotBottom), black, knob);
    }
}

QString TBaseAddress::StateText() const
{
    const int n = std::clamp(int(m_numSwitches), 0, BaseAddress::maxSwitches);
    if (n == 0)
        return QStringLiteral("no switches");
    QStringList switches;
    for (int i = 0; i < n; ++i) {
        const int bit = BaseAddress::switchBit(i, n, m_leftToRight);
        const bool on = bool(m_addressBits >> bit & 1u) == m_onIsOne;
        switches.append(QStringLiteral("A%1 %2").arg(bit).arg(on ? QStringLiteral("ON") : QStringLiteral("OFF")));
    }
    // Read the way the bank stands: a turned bank's upright left end is at the bottom
    // (otLeft) or on the right (otDown).
    if (Orientation() == otLeft || Orientation() == otDown)
        std::reverse(switches.begin(), switches.end());
    return QStringLiteral("switches ") + switches.join(QStringLiteral(", "));
}
