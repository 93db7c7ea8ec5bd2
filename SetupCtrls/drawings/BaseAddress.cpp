/*
 * Draws a bank of address switches and lets the user flip them. The address lives in
 * m_addressBits; setters store a changed value, repaint and call stateChanged. A click travels
 * from mouse press to release to Click, then through PressSwitch into setBaseAddressStr, the same
 * writer that takes addresses as text. Painting, clicking and the state text share switchBit for
 * the bit behind a slot, and SwitchAt repeats the slot arithmetic of drawUpright, so those two
 * must change together.
 */
#include "BaseAddress.h"

#include "Orientation.h"
#include "base/Exceptions.h"
#include "base/HexDigit.h"
#include "runtime/Application.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QStringList>
#include <QtMath>
#include <algorithm>
#include <utility>

namespace BaseAddress {

// The switches cover address bits from bit 9 downwards: 3 switches give bits 9, 8 and 7, or 0x380.
quint32 switchMask(int numSwitches)
{
    const int n = std::clamp(numSwitches, 0, maxSwitches);
    quint32 mask = 0;
    for (int j = 0; j < n; ++j)
        mask |= 1u << (9 - j);
    return mask;
}

// Maps slot i, counted from the upright left, to its address bit; i must lie in 0 to n - 1. With 3
// switches, left to right gives 9, 8, 7 and the other way 7, 8, 9, the same bits that switchMask
// covers.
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

// Other characters are dropped rather than refused, so "$300" and "0x300" both read as 300.
QString hexDigitsOf(const QString& text)
{
    QString digits;
    for (const QChar c : text.toUpper()) {
        if (hexDigitValue(c.unicode()) >= 0)
            digits.append(c);
    }
    return digits;
}

// Reads the digits into 32 bits as the pages' integer conversion does: leading zeros
// cost nothing, a ninth significant digit does not fit.
quint32 readHex(const QString& digits)
{
    quint32 value = 0;
    int significant = 0;
    for (const QChar c : digits) {
        const int digit = hexDigitValue(c.unicode());
        // Zeros count only once a significant digit has been read, so "000000300" has three
        // significant digits, not nine.
        if (value == 0 && digit == 0)
            continue;
        // Checked before the shift, so no high digit is ever pushed out of the 32 bits.
        if (++significant > 8)
            throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(QStringLiteral("$") + digits));
        value = value << 4 | quint32(digit);
    }
    return value;
}

// Where a pixel of the control lies in the upright drawing of size drawing: the turns of
// Orientation::turn run backwards.
QPoint uprightPoint(QPoint view, QSize drawing, TOrientationType orientation)
{
    const int w = drawing.width();
    const int h = drawing.height();
    switch (orientation) {
    case otUp: break;
    case otDown: return {w - 1 - view.x(), h - 1 - view.y()};
    // In a 61 x 102 view of a 102 x 61 drawing, the bottom left pixel (0, 101) becomes (0, 0), the
    // upright top left.
    case otLeft: return {w - 1 - view.y(), view.x()};
    case otRight: return {view.y(), h - 1 - view.x()};
    }
    return view;
}

// The pixel under the pointer, which may stand between pixels.
QPoint pixelOf(const QMouseEvent* event)
{
    // Floor, not truncation: -0.5 must become -1, outside the control, and not pixel 0.
    return QPoint(qFloor(event->position().x()), qFloor(event->position().y()));
}

} // namespace

TBaseAddress::TBaseAddress(QWidget* parent)
    : THardwareDrawing(parent)
{
    resize(102, 61);
    m_on.setText(QStringLiteral("ON"));
    m_a.setText(QStringLiteral("A"));
    // One label per possible bit number; drawUpright picks them by bit, not by slot.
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
    // The stored address is not masked here; the new count applies to the next address written.
    m_numSwitches = count;
    update();
    stateChanged();
}

void TBaseAddress::setNumSwitchesValue(int count)
{
    // Values outside a byte are ignored; the cast alone would turn 256 into 0.
    if (count >= 0 && count <= 255)
        setNumSwitches(quint8(count));
}

