#pragma once
// What a screen reader learns of the board: each circle is a button named after its group,
// described by its panel's first line, pressed like its menu entry, expanded while its
// group's popup is open and checked while it is pinned.

#include <QAccessibleWidget>

class TBoardHighlight;

class TAccessibleCircle : public QAccessibleWidget {
public:
    explicit TAccessibleCircle(TBoardHighlight* circle);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    TBoardHighlight* circle() const;
};
