#include "HighlightGroup.h"

#include "BoardHighlight.h"
#include "BoardMenus.h"
#include "BoardSurface.h"
#include "PopupBuilder.h"
#include "PopupForm.h"
#include "RadioPanel.h"
#include "base/Seams.h"
#include "widgets/Control.h"
#include "widgets/Menu.h"
#include "x11/LiveGeometry.h"

#include <QApplication>

namespace {

// Circles whose leave grace runs: at most a few at a time, so a mouse entry need not look at
// every circle of the board for them.
QList<QPointer<TBoardHighlight>>& gracesRunning()
{
    static QList<QPointer<TBoardHighlight>> circles;
    return circles;
}

// A closed popup is not pinned: its entry would carry the check mark with nothing shown. A
// click can reach a circle whose popup is closed when the keyboard closed it (Done, the menu)
// while the pointer stayed on the circle; only a mouse entry opens it again.
bool pinnable(const TPopupForm* popup)
{
    return popup && popup->isVisible();
}

TForm* formWith(const QString& caption, int tag)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        auto* form = qobject_cast<TForm*>(window);
        if (form && form->Caption() == caption && form->Tag() == tag)
            return form;
    }
    return nullptr;
}

} // namespace

THighlightGroup::THighlightGroup(TBoardHighlight* circle)
    : m_circle(circle), m_board(TBoardSurface::of(circle->parentWidget()))
{
}

QList<QPointer<TBoardHighlight>> THighlightGroup::members() const
{
    return m_board ? m_board->groupOf(m_circle) : QList<QPointer<TBoardHighlight>>();
}

QList<TBoardHighlight*> THighlightGroup::circles() const
{
    QList<TBoardHighlight*> all;
    for (const QPointer<TBoardHighlight>& member : members()) {
        if (member)
            all.append(member);
    }
    if (all.isEmpty())
        all.append(m_circle);
    return all;
}

void THighlightGroup::open()
{
    TBoardHighlight* circle = m_circle;
    if (TPopupForm* popup = circle->Popup()) {
        if (popup->isHidden())
            circle->setPinned(false);
        PopupBuilder::show(popup);
        return;
    }
    if (formWith(circle->PlainTitle(), int(circle->HighlightType())))
        return;

    auto* popup = new TPopupForm(circle);
    circle->setPopup(popup);
    circle->setPinned(false);
    popup->setCaption(circle->PlainTitle());
    popup->setTag(int(circle->HighlightType()));
    const QPointer<TBoardHighlight> guard(circle);
    popup->OnActivation = [guard](bool active) {
        if (guard)
            guard->SetPopupActive(active, true);
    };
    popup->OnPointerLeft = [guard, window = QPointer<TPopupForm>(popup)] {
        if (!guard || !window)
            return;
        // The frame covers circles beneath it: a pointer that went from a circle onto the
        // frame and back enters that circle afresh. Asked of the display, not of Qt, whose
        // enter event for the circle may still be on its way.
        if (TBoardHighlight* back = THighlightGroup(guard).circleAtPointer())
            THighlightGroup(guard).enteredAgain(back);
        else
            window->Close();
    };
    popup->OnClose = [guard](QObject*) {
        if (guard)
            THighlightGroup(guard).closed();
    };

    PopupBuilder::Contents contents;
    contents.panel = circle->RadioPanel();
    contents.onBoardImage = m_board != nullptr;
    if (m_board)
        contents.designed = m_board->designedPlace();
    auto handler = [guard](void (THighlightGroup::*step)()) {
        return [guard, step] {
            if (guard)
                (THighlightGroup(guard).*step)();
        };
    };
    contents.previous = handler(&THighlightGroup::previous);
    contents.next = handler(&THighlightGroup::next);
    contents.done = handler(&THighlightGroup::done);
    PopupBuilder::build(popup, circle, contents);
}

void THighlightGroup::pin()
{
    if (pinnable(m_circle->Popup())) {
        m_circle->setPinned(true);
        checkMenuEntry(true);
    }
    for (const QPointer<TBoardHighlight>& member : members()) {
        if (member)
            pinOwn(member);
    }
}

void THighlightGroup::pinOwn(TBoardHighlight* circle)
{
    TPopupForm* popup = circle->Popup();
    if (!pinnable(popup))
        return;
    circle->setPinned(true);
    THighlightGroup(circle).checkMenuEntry(true);
    popup->SetFocus();
}

TBoardHighlight* THighlightGroup::circleAtPointer() const
{
    const QPoint at = Seams::cursorPos();
    for (TBoardHighlight* member : circles()) {
        if (member->isVisible() && member->rect().contains(member->mapFromGlobal(at)))
            // Not where another window covers the circle.
            return LiveGeometry::pointerIn(member->window()).value_or(true) ? member : nullptr;
    }
    return nullptr;
}

void THighlightGroup::enteredAgain(TBoardHighlight* back)
{
    // The popup is already where the entry would open it: closing and showing it again would
    // only leave the screen without it for a moment.
    QList<TBoardHighlight*> all = circles();
    if (!all.contains(m_circle))
        all.append(m_circle);
    const QPointer<TBoardHighlight> guard(back);
    for (TBoardHighlight* member : all) {
        TPopupForm* popup = member->Popup();
        if (!popup || !popup->isVisible())
            continue;
        popup->CloseOnLeave = false;
        popup->watchFrame();
        member->setPinned(false);
        THighlightGroup(member).checkMenuEntry(false);
    }
    if (guard)
        guard->MouseEnter(0);
}

void THighlightGroup::closed()
{
    checkMenuEntry(false);
    if (TPopupForm* popup = m_circle->Popup())
        popup->CloseOnLeave = false;
    m_circle->ClearHot();
    for (const QPointer<TBoardHighlight>& member : members()) {
        if (member)
            member->ClearHot();
    }
}

