#pragma once
// The loaded card page, shown, with every circle painted once (so the board knows where it was
// laid out and the menu entries exist), the cursor seam far outside every window.
// CardPageFixture keeps the page from starting (no header, no help window to take the
// activation from the popup under test); StartedCardPage starts it as its first activation
// does and puts the help window that the start opens away again.

#include "CardPage.h"
#include "MainForm.h"
#include "TestSupport.h"
#include "board/BoardHighlight.h"
#include "board/BoardImage.h"
#include "board/HighlightGroup.h"
#include "board/PopupForm.h"
#include "support/SetupSupporter.h"
#include "widgets/StdCtrls.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <algorithm>
#include <memory>

inline void selectAll(QWidget* w)
{
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
}

// Clicks into the box, opens its list from the keyboard and clicks the item, as the user
// picks it.
inline bool pickFromList(TComboBox* box, const QString& text)
{
    const int index = box->findText(text);
    if (index < 0)
        return false;
    QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView* view = box->view();
    if (!QTest::qWaitForWindowExposed(view->window()))
        return false;
    // Items below the eighth are scrolled into the list first, as its scroll bar would.
    view->scrollTo(view->model()->index(index, 0));
    const QRect item = view->visualRect(view->model()->index(index, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
    return QTest::qWaitFor([view] { return !view->window()->isVisible(); });
}

struct CardPageFixture {
    enum class Start { No,
                       AsFirstActivation };

    explicit CardPageFixture(Start start = Start::No)
    {
        CardPage::load(form.get());
        if (start == Start::No)
            form->OnActivate = nullptr;
        form->showInState();
        shown = QTest::qWaitForWindowActive(form.get());
        if (shown && start == Start::AsFirstActivation) {
            shown = QTest::qWaitFor([this] { return form->SetSup->HelpForm() && form->SetSup->HelpForm()->isVisible(); });
            if (shown)
                form->SetSup->HelpForm()->hide();
        }
        shown = shown && QTest::qWaitFor([this] {
                    const auto circles = form->BoardImage1->findChildren<TBoardHighlight*>();
                    return !circles.isEmpty()
                        && std::all_of(circles.begin(), circles.end(), [](TBoardHighlight* c) { return c->Prepared(); });
                });
    }

    TBoardHighlight* circle(const QString& name) const { return form->component<TBoardHighlight>(name); }

    // Enters the circle as the platform reports it, with the pointer away from every popup;
    // the group's popup opens and its panel takes the focus. Null unless it became the active
    // window (a tool window counts as active while its main window is, so ask the application).
    TPopupForm* open(const QString& name)
    {
        TBoardHighlight* c = circle(name);
        c->MouseEnter(0);
        TPopupForm* popup = popupOf(c);
        if (!popup || !QTest::qWaitFor([popup] { return QApplication::activeWindow() == popup; }))
            return nullptr;
        return popup;
    }

    // The group's one popup, whichever circle built it.
    static TPopupForm* popupOf(TBoardHighlight* c)
    {
        for (const QPointer<TBoardHighlight>& member : THighlightGroup(c).members()) {
            if (member && member->Popup())
                return member->Popup();
        }
        return nullptr;
    }

    ScopedCursor cursor;
    std::unique_ptr<TMainForm> form = std::make_unique<TMainForm>();
    bool shown = false;
};

struct StartedCardPage : CardPageFixture {
    StartedCardPage()
        : CardPageFixture(Start::AsFirstActivation) {}
};
