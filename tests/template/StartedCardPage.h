#pragma once
// The card page shown and started as at its first activation (header line, File-menu entries,
// help window), with the help window that the start opens put away again so it takes no
// activation from the popups; the pointer stays far outside every window.

#include "CardPage.h"
#include "MainForm.h"
#include "StdCtrls.h"
#include "TestSupport.h"
#include "board/BoardHighlight.h"
#include "board/BoardImage.h"
#include "board/PopupForm.h"
#include "support/SetupSupporter.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <algorithm>
#include <memory>

// The offscreen platform warns of window services it lacks; nothing else is dropped.
inline void quietPlatformWarnings()
{
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (text.startsWith(QLatin1String("This plugin does not support")))
            return;
        if (previous)
            previous(type, context, text);
    });
}

struct StartedCardPage {
    StartedCardPage()
    {
        CardPage::load(form.get());
        form->showInState();
        shown = QTest::qWaitForWindowActive(form.get())
            && QTest::qWaitFor([this] { return form->SetSup->HelpForm() && form->SetSup->HelpForm()->isVisible(); })
            && QTest::qWaitFor([this] {
                   const auto circles = form->BoardImage1->findChildren<TBoardHighlight*>();
                   return std::all_of(circles.begin(), circles.end(), [](auto* c) { return c->Prepared(); });
               });
        if (shown)
            form->SetSup->HelpForm()->hide();
    }

    TBoardHighlight* circle(const QString& name) const { return form->component<TBoardHighlight>(name); }

    static TPopupForm* popupOf(TBoardHighlight* c)
    {
        for (const QPointer<TBoardHighlight>& member : c->group()) {
            if (member && member->Popup())
                return member->Popup();
        }
        return nullptr;
    }

    // Opens the group's popup as the pointer entering its circle does; its panel is entered.
    // Null unless the popup became the active window.
    TPopupForm* open(const QString& circleName)
    {
        TBoardHighlight* c = circle(circleName);
        c->MouseEnter(0);
        TPopupForm* popup = popupOf(c);
        if (!popup || !QTest::qWaitFor([popup] { return QApplication::activeWindow() == popup; }))
            return nullptr;
        return popup;
    }

    ScopedCursor cursor;
    std::unique_ptr<TMainForm> form = std::make_unique<TMainForm>();
    bool shown = false;
};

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
    view->scrollTo(view->model()->index(index, 0));
    const QRect item = view->visualRect(view->model()->index(index, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
    return QTest::qWaitFor([view] { return !view->window()->isVisible(); });
}
