#pragma once
// A three-pin jumper header: a base with three pins and a cap over the left pair, the right
// pair or neither. A click steps the cap to its next position.

#include "Jumper.h"

class TThreeJumper : public TJumper {
    Q_OBJECT
    Q_PROPERTY(st::TJumperState JumperState READ JumperState WRITE setJumperState)
    Q_PROPERTY(quint32 BaseColor READ BaseColor WRITE setBaseColor)
    Q_PROPERTY(quint32 PinColor READ PinColor WRITE setPinColor)
    Q_PROPERTY(quint32 JumperColor READ JumperColor WRITE setJumperColor)
    Q_PROPERTY(st::TOrientationType Orientation READ Orientation WRITE setOrientation)
    Q_PROPERTY(tk::TBorderStyle BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(bool AllowOpen READ AllowOpen WRITE setAllowOpen)

public:
    explicit TThreeJumper(QWidget* parent = nullptr);

    TJumperState JumperState() const { return m_jumperState; }
    // Drops jsOpen while AllowOpen is false, without a word.
    void setJumperState(TJumperState state);
    bool AllowOpen() const { return m_allowOpen; }
    // Forbidding the open state moves an open jumper to jsLeft.
    void setAllowOpen(bool allow);

    void Click() override;

    QString KindName() const override { return QStringLiteral("Jumper"); }
    // "jumper on BEN" after the label beside the capped pair's end; without labels the pins
    // are named by where they lie on screen ("jumper on the left two pins"); "no jumper".
    QString StateText() const override;

protected:
    void drawUpright(QImage& work) override;

private:
    TJumperState m_jumperState = jsOpen;
    bool m_allowOpen = true;
};
