#pragma once
// A bank of DIP switches showing an I/O base address: one switch per address line from
// A(10 - NumSwitches) to A9, each labelled and drawn ON or OFF. The page writes the address as
// hexadecimal text; the bank keeps only the bits its switches can set.

#include "HardwareDrawing.h"

#include <QFont>
#include <QList>
#include <QStaticText>
#include <QString>

#include <array>

namespace BaseAddress {

// Banks draw and mask at most this many switches: there are no lines below A0.
constexpr int maxSwitches = 10;

// Address bits 10 - N .. 9 for N switches (N clamped to 0 .. 10).
quint32 switchMask(int numSwitches);

// The address bit that switch i (counted from the upright drawing's left end) sets.
int switchBit(int i, int numSwitches, bool leftToRight);

// The label font as the page asks for it: "MS Sans Serif" at 8 points, 11 pixels at 96 dpi.
QFont labelFont();

} // namespace BaseAddress

class TBaseAddress : public THardwareDrawing {
    Q_OBJECT
    Q_PROPERTY(quint32 SwitchColor READ SwitchColor WRITE setSwitchColor)
    Q_PROPERTY(bool OnIsOne READ OnIsOne WRITE setOnIsOne)
    Q_PROPERTY(bool LeftToRight READ LeftToRight WRITE setLeftToRight)
    Q_PROPERTY(st::TOrientationType Orientation READ Orientation WRITE setOrientation)
    // Published as int with its range: a visual designer has no editor for a byte.
    Q_PROPERTY(int NumSwitches READ NumSwitches WRITE setNumSwitchesValue)
    Q_CLASSINFO("range:NumSwitches", "0..255")
    Q_PROPERTY(QString BaseAddressStr READ BaseAddressStr WRITE setBaseAddressStr)
    Q_PROPERTY(bool Interactive READ Interactive WRITE setInteractive)
    Q_PROPERTY(TNotifyEvent OnChange MEMBER OnChange)

public:
    explicit TBaseAddress(QWidget* parent = nullptr);

    TColor SwitchColor() const { return m_switchColor; }
    void setSwitchColor(TColor color);
    bool OnIsOne() const { return m_onIsOne; }
    void setOnIsOne(bool onIsOne);
    bool LeftToRight() const { return m_leftToRight; }
    void setLeftToRight(bool leftToRight);
    quint8 NumSwitches() const { return m_numSwitches; }
    // Does not re-mask AddressBits: the drawing reads the bits at their new places at once,
    // the new mask applies at the next address written.
    void setNumSwitches(quint8 count);
    // A value outside the byte's range is refused.
    void setNumSwitchesValue(int count);
    QString BaseAddressStr() const { return m_baseAddressStr; }
    // Keeps the hexadecimal digits of text, masked to the bank. Text without a digit is
    // ignored; more than eight significant digits throw EConvertError, changing nothing.
    void setBaseAddressStr(const QString& text);

    quint32 AddressBits() const { return m_addressBits; }

    // False: a picture only, as the page shows an address. True: a click on a switch flips
    // it, so a person can copy a card's switches in and read its address.
    bool Interactive() const { return m_interactive; }
    void setInteractive(bool interactive);
    // The switch drawn at point (control coordinates), counted from the upright drawing's
    // left end as switchBit counts; -1 off every switch.
    int SwitchAt(QPoint point) const;
    // What a click on switch i does: on an interactive bank the switch flips, BaseAddressStr
    // follows and OnChange fires; otherwise, or for a switch the bank has not, nothing.
    void PressSwitch(int i);
    // Whether switch i shows ON; the switches in the order they stand on screen, top to
    // bottom or left to right.
    bool SwitchOn(int i) const;
    QList<int> SwitchesAsShown() const;
    // Raised after a press has changed the address; writing BaseAddressStr raises nothing.
    TNotifyEvent OnChange;

    void Click() override;

    QString KindName() const override { return QStringLiteral("DIP switches"); }
    // "switches A9 OFF, A8 ON, ...", in the order the switches stand on screen, top to
    // bottom or left to right.
    QString StateText() const override;

protected:
    void drawUpright(QImage& work) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    TColor m_switchColor = 0xFFFFFF;
    bool m_onIsOne = false;
    bool m_leftToRight = false;
    quint8 m_numSwitches = 7;
    QString m_baseAddressStr = QStringLiteral("0");
    quint32 m_addressBits = 0;
    bool m_interactive = false;
    // A click flips a switch only when it is pressed and released on the same one.
    int m_pressedSwitch = -1;
    int m_clickedSwitch = -1;

    // The label font and its texts, laid out once: laying out a one-letter text on every
    // paint costs more than all the boxes together.
    QFont m_font = BaseAddress::labelFont();
    int m_tw = -1;
    QStaticText m_on;
    QStaticText m_a;
    std::array<QStaticText, BaseAddress::maxSwitches> m_digits;
};
