#pragma once
// The loaded card page, shown, with every circle painted once (so the board knows where it was
// laid out and the menu entries exist), the cursor seam far outside every window.

#include "CardPage.h"
#include "MainForm.h"
#include "TestSupport.h"
#include "board/BoardHighlight.h"
#include "board/BoardImage.h"
#include "board/PopupForm.h"

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <memory>

inline void selectAll(QWidget* w)
{
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
}

struct CardPageFixture {
    CardPageFixture()
    {
        CardPage::load(form.get());
        // The help window would open by itself after the first activation and take the
        // activation away from the popup under test.
        form->OnActivate = nullptr;
        form->showInState();
        shown = QTest::qWaitForWindowActive(form.get()) && QTest::qWaitFor([this] {
            const auto circles = form->BoardImage1->findChildren<TBoardHighlight*>();
            return !circles.isEmpty()
                && std::all_of(circles.begin(), circles.end(), [](TBoardHighlight* c) { return c->Prepared(); });
        });
    }

    TBoardHighlight* circle(const char* name) const
    {
        return form->component<TBoardHighlight>(QString::fromLatin1(name));
    }

    // Enters the circle as the platform reports it, with the pointer away from every popup;
    // the group's popup opens and its panel takes the focus. Null unless it became the active
    // window (a tool window counts as active while its main window is, so ask the application).
    TPopupForm* open(const char* name)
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
        for (const QPointer<TBoardHighlight>& member : c->group()) {
            if (member && member->Popup())
                return member->Popup();
        }
        return nullptr;
    }

    ScopedCursor cursor;
    std::unique_ptr<TMainForm> form = std::make_unique<TMainForm>();
    bool shown = false;
};
