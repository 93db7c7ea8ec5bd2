#pragma once
// A highlight group: the circles with the same board image, title and type, in the board's
// child order. It lights, opens, pins and closes as one; it has one popup, built by the
// circle first entered, which owns it, and one menu entry. A circle that is not on a board
// image is a group of its own with no members.

#include <QList>
#include <QPointer>

class QObject;
class TBoardHighlight;
class TBoardSurface;
class TMenuItem;
class TRadioPanel;

class THighlightGroup {
public:
    explicit THighlightGroup(TBoardHighlight* circle);

    // The circles of the group in child order, circle included; empty off a board image.
    QList<QPointer<TBoardHighlight>> members() const;
    bool onBoardImage() const { return m_board != nullptr; }

    // The group's popup for the circle: shown again if the circle built it, left alone if
    // another window already carries its caption and tag, built otherwise.
    void open();
    // Pins the group's popup, checks its menu entry and focuses it.
    void pin();
    // The popup's close event: unchecks the entry and darkens the group.
    void closed();
    // Done: closes the circle's popup.
    void done();
    // Walk the entries of the circle's type menu, wrapping around at both ends.
    void previous();
    void next();

    // Adds the group's entry at the circle's first paint, making the type menu when missing.
    void addMenuEntry();
    // The group's entry; none without one.
    TMenuItem* menuEntry() const;
    void checkMenuEntry(bool checked);
    // An entry with the check mark closes its popup; anything else opens it pinned.
    void menuEntryClick(QObject* sender);
    // What choosing the menu entry does; without an entry, opens the popup pinned.
    void press();

    // The popup is shown; shown and pinned.
    bool popupOpen() const;
    bool popupPinned() const;
    // The first panel a member links.
    const TRadioPanel* panel() const;
    // Some member builds a popup, or has one.
    bool hasPopup() const;

    void enter(int marker);
    void leave(int marker);
    // The popup of the group was (de)activated: the circles light or darken, raised.
    void setPopupActive(bool active);

private:
    // Pins the circle's own popup.
    static void pinOwn(TBoardHighlight* circle);
    // A pointer entering a circle ends the graces on its board: its own group's popup stays as
    // it is, any other closes.
    void settleLeaveGraces();
    // The group's circle under the pointer as the display has it now, if any.
    TBoardHighlight* circleAtPointer() const;
    // The pointer came back onto a circle of the group while the popup was still open: the
    // popup stays, as a fresh entry from that circle leaves it.
    void enteredAgain(TBoardHighlight* back);
    void walk(bool next);
    // The members, or the circle alone off a board image.
    QList<TBoardHighlight*> circles() const;

    friend class TGroupBehaviour;

    TBoardHighlight* m_circle;
    TBoardSurface* m_board;
};
