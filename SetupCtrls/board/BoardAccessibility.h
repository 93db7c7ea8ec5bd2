#pragma once
// What a screen reader learns of the board: each circle is a button named after its group,
// described by its panel's first line, pressed like its menu entry, expanded while its
// group's popup is open and checked while it is pinned; the panel's fields carry the group's
// title.

#include <QAccessibleWidget>

class TBoardHighlight;
class TRadioPanel;

namespace BoardAccessibility {

// Names the panel's edit fields and combo boxes after the group, where the page named none.
void nameFields(TRadioPanel* panel, const QString& title);
// The popup of the circle's group is shown.
bool popupOpen(const TBoardHighlight* circle);
// It is shown and pinned: the group's menu entry has its check mark.
bool popupPinned(const TBoardHighlight* circle);
// Tells an assistive technology to read the circle's state again.
void popupStateChanged(TBoardHighlight* circle);
// What choosing the group's menu entry does; without an entry, opens the popup pinned.
void press(TBoardHighlight* circle);

} // namespace BoardAccessibility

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