void TBaseAddress::setBaseAddressStr(const QString& text)
{
    const QString digits = hexDigitsOf(text);
    if (digits.isEmpty())
        return;
    // Bits without a switch are dropped: "3FF" with 3 switches becomes 0x380 and the text "380".
    // readHex may throw, which happens before anything has changed.
    const quint32 bits = readHex(digits) & BaseAddress::switchMask(m_numSwitches);
    if (bits == m_addressBits)
        return;
    m_addressBits = bits;
    m_baseAddressStr = QString::number(bits, 16).toUpper();
    update();
    stateChanged();
}

void TBaseAddress::setInteractive(bool interactive)
{
    if (interactive == m_interactive)
        return;
    m_interactive = interactive;
    // The pointer shows which places take a click.
    setMouseTracking(interactive);
    // mouseMoveEvent leaves the cursor alone once the bank is not interactive, so a pointing hand
    // would otherwise stay.
    if (!interactive)
        unsetCursor();
    QAccessibleEvent event(this, QAccessible::ActionChanged);
    QAccessible::updateAccessibility(&event);
}

// Returns the slot under a point of the control, or -1 for the gaps, the label band and everything
// else. The point is first turned back into the upright drawing, so one set of slot arithmetic
// serves each orientation.
int TBaseAddress::SwitchAt(QPoint point) const
{
    if (!rect().contains(point))
        return -1;
    // The slots as the paint lays them out, in the upright drawing.
    const QSize drawing = Orientation::drawingSize(size(), Orientation());
    const QPoint p = uprightPoint(point, drawing, Orientation());
    const int n = std::min<int>(m_numSwitches, BaseAddress::maxSwitches);
    // Must come before the gap is computed, which divides by n.
    if (n == 0)
        return -1;
    const int w = drawing.width();
    const int slotTop = 13;
    const int slotBottom = drawing.height() - 2 * m_font.pixelSize() - 1 - 3;
    const int slotW = (w - 3) / (n + 1);
    const int gap = (w - 3 - n * slotW) / n;
    if (p.y() < slotTop || p.y() >= slotBottom || slotW <= 0)
        return -1;
    // With width 102 and 7 switches, slotW is 12 and gap 2, so slots start at 3, 17, 31 and so on.
    // x = 20 gives 17 / 14 = slot 1; x = 15 gives slot 0, which ends before 15, so it is a gap.
    const int i = (p.x() - gap - 1) / (slotW + gap);
    const int x = i * (slotW + gap) + gap + 1;
    // Division truncates towards zero, so a point just left of the first slot would otherwise
    // count as slot 0.
    if (p.x() < gap + 1 || i >= n || p.x() >= x + slotW)
        return -1;
    return i;
}

void TBaseAddress::PressSwitch(int i)
{
    const int n = std::min<int>(m_numSwitches, BaseAddress::maxSwitches);
    // An index of -1, which Click passes when no slot was clicked, ends here.
    if (!m_interactive || i < 0 || i >= n)
        return;
    const int bit = BaseAddress::switchBit(i, m_numSwitches, m_leftToRight);
    // Through the writer, so the text names the flipped bits as any address written does.
    setBaseAddressStr(QString::number(m_addressBits ^ (1u << bit), 16));
    // Only a pressed switch fires OnChange; writing the address from code does not.
    fire(OnChange, this);
}

void TBaseAddress::Click()
{
    // The slot is taken and cleared in one step, so a Click with no mouse release behind it flips
    // nothing. The flip comes before the base class's Click, which therefore runs with the new
    // address in place.
    PressSwitch(std::exchange(m_clickedSwitch, -1));
    THardwareDrawing::Click();
}

void TBaseAddress::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pressedSwitch = SwitchAt(pixelOf(event));
    THardwareDrawing::mousePressEvent(event);
}

void TBaseAddress::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const int released = SwitchAt(pixelOf(event));
        // Press and release must fall on the same slot; sliding off to another one cancels the
        // flip.
        m_clickedSwitch = released == m_pressedSwitch ? released : -1;
        m_pressedSwitch = -1;
    }
    THardwareDrawing::mouseReleaseEvent(event);
    // Cleared even if no Click used it, so that a later Click from elsewhere cannot flip this
    // slot.
    m_clickedSwitch = -1;
}

void TBaseAddress::mouseMoveEvent(QMouseEvent* event)
{
    if (m_interactive) {
        if (SwitchAt(pixelOf(event)) >= 0)
            setCursor(Qt::PointingHandCursor);
        else
            unsetCursor();
    }
    THardwareDrawing::mouseMoveEvent(event);
}

