#pragma once
// A hardware drawing as a screen reader sees it: a graphic named by its kind ("Jumper") and
// described by the words of its state, which it announces as they change.

#include <QAccessibleWidget>

class THardwareDrawing;

class TAccessibleDrawing : public QAccessibleWidget {
public:
    explicit TAccessibleDrawing(THardwareDrawing* drawing);

    QString text(QAccessible::Text t) const override;
};
