/*
 * Each setter writes its field through one helper and asks for a repaint only when the value
 * really differed, so assigning a property its present value costs nothing.
 */
#include "Jumper.h"

namespace {

template <typename T>
bool store(T& field, T value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

void TJumper::setBaseColor(TColor color)
{
    if (store(m_baseColor, color))
        update();
}

void TJumper::setPinColor(TColor color)
{
    if (store(m_pinColor, color))
        update();
}

void TJumper::setJumperColor(TColor color)
{
    if (store(m_jumperColor, color))
        update();
}

void TJumper::setBorderStyle(TBorderStyle style)
{
    if (store(m_borderStyle, style))
        update();
}
