#pragma once
// What the two- and three-pin jumpers share: the colours of base, pins and cap and the black
// outline. Each jumper publishes them itself, in its own order among its properties.

#include "HardwareDrawing.h"

class TJumper : public THardwareDrawing {
    Q_OBJECT

public:
    TColor BaseColor() const { return m_baseColor; }
    void setBaseColor(TColor color);
    TColor PinColor() const { return m_pinColor; }
    void setPinColor(TColor color);
    TColor JumperColor() const { return m_jumperColor; }
    void setJumperColor(TColor color);
    TBorderStyle BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(TBorderStyle style);

protected:
    explicit TJumper(QWidget* parent)
        : THardwareDrawing(parent) {}

private:
    TColor m_baseColor = 0x808080;
    TColor m_pinColor = 0x00FFFF;
    TColor m_jumperColor = 0x000080;
    TBorderStyle m_borderStyle = bsSingle;
};