void THighlightGroup::done()
{
    if (TPopupForm* popup = m_circle->Popup())
        popup->Close();
}

void THighlightGroup::previous()
{
    walk(false);
}

void THighlightGroup::next()
{
    walk(true);
}

void THighlightGroup::walk(bool next)
{
    const BoardMenus::EntryPlace place = BoardMenus::find(m_circle);
    if (!place.typeMenu)
        return;
    const int n = place.typeMenu->count();
    const int j = place.index;
    const int target = next ? (j == n - 1 ? 0 : j + 1) : (j == 0 ? n - 1 : j - 1);
    // Held before the closing runs any handler that might change the menu.
    const QPointer<TMenuItem> entry = place.typeMenu->item(target);
    const QPointer<TBoardHighlight> circle(m_circle);
    if (TPopupForm* popup = m_circle->Popup())
        popup->Close();
    if (entry)
        fire(entry->OnClick, circle.data());
}

void THighlightGroup::addMenuEntry()
{
    BoardMenus::add(m_circle, [circle = QPointer<TBoardHighlight>(m_circle)](QObject* sender) {
        if (circle)
            THighlightGroup(circle).menuEntryClick(sender);
    });
}

TMenuItem* THighlightGroup::menuEntry() const
{
    return BoardMenus::entryOf(m_circle);
}

void THighlightGroup::checkMenuEntry(bool checked)
{
    // Pinning and closing come through here, with a menu or without.
    m_circle->tellReaders();
    if (TMenuItem* entry = menuEntry())
        entry->setChecked(checked);
}

void THighlightGroup::menuEntryClick(QObject* sender)
{
    if (Control::isExactly<TMenuItem>(sender) && static_cast<TMenuItem*>(sender)->Checked()) {
        if (TPopupForm* popup = m_circle->Popup()) {
            popup->Close();
            return;
        }
        for (const QPointer<TBoardHighlight>& member : members()) {
            if (member && member->Popup())
                THighlightGroup(member).menuEntryClick(sender);
        }
        return;
    }
    const QPointer<TBoardHighlight> guard(m_circle);
    m_circle->MouseEnter(0);
    if (guard)
        THighlightGroup(guard).pin();
    if (guard)
        guard->MouseLeave(0);
}

void THighlightGroup::press()
{
    if (TMenuItem* entry = menuEntry())
        entry->Click();
    else
        menuEntryClick(m_circle);
}

bool THighlightGroup::popupOpen() const
{
    for (const TBoardHighlight* member : circles()) {
        if (member->Popup() && member->Popup()->isVisible())
            return true;
    }
    return false;
}

bool THighlightGroup::popupPinned() const
{
    for (const TBoardHighlight* member : circles()) {
        if (member->Popup() && member->Popup()->isVisible() && member->Pinned())
            return true;
    }
    return false;
}

const TRadioPanel* THighlightGroup::panel() const
{
    for (const TBoardHighlight* member : circles()) {
        if (member->RadioPanel())
            return member->RadioPanel();
    }
    return nullptr;
}

bool THighlightGroup::hasPopup() const
{
    if (!m_board)
        return m_circle->CreatePopup() || m_circle->Popup();
    for (const QPointer<TBoardHighlight>& member : members()) {
        if (member && (member->CreatePopup() || member->Popup()))
            return true;
    }
    return false;
}

void THighlightGroup::settleLeaveGraces()
{
    QList<QPointer<TBoardHighlight>>& running = gracesRunning();
    running.removeIf([](const QPointer<TBoardHighlight>& c) { return !c || !c->LeaveGracePending(); });
    const QList<QPointer<TBoardHighlight>> graced = running;
    QWidget* parent = m_circle->parentWidget();
    for (const QPointer<TBoardHighlight>& circle : graced) {
        if (!circle || !circle->LeaveGracePending() || circle->parentWidget() != parent
            || (!parent && circle != m_circle))
            continue;
        if (circle == m_circle || (m_board && members().contains(circle)))
            circle->m_leaveGrace.stop();
        else
            circle->EndLeaveGrace();
    }
}

void THighlightGroup::enter(int marker)
{
    TBoardHighlight* circle = m_circle;
    if (marker == 0)
        settleLeaveGraces();
    if (circle->m_hot)
        return;
    circle->m_hot = true;
    circle->update();
    if (circle->m_createPopup)
        open();
    circle->tellReaders();
    if (marker == 1)
        return;
    for (const QPointer<TBoardHighlight>& member : members()) {
        if (member)
            member->MouseEnter(1);
    }
}

void THighlightGroup::leave(int marker)
{
    TBoardHighlight* circle = m_circle;
    if (!circle->m_hot)
        return;
    if (TPopupForm* popup = circle->Popup(); popup && !circle->m_pinned) {
        if (popup->pointerOnPopup()) {
            circle->PointerIntoPopup();
        } else {
            circle->m_leaveGrace.start();
            if (!gracesRunning().contains(circle))
                gracesRunning().append(circle);
        }
    }
    if (!hasPopup()) {
        // No popup will ever close for this group, and closing is what darkens it.
        circle->ClearHot();
        for (const QPointer<TBoardHighlight>& member : members()) {
            if (member)
                member->ClearHot();
        }
    }
    if (marker == 1)
        return;
    for (const QPointer<TBoardHighlight>& member : members()) {
        if (member)
            member->MouseLeave(1);
    }
}

void THighlightGroup::setPopupActive(bool active)
{
    // Raising moves a circle to the end of the child list: the walk keeps the child order it
    // started in, and each circle is seen once.
    for (const QPointer<TBoardHighlight>& member : members()) {
        if (member && member != m_circle)
            member->SetPopupActive(active, false);
    }
}
