#pragma once
// A two-pin jumper header: a base with two pins, or a cap over both when closed. A click
// toggles it; inside a radio panel with RadioEnabled it becomes the panel's one closed jumper.

#include "Jumper.h"
#include "board/RadioMember.h"

#include <QList>

class TTwoJumper : public TJumper, public TRadioMember {
    Q_OBJECT
    Q_PROPERTY(bool Closed READ Closed WRITE setClosed)
    Q_PROPERTY(quint32 BaseColor READ BaseColor WRITE setBaseColor)
    Q_PROPERTY(quint32 PinColor READ PinColor WRITE setPinColor)
    Q_PROPERTY(quint32 JumperColor READ JumperColor WRITE setJumperColor)
    Q_PROPERTY(st::TOrientationType Orientation READ Orientation WRITE setOrientation)
    Q_PROPERTY(tk::TBorderStyle BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(TNotifyEvent OnClick MEMBER OnClick)

public:
    explicit TTwoJumper(QWidget* parent = nullptr);

    bool Closed() const override { return m_closed; }
    void setClosed(bool closed) override;
    const QMetaObject* radioClass() const override { return &staticMetaObject; }

    void Click() override;

    QString KindName() const override { return QStringLiteral("Jumper"); }
    // "IRQ5 jumper closed"; "jumper open" without a label beside it.
    QString StateText() const override;
    // The name the label beside the jumper gives it: its caption, or the item of a box in
    // the same panel that is a word and that number ("IRQ5" for a label "5"); empty without
    // a label.
    QString JumperName() const;
    // The jumpers of one row in words, left to right: "the IRQ5 jumper closed, the others
    // open", "all jumpers open".
    static QString RowText(QList<const TTwoJumper*> row);

protected:
    void drawUpright(QImage& work) override;

private:
    bool m_closed = false;
};
