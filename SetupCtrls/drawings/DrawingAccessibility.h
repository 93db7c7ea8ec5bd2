#pragma once
// A hardware drawing as a screen reader sees it: a graphic named by its kind ("Jumper") and
// described by the words of its state, which it announces as they change. A switch bank that
// takes clicks offers one action per switch, named after its address line.

#include <QAccessibleWidget>

class TBaseAddress;
class THardwareDrawing;

class TAccessibleDrawing : public QAccessibleWidget {
public:
    explicit TAccessibleDrawing(THardwareDrawing* drawing);

    QString text(QAccessible::Text t) const override;

    QStringList actionNames() const override;
    QString localizedActionName(const QString& name) const override;
    QString localizedActionDescription(const QString& name) const override;
    void doAction(const QString& name) override;
    QStringList keyBindingsForAction(const QString& name) const override;

private:
    // The bank whose switches can be pressed, or null.
    TBaseAddress* pressableBank() const;
    // The bank's switch that action name presses, or -1.
    int switchNamed(const QString& name) const;
};