// Paints the bank unturned, in page coordinates: black body, green label band, then slots, labels
// and knobs. Later boxes cover earlier ones, so the order matters.
void TBaseAddress::drawUpright(QImage& work)
{
    const int w = pageSize().width();
    const int h = pageSize().height();
    const int fh = m_font.pixelSize();
    // Measured at the first drawing, not when made: the bank waits hidden in its panel, and
    // at start-up nothing else needs this font.
    if (m_tw < 0)
        m_tw = QFontMetrics(m_font).horizontalAdvance(QStringLiteral("A"));
    const int tw = m_tw;
    // Leaves room for two text rows: height 61 with an 11 pixel font puts the band at 38.
    const int bandTop = h - 2 * fh - 1;

    const QRgb black = toQColor(clBlack).rgb();
    rectangle(work, box(0, 0, w, bandTop), black, black);
    fill(work, box(0, bandTop, w, h), toQColor(0x008000).rgb());

    // The painter only writes text, at page coordinates on the device's grid; the boxes go
    // straight into the same pixels, in order.
    QPainter painter(&work);
    painter.translate(grid().x.textOffset(), grid().y.textOffset());
    painter.setFont(m_font);
    painter.setPen(toQColor(clWhite));
    // Text goes by the top of its cell, as Windows writes it, not by its baseline.
    const auto textOut = [&](int x, int y, const QStaticText& text) {
        painter.drawStaticText(QPoint(x, y), text);
    };
    textOut(0, 0, m_on);

    const int n = std::min<int>(m_numSwitches, BaseAddress::maxSwitches);
    // An empty bank still shows its body, band and "ON", and the division by n below is avoided.
    if (n == 0)
        return;
    const int slotTop = 13;
    const int slotBottom = bandTop - 3;
    const int half = (slotBottom - slotTop) / 2;
    // Multiplied before dividing to stay in integers: height 61 gives half = 11 and a knob of 9,
    // at rows 13 to 21 when on and 26 to 34 when off.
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
        // The digit goes under the "A", so bit 9 reads as A over 9.
        textOut(labelX, bandTop + fh - 1, m_digits[size_t(bit)]);
        // The same test as SwitchOn; if the two differed, the picture and StateText would
        // disagree. With m_onIsOne false, a 0 bit stands at ON.
        const bool on = bool(m_addressBits >> bit & 1) == m_onIsOne;
        if (on)
            rectangle(work, box(x, slotTop, x + slotW, slotTop + knobH), black, knob);
        else
            rectangle(work, box(x, slotBottom - knobH, x + slotW, slotBottom), black, knob);
    }
}

bool TBaseAddress::SwitchOn(int i) const
{
    const int bit = BaseAddress::switchBit(i, m_numSwitches, m_leftToRight);
    return bool(m_addressBits >> bit & 1u) == m_onIsOne;
}

// Lists slot indices in viewing order rather than upright order: 3 switches give 0, 1, 2, or 2, 1,
// 0 when the bank is turned down or left.
QList<int> TBaseAddress::SwitchesAsShown() const
{
    const int n = std::clamp(int(m_numSwitches), 0, BaseAddress::maxSwitches);
    QList<int> switches;
    for (int i = 0; i < n; ++i)
        switches.append(i);
    // A turned bank's upright left end is at the bottom (otLeft) or on the right (otDown).
    if (Orientation() == otLeft || Orientation() == otDown)
        std::reverse(switches.begin(), switches.end());
    return switches;
}

// Describes the bank in words. Three switches left to right, upright, with address 0x300 and ON as
// one give "switches A9 ON, A8 ON, A7 OFF".
QString TBaseAddress::StateText() const
{
    const QList<int> shown = SwitchesAsShown();
    if (shown.isEmpty())
        return QStringLiteral("no switches");
    QStringList switches;
    for (const int i : shown) {
        const int bit = BaseAddress::switchBit(i, m_numSwitches, m_leftToRight);
        switches.append(QStringLiteral("A%1 %2").arg(bit).arg(SwitchOn(i) ? QStringLiteral("ON") : QStringLiteral("OFF")));
    }
    return QStringLiteral("switches ") + switches.join(QStringLiteral(", "));
}
