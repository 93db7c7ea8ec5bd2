// The popups: the controls they are built with, how they grow, every transition of a group's
// popup, activation, and who frees what. Where they open is tst_popupplacement.

#include "BoardFixture.h"
#include "TestMain.h"

#include "board/BoardMenus.h"
#include "board/HighlightGroup.h"
#include "support/SummaryForm.h"
#include "widgets/ActiveControl.h"
#include "widgets/Anchors.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMenu>
#include <QScrollBar>
#include <memory>

namespace {

// Drives a group's popup through hover, click, menu, tour and closing, and checks the window, its
// controls and the circles afterwards. Most tests build a OneGroup, two circles sharing one panel,
// show its page, and then call MouseEnter directly or move a ScopedCursor. The circle that opens
// the popup first holds it and the other shares it, so Popup() is asked of one circle while Hot()
// is expected of both. Pointer position and pointer events are set separately, because several
// transitions turn on the two disagreeing.
QPoint globalCentre(QWidget* w)
{
    return w->mapToGlobal(w->rect().center());
}

// Counts the times a window was hidden, also where it was shown again at once.
struct HideCounter : QObject {
    int hides = 0;
    // Returning false lets the event go on to the window, so counting does not change how the
    // popup behaves.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            ++hides;
        return false;
    }
};

} // namespace

class TestPopupForm : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { quietPlatformWarnings(); }

    void fixedSettings();
    void childControls_data();
    void childControls();
    void growing_data();
    void growing();
    void memo();
    void panelEntersOnFirstBuildOnly();
    void focusOnFirstControl_data();
    void focusOnFirstControl();
    void titlesDifferingOnlyInAmpersands();

    void transitions_data();
    void transitions();
    void activation();
    void closingOnlyHides_data();
    void closingOnlyHides();
    void idleWithEverythingOpen();

    void pageFreesEverythingOnce();
    void builderGoesBeforePage();
    void panelGoesBeforePopup();

private:
    // A member rather than a local, so the same screen stays in place for all tests and their data
    // rows.
    ScopedScreen m_screen{QSize(1600, 1200)};
};

void TestPopupForm::fixedSettings()
{
    OneGroup g;
    QVERIFY(g.page.show());
    // Called directly, without moving the pointer. The popup is built and shown before the call
    // returns, so the checks below need no wait.
    g.b->MouseEnter(0);
    TPopupForm* popup = g.b->Popup();
    QVERIFY(popup->ToolWindow());
    QVERIFY(popup->AlwaysOnTop());
    // A caption with a close box and a sizing frame: no minimise, no maximise.
    const Qt::WindowFlags flags = popup->windowFlags();
    // Qt's window types are overlapping bit patterns, not separate flags: Qt::Tool contains the
    // bits of Qt::Dialog. Masking off the hints and comparing the whole type is therefore stricter
    // than testing for the flag.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(flags.testFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint));
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    // The circle's title has its ampersand taken out here. Caption and tag together are what
    // another circle finds an open popup by, as titlesDifferingOnlyInAmpersands relies on.
    QCOMPARE(popup->Caption(), QStringLiteral("Base Address"));
    QCOMPARE(popup->Tag(), 1);
    QCOMPARE(popup->parent(), g.b);
    QCOMPARE(qobject_cast<TBoardHighlight*>(popup->Owner()), g.b);
    QVERIFY(popup->isVisible());
    // The panel is moved into the popup, not copied: the page's own object now has the popup's
    // client as its parent.
    QCOMPARE(g.panel->parentWidget(), popup->client());
    QVERIFY(g.panel->InPopup);
    QVERIFY(g.panel->isVisible());
}

void TestPopupForm::childControls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("className");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<TAnchors>("anchors");

    // Panel 250 x 120 with a 40-pixel memo: client 250 x 211.
    QTest::newRow("panel") << "P" << QByteArray("TRadioPanel") << QRect(0, 0, 250, 120) << TAnchors(akLeft | akTop);
    // The 211 pixels of height add up as panel 0 to 120, memo 121 to 161, a gap of 6, buttons 167
    // to 192 and status bar 192 to 211. Apart from panel and memo that is 1 + 6 + 25 + 19 = 51.
    QTest::newRow("status bar") << "PopupStatus" << QByteArray("TStatusBar") << QRect(0, 192, 250, 19)
                                << TAnchors(akLeft | akRight | akBottom);
    QTest::newRow("previous") << "PreviousButton" << QByteArray("TButton") << QRect(6, 167, 58, 25)
                              << TAnchors(akLeft | akBottom);
    // Centred, (250 - 58) / 2 = 96, and anchored to neither side, so it is not tied to the left or
    // right edge when the popup widens.
    QTest::newRow("next") << "NextButton" << QByteArray("TButton") << QRect(96, 167, 58, 25) << TAnchors(akBottom);
    QTest::newRow("done") << "DoneButton" << QByteArray("TButton") << QRect(186, 167, 58, 25)
                          << TAnchors(akRight | akBottom);
    QTest::newRow("memo") << "StatusMemo" << QByteArray("TMemo") << QRect(6, 121, 238, 40)
                          << TAnchors(akLeft | akTop | akRight | akBottom);
}

void TestPopupForm::childControls()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, className);
    QFETCH(QRect, geometry);
    QFETCH(TAnchors, anchors);

    OneGroup g;
    QVERIFY(g.page.show());
    g.a->MouseEnter(0);
    TPopupForm* popup = g.a->Popup();
    QVERIFY2(popup, "g.a opened no popup");
    QCOMPARE(popup->ClientWidth(), 250);
    QCOMPARE(popup->ClientHeight(), 211);

    QStringList order;
    // Children are listed in the order they were given to their parent, unless raised or lowered
    // since. The comparison below thus fixes that the panel comes first and the popup's own
    // controls follow. The widget test skips helper objects that are no controls.
    for (QObject* child : popup->client()->children()) {
        if (child->isWidgetType())
            order.append(child->objectName());
    }
    QCOMPARE(order, (QStringList{"P", "PopupStatus", "PreviousButton", "NextButton", "DoneButton", "StatusMemo"}));

    // Direct children only, so that a control of the same name inside the panel cannot be taken
    // for one of the popup's.
    auto* control = popup->client()->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
    QVERIFY(control);
    QCOMPARE(QByteArray(control->metaObject()->className()), className);
    QCOMPARE(control->geometry(), geometry);
    QCOMPARE(Anchors::get(control), anchors);
    // Dropping the six letters of "Button" from the name leaves the label: "PreviousButton" must
    // read "Previous".
    if (auto* button = qobject_cast<TButton*>(control))
        QCOMPARE(button->text(), name.chopped(6));
    if (control == popup->PopupStatus)
        QVERIFY(popup->PopupStatus->currentMessage().isEmpty());
}

void TestPopupForm::growing_data()
{
    QTest::addColumn<TAnchors>("finalAnchors");
    QTest::addColumn<QRect>("panelAfter");

    QTest::newRow("panel anchored left and top") << TAnchors(akLeft | akTop) << QRect(0, 0, 250, 120);
    // The popup grows from 250 x 211 to 290 x 241. A panel anchored on all sides takes the whole
    // gain, 250 + 40 by 120 + 30, while one anchored left and top keeps its size.
    QTest::newRow("panel anchored all round") << TAnchors(akLeft | akTop | akRight | akBottom) << QRect(0, 0, 290, 150);
}

void TestPopupForm::growing()
{
    QFETCH(TAnchors, finalAnchors);
    QFETCH(QRect, panelAfter);

    OneGroup g;
    // Set before the circle is entered, so the anchors are there when the popup is built and takes
    // the panel in.
    g.panel->setFinalAnchors(finalAnchors);
    QVERIFY(g.page.show());
    g.a->MouseEnter(0);
    TPopupForm* popup = g.a->Popup();
    QVERIFY2(popup, "g.a opened no popup");
    const QSize first = popup->size();
    const auto geometryOf = [&](const char* name) {
        return popup->client()->findChild<QWidget*>(QLatin1String(name))->geometry();
    };

    // 40 wider and 30 taller. Previous only moves down by 30, Done moves down and right by 40, and
    // Next moves right by half the gain, from 96 to 116. The memo is held on all sides and
    // stretches from 238 x 40 to 278 x 70.
    popup->setClientSize(290, 241);
    QCOMPARE(geometryOf("PopupStatus"), QRect(0, 222, 290, 19));
    QCOMPARE(geometryOf("PreviousButton"), QRect(6, 197, 58, 25));
    QCOMPARE(geometryOf("NextButton"), QRect(116, 197, 58, 25)); // keeps its relative place
    QCOMPARE(geometryOf("DoneButton"), QRect(226, 197, 58, 25));
    QCOMPARE(geometryOf("StatusMemo"), QRect(6, 121, 278, 70));
    QCOMPARE(g.panel->geometry(), panelAfter);

    // Smaller than the first size is refused.
    popup->resize(150, 100);
    // A widget's resize is clamped to its minimum size. The popup's minimum is the size it was
    // first built with, so 150 x 100 ends up there.
    QCOMPARE(popup->size(), first);
    QCOMPARE(popup->minimumSize(), first);
}

void TestPopupForm::memo()
{
    QStringList many;
    // Thirty lines are far more than a memo 40 pixels high can show, which the scroll range check
    // below depends on.
    for (int i = 0; i < 30; ++i)
        many.append(QStringLiteral("Line %1 of the explanation").arg(i));
    OneGroup g;
    g.panel->setLines(many);
    QVERIFY(g.page.show());
    ScopedCursor cursor;
    g.page.hover(cursor, g.a);
    TPopupForm* popup = g.a->Popup();
    QVERIFY2(popup, "g.a opened no popup");
    auto* memo = popup->findChild<TMemo*>(QStringLiteral("StatusMemo"));
    QCOMPARE(memo->Lines(), many);
    QVERIFY(memo->isReadOnly());
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // The scroll range is worked out when the text is laid out, which may come after the popup is
    // shown, hence the polling.
    QTRY_VERIFY(memo->verticalScrollBar()->maximum() > 0); // more text than fits: it scrolls

    memo->setFocus();
    // Key presses sent straight to the focused memo must leave its text alone, so read-only holds
    // for real input and not just as a property.
    QTest::keyClicks(memo, QStringLiteral("typed"));
    QCOMPARE(memo->Lines(), many);

    // The text was copied once: later changes to the panel's lines do not reach the memo.
    g.panel->setLines({QStringLiteral("changed")});
    g.page.hoverAway(cursor);
    QTRY_VERIFY(!popup->isVisible());
    // The group's other circle brings back the same popup instead of building one, so the memo
    // still holds the first text.
    g.page.hover(cursor, g.b);
    QVERIFY(popup->isVisible());
    QCOMPARE(memo->Lines(), many);
}

void TestPopupForm::panelEntersOnFirstBuildOnly()
{
    OneGroup g;
    QVERIFY(g.page.show());
    int enters = 0;
    // Installed before the first hover, because the panel is entered while the popup is being
    // opened. A failed comparison leaves only this lambda, so that entry would go uncounted and
    // the count below would fail too.
    g.panel->OnEnter = [&](QObject* sender) {
        QCOMPARE(sender, g.panel);
        ++enters;
    };
    ScopedCursor cursor;
    g.page.hover(cursor, g.a);
    QCOMPARE(enters, 1);
    // Nothing inside this panel takes the focus, so the panel itself becomes the active control.
    QCOMPARE(ActiveControl::of(g.a->Popup()), g.panel);
    g.page.hoverAway(cursor);
    QTRY_VERIFY(g.a->Popup() && !g.a->Popup()->isVisible());
    g.page.hover(cursor, g.a);
    // Gives a late focus event time to arrive; without the wait, a second entry could come after
    // the count was read.
    QTest::qWait(20);
    QVERIFY(g.a->Popup() && g.a->Popup()->isVisible());
    QCOMPARE(enters, 1);
}

// Typing goes into the panel's first control in tab order that takes the focus at once,
// however the popup opened; the panel is entered once.
void TestPopupForm::focusOnFirstControl_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("boxFirst");
    // Three ways of opening times two tab orders make six rows, each with a fresh page, so every
    // opening is a first build.
    for (const char* how : {"hover", "tour", "menu"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1, field first in tab order").arg(QLatin1String(how))))
            << QString::fromLatin1(how) << false;
        QTest::newRow(qPrintable(QStringLiteral("%1, box first in tab order").arg(QLatin1String(how))))
            << QString::fromLatin1(how) << true;
    }
}

void TestPopupForm::focusOnFirstControl()
{
    QFETCH(QString, how);
    QFETCH(bool, boxFirst);
    OneGroup g;
    // Ahead of them a label and a disabled field, which take no focus.
    new TLabel(g.panel);
    auto* disabled = new TEdit(g.panel);
    disabled->setEnabled(false);
    TComboBox* box = nullptr;
    TEdit* field = nullptr;
    for (int i = 0; i < 2; ++i) {
        // New widgets join the end of the tab order, so creation order decides. With boxFirst
        // true, round 0 makes the box and round 1 the field; with false, round 0 compares true to
        // false and makes the field first.
        if ((i == 0) == boxFirst) {
            box = new TComboBox(g.panel);
            box->setEditable(true);
        } else {
            field = new TEdit(g.panel);
        }
    }
    // The two pointer types have no common type of their own, so one side is cast to QWidget* for
    // the conditional to compile.
    QWidget* first = boxFirst ? static_cast<QWidget*>(box) : field;
    // Names the circle the tour opens. The hover and menu rows do not depend on it.
    g.page.board->setFirst(g.a);
    QVERIFY(g.page.show());
    int enters = 0;
    g.panel->OnEnter = [&](QObject*) { ++enters; };

    ScopedCursor cursor;
    if (how == QLatin1String("hover")) {
        g.page.hover(cursor, g.a);
    } else if (how == QLatin1String("tour")) {
        QEvent tour(WM_STARTTOUR);
        QCoreApplication::sendEvent(g.page.board, &tour);
    } else {
        TestPage::choose(g.page.entry(QStringLiteral("&Settings"), QStringLiteral("Base &Address")));
    }
    TPopupForm* popup = g.a->Popup();
    QVERIFY(popup);
    // The active control is settled as soon as the popup is open. Window activation and real
    // keyboard focus come from the window system later, so the next two checks poll.
    QCOMPARE(ActiveControl::of(popup), first);
    QTRY_VERIFY(popup->isActiveWindow());
    QTRY_VERIFY(first->hasFocus());
    // Read only after the focus has really arrived: choosing the control and then receiving the
    // focus must count as one entry, not two.
    QCOMPARE(enters, 1);
    if (!boxFirst) {
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2a8"));
        QCOMPARE(field->text(), QStringLiteral("2a8"));
    }
}

void TestPopupForm::titlesDifferingOnlyInAmpersands()
{
    TestPage page;
    TRadioPanel* p = page.panel(QStringLiteral("P"), {500, 10, 194, 100});
    TRadioPanel* q = page.panel(QStringLiteral("Q"), {500, 10, 194, 100});
    // Both titles come down to "Base Address" once the ampersands are gone, and both circles are
    // of the same kind. They still have separate panels, so they are two groups whose popups
    // cannot be told apart by caption and tag.
    TBoardHighlight* a = page.circle(QStringLiteral("A"), QStringLiteral("Base &Address"), htSettings, {10, 10}, p);
    TBoardHighlight* b = page.circle(QStringLiteral("B"), QStringLiteral("&Base Address"), htSettings, {80, 10}, q);
    QVERIFY(page.show());
    ScopedCursor cursor;
    page.hover(cursor, a);
    page.hoverAway(cursor);
    // The popup must exist and be hidden before the second circle is entered; otherwise the test
    // could not tell finding it from showing it.
    QTRY_VERIFY(a->Popup() && !a->Popup()->isVisible());

    page.hover(cursor, b); // finds a's popup by caption and tag: builds and shows nothing
    QCOMPARE(TestPage::popups().size(), 1);
    QVERIFY(!b->Popup());
    QVERIFY(a->Popup() && !a->Popup()->isVisible());
    QVERIFY(!q->InPopup);
    page.hoverAway(cursor);
    QVERIFY(b->Hot()); // no popup of its own to close, so it stays lit
}

void TestPopupForm::transitions_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("pinned");
    QTest::addColumn<bool>("closeOnLeave");
    QTest::addColumn<bool>("hot");
    QTest::addColumn<bool>("checked");

    // Each row is a comma-separated script, played from left to right on a new page, and the state
    // expected at its end. The hot flag is expected of both circles.
    const auto row = [](const char* name, const char* actions, bool visible, bool pinned, bool closeOnLeave,
                        bool hot, bool checked) {
        QTest::newRow(name) << QString::fromLatin1(actions).split(QLatin1Char(',')) << visible << pinned
                            << closeOnLeave << hot << checked;
    };
    //                                                        visible pinned leave  hot    checked
    row("built: open, unpinned", "enter", true, false, false, true, false);
    // Leaving for elsewhere, the popup waits a moment for the pointer to cross the gap to it.
    row("unpinned, leave elsewhere: open for the grace", "enter,leaveOut", true, false, false, true, false);
    // Differs from the row before only by the wait: leaving alone closes nothing, the grace
    // running out does.
    row("unpinned, leave elsewhere, grace over: closed", "enter,leaveOut,graceOver", false, false, false, false, false);
    row("in the grace, into the popup: pinned, closing on leave", "enter,leaveOut,intoPopup", true, true, true, true,
        true);
    // The frame sends no enter event, so nothing happens until the grace ends. Then the pointer's
    // position, within the outer rectangle, pins the popup instead of closing it.
    row("in the grace, onto its frame: pinned when it ends", "enter,leaveOut,ontoFrame,graceOver", true, true, true,
        true, true);
    row("in the grace, back on the circle: stays open", "enter,leaveOut,enter,graceOver", true, false, false, true,
        false);
    row("in the grace, onto the group's other circle: stays open", "enter,leaveOut,enterB,graceOver", true, false,
        false, true, false);
    // Done closes at once, and the grace running out afterwards must find nothing left to do.
    row("in the grace, Done: closed", "enter,leaveOut,done,graceOver", false, false, false, false, false);
    // The entry is unchecked while the popup is unpinned, so choosing it pins. Once pinned, the
    // popup must outlast the end of the grace. A checked entry closes instead, as a later row
    // shows.
    row("in the grace, the menu entry: pinned", "enter,leaveOut,menu,graceOver", true, true, false, true, true);
    row("unpinned, leave into popup: pinned, closing on leave", "enter,leaveIn", true, true, true, true, true);
    // Pinned stays true although the popup is hidden and the entry unchecked: closing does not
    // clear the flag. The next hover does, as in the row that enters again after Done. The flag
    // alone therefore does not say that a popup is open.
    row("closing on leave, leave popup: closed", "enter,leaveIn,popupLeave", false, true, false, false, false);
    row("closing on leave, leave a control inside: open", "enter,leaveIn,innerLeave", true, true, true, true, true);
    row("closing on leave, Done: closed", "enter,leaveIn,done", false, true, false, false, false);
    // The window manager's frame brings no leave when the pointer goes on from it.
    row("closing on leave, through its frame and away: closed", "enter,leaveIn,popupToFrame,watch,frameAway,watch",
        false, true, false, false, false);
    row("closing on leave, resting on its frame: open", "enter,leaveIn,popupToFrame,watch", true, true, true, true,
        true);
    // The frame covers the circle's top: back on the circle from the frame, the popup is open
    // again, unpinned, and a click pins it. (Offscreen the hidden popup's window already hands
    // the pointer back to the circle; under X11 only the fresh entry does, which e2e_popupmoves
    // shows.)
    row("from the circle onto its frame and back: open again, unpinned", "enter,circleToFrame,backOnCircle,watch",
        true, false, false, true, false);
    row("from the circle onto its frame and back, click: pinned", "enter,circleToFrame,backOnCircle,watch,click",
        true, true, false, true, true);
    // The display has the pointer back on the circle before Qt's enter event for it arrives.
    // Neither way does the popup leave the screen for a moment on the way.
    row("from the circle onto its frame and back, enter still on its way: open, unpinned",
        "enter,countHides,circleToFrame,pointerBack,watch,neverHidden", true, false, false, true, false);
    row("from the circle onto its frame and back, enter late: open, unpinned",
        "enter,countHides,circleToFrame,pointerBack,watch,backOnCircle,neverHidden", true, false, false, true, false);
    row("from the circle onto its frame and back, enter first: open, unpinned",
        "enter,countHides,circleToFrame,backOnCircle,watch,neverHidden", true, false, false, true, false);
    // A menu opened from the popup that reaches past its edge is part of it while it is open.
    row("closing on leave, onto its own menu past its edge: open", "enter,leaveIn,ownMenu,watch", true, true, true,
        true, true);
    row("closing on leave, off its own menu: closed", "enter,leaveIn,ownMenu,watch,offMenu,watch", false, true,
        false, false, false);
    // Same place and same pointer as the row for its own menu; only the menu's owner differs, and
    // that decides whether the popup stays.
    row("closing on leave, onto another program's menu: closed", "enter,leaveIn,foreignMenu,watch", false, true,
        false, false, false);
    row("unpinned, click: pinned", "enter,click", true, true, false, true, true);
    row("pinned, leave elsewhere: open", "enter,click,leaveOut", true, true, false, true, true);
    // A popup pinned by a click never starts closing on leave, even when the pointer passes
    // through it. Only one pinned by the pointer moving in does.
    row("pinned, into and out of popup: open", "enter,click,leaveIn,popupLeave", true, true, false, true, true);
    row("pinned, Done: closed", "enter,click,done", false, true, false, false, false);
    row("pinned, close box: closed", "enter,click,closeBox", false, true, false, false, false);
    row("pinned, checked entry: closed", "enter,click,menu", false, true, false, false, false);
    // With a single entry, stepping on comes back to the same group, so the popup is open and
    // pinned again rather than left closed.
    row("pinned, Next on the one entry: reopened pinned", "enter,click,next", true, true, false, true, true);
    row("pinned, Previous on the one entry: reopened pinned", "enter,click,previous", true, true, false, true, true);
    row("closed, enter: open, unpinned again", "enter,click,done,enter", true, false, false, true, false);
    row("closed by leaving, enter: open", "enter,leaveOut,graceOver,enter", true, false, false, true, false);
    row("not built, entry: open, pinned", "menu", true, true, false, true, true);
    row("not built, start of the tour: open, pinned", "tour", true, true, false, true, true);
}

void TestPopupForm::transitions()
{
    QFETCH(QStringList, actions);
    OneGroup g;
    // Declared after g so that it is destroyed before it. The menu's parent belongs to the page;
    // were the page to go first, it would delete the menu and this pointer would delete it again.
    std::unique_ptr<QMenu> menu;
    // The tour thus opens the popup through g.b while hovering uses g.a, so either circle may turn
    // out to be the one holding it.
    g.page.board->setFirst(g.b);
    QVERIFY(g.page.show());
    ScopedCursor cursor;
    HideCounter hides;
    // Asked afresh at each use, since the popup does not exist until some action builds it. The
    // result is null before that.
    const auto popup = [&] { return g.a->Popup() ? g.a->Popup() : g.b->Popup(); };
    const auto button = [&](const char* name) {
        return popup() ? popup()->findChild<TButton*>(QLatin1String(name)) : nullptr;
    };
    // The actions that act on the popup, and the button each needs.
    static const QHash<QString, const char*> onPopup = {
        {QStringLiteral("intoPopup"), nullptr}, {QStringLiteral("ontoFrame"), nullptr}, {QStringLiteral("leaveIn"), nullptr}, {QStringLiteral("popupLeave"), nullptr}, {QStringLiteral("innerLeave"), "DoneButton"}, {QStringLiteral("ownMenu"), nullptr}, {QStringLiteral("foreignMenu"), nullptr}, {QStringLiteral("done"), "DoneButton"}, {QStringLiteral("next"), "NextButton"}, {QStringLiteral("previous"), "PreviousButton"}, {QStringLiteral("closeBox"), nullptr}};

    for (const QString& action : actions) {
        // Checked before the action runs, so a missing popup or button ends the row with a message
        // naming the action instead of a null dereference. A null entry in the table means that
        // the action needs no button.
        if (onPopup.contains(action)) {
            QVERIFY2(popup(), qPrintable(action + QLatin1String(": no popup to act on")));
            if (const char* needed = onPopup.value(action))
                QVERIFY2(button(needed), qPrintable(action + QLatin1String(": the popup has no ") + needed));
        }
        if (action == QLatin1String("enter")) {
            g.page.hover(cursor, g.a);
        } else if (action == QLatin1String("enterB")) {
            g.page.hover(cursor, g.b);
        } else if (action == QLatin1String("leaveOut")) {
            g.page.hoverAway(cursor);
        } else if (action == QLatin1String("graceOver")) {
            // As long again as the grace, by the clock: its timer ends it.
            QTest::qWait(TBoardHighlight::LeaveGraceMs + 100);
        } else if (action == QLatin1String("intoPopup")) {
            // Unlike leaveIn, this also delivers the enter to the popup, which ends the grace by
            // an event rather than by position.
            enterWindow(cursor, popup()->client(), QPoint(10, 10));
        } else if (action == QLatin1String("ontoFrame")) {
            // Inside the outer rectangle but not the window: no enter event comes.
            cursor.moveTo(popup()->outerRect().topLeft());
        } else if (action == QLatin1String("leaveIn")) {
            // Qt sees the pointer leave the circle; it has gone into the popup window.
            cursor.moveTo(globalCentre(popup()));
            // The target is a spot on the board away from the circles. The pointer was put over
            // the popup first, so it is already there when Qt reports that the circle was left.
            QTest::mouseMove(g.page.form.get(), g.page.board->mapTo(g.page.form.get(), QPoint(590, 215)));
        } else if (action == QLatin1String("popupToFrame")) {
            cursor.moveTo(popup()->outerRect().topLeft());
            QEvent leave(QEvent::Leave);
            // The popup is told that the pointer left it, although the position is still inside
            // its outer rectangle. It has to tell the frame from elsewhere by the position.
            QCoreApplication::sendEvent(popup(), &leave);
        } else if (action == QLatin1String("frameAway")) {
            // Moves the pointer and sends nothing, as a real frame would. The popup can learn of
            // this only from its own check, which the following watch allows for.
            cursor.moveTo(popup()->outerRect().bottomRight() + QPoint(40, 40));
        } else if (action == QLatin1String("circleToFrame")) {
            // Qt sees the pointer leave the circle for a window that is not ours.
            cursor.moveTo(popup()->outerRect().topLeft());
            QTest::mouseMove(g.page.form.get(), g.page.board->mapTo(g.page.form.get(), QPoint(590, 215)));
        } else if (action == QLatin1String("countHides")) {
            QVERIFY2(popup(), "countHides: no popup to watch");
            // Installed partway through the script, so hides before this action are not counted.
            popup()->installEventFilter(&hides);
        } else if (action == QLatin1String("neverHidden")) {
            QCOMPARE(hides.hides, 0);
        } else if (action == QLatin1String("pointerBack")) {
            // Position only, without the enter event that backOnCircle brings. Having both lets
            // the rows put the popup's check before, between or after the two.
            cursor.moveTo(globalCentre(g.a));
        } else if (action == QLatin1String("backOnCircle")) {
            g.page.hover(cursor, g.a);
        } else if (action == QLatin1String("popupLeave")) {
            cursor.moveTo(popup()->outerRect().bottomRight() + QPoint(5, 5));
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(popup(), &leave);
        } else if (action == QLatin1String("innerLeave")) {
            auto* memo = popup()->findChild<TMemo*>(QStringLiteral("StatusMemo"));
            QVERIFY2(memo, "the popup has no memo");
            // The pointer rests on a button inside the popup while the memo reports a leave, so
            // crossing between two inner controls must not count as leaving the popup.
            cursor.moveTo(globalCentre(button("DoneButton")));
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(memo, &leave);
        } else if (action == QLatin1String("ownMenu") || action == QLatin1String("foreignMenu")) {
            // The memo's context menu, opened just past the popup's right edge; opening it
            // takes the pointer away from the memo.
            auto* memo = popup()->findChild<TMemo*>(QStringLiteral("StatusMemo"));
            QVERIFY2(memo, "the popup has no memo");
            // The owner is the one difference between the two actions: the memo lies inside the
            // popup, the form does not.
            QWidget* owner = action == QLatin1String("ownMenu") ? static_cast<QWidget*>(memo) : g.page.form.get();
            menu = std::make_unique<QMenu>(owner);
            menu->addAction(QStringLiteral("Select All"));
            menu->popup(popup()->outerRect().topRight() + QPoint(5, 20));
            QTRY_VERIFY(menu->isVisible());
            cursor.moveTo(menu->frameGeometry().center());
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(memo, &leave);
        } else if (action == QLatin1String("offMenu")) {
            QVERIFY2(menu, "offMenu: no menu is open");
            // Moves away from the menu without closing it. An open menu keeps the popup open only
            // while the pointer is on it.
            cursor.moveTo(menu->frameGeometry().bottomRight() + QPoint(40, 40));
        } else if (action == QLatin1String("watch")) {
            // Past the popup's check of where the pointer went.
            QTest::qWait(150);
        } else if (action == QLatin1String("click")) {
            // Hovers first, since a click comes with the pointer on the circle; on an open popup
            // this changes nothing by itself.
            g.page.hover(cursor, g.a);
            QTest::mouseClick(g.a, Qt::LeftButton, {}, QPoint(32, 32));
        } else if (action == QLatin1String("done")) {
            button("DoneButton")->click();
        } else if (action == QLatin1String("next")) {
            button("NextButton")->click();
        } else if (action == QLatin1String("previous")) {
            button("PreviousButton")->click();
        } else if (action == QLatin1String("closeBox")) {
            popup()->close();
        } else if (action == QLatin1String("menu")) {
            TestPage::choose(g.page.entry(QStringLiteral("&Settings"), QStringLiteral("Base &Address")));
        } else if (action == QLatin1String("tour")) {
            QEvent tour(WM_STARTTOUR);
            QCoreApplication::sendEvent(g.page.board, &tour);
        } else {
            // A misspelt action fails the row under its own name instead of being passed over.
            QFAIL(qPrintable(action));
        }
    }

    // Whatever the route, the group has one popup: it is hidden and shown again, not built twice.
    QCOMPARE(TestPage::popups().size(), 1);
    QVERIFY2(popup(), "no circle of the group holds the popup");
    TBoardHighlight* builder = g.a->Popup() ? g.a : g.b;
    // The popup is held by one circle, never by both, so Pinned() has to be asked of that one.
    QVERIFY(!(g.a->Popup() && g.b->Popup()));
    QTEST(popup()->isVisible(), "visible");
    QTEST(builder->Pinned(), "pinned");
    QTEST(popup()->CloseOnLeave, "closeOnLeave");
    QTEST(g.a->Hot(), "hot");
    // The same column is compared for both circles, because the group lights and goes dark as a
    // whole.
    QTEST(g.b->Hot(), "hot");
    QTEST(g.page.entry(QStringLiteral("&Settings"), QStringLiteral("Base &Address"))->Checked(), "checked");
}

void TestPopupForm::activation()
{
    OneGroup g;
    QVERIFY(g.page.show());
    // Waits for the main window to be active first, so that the activation seen later is the
    // popup's.
    QTRY_VERIFY(g.page.form->isActiveWindow());
    QList<QObject*> activations;
    QList<QObject*> deactivations;
    g.panel->OnActivate = [&](QObject* sender) { activations.append(sender); };
    g.panel->OnDeactivate = [&](QObject* sender) { deactivations.append(sender); };
    TButton* button = new TButton(g.page.form->client());
    button->setGeometry(700, 500, 80, 25);
    button->show();
    button->setFocus();

    ScopedCursor cursor;
    g.page.hover(cursor, g.a);
    TPopupForm* popup = g.a->Popup();
    QVERIFY2(popup, "g.a opened no popup");
    QTRY_VERIFY(popup->isActiveWindow());
    QTRY_VERIFY(g.a->PopupActive() && g.b->PopupActive());
    // Compares addresses, not pixels: shownImage() hands out one of the circle's own images, and
    // the test asks which.
    QCOMPARE(&g.a->shownImage(), &g.a->HotImage());
    // One element proves that the event came once, and that its sender is the popup rather than
    // the panel.
    QCOMPARE(activations, (QList<QObject*>{popup}));

    g.page.form->activateWindow();
    QTRY_VERIFY(!g.a->PopupActive() && !g.b->PopupActive());
    QCOMPARE(&g.a->shownImage(), &g.a->LitImage()); // still open behind the main window
    QCOMPARE(deactivations, (QList<QObject*>{popup}));
}

// Every way of closing hides the popup and keeps its native window; shown again, it is where
// the user left it, at the size the user gave it.
void TestPopupForm::closingOnlyHides_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Done") << QStringLiteral("done");
    QTest::newRow("close box") << QStringLiteral("closeBox");
    QTest::newRow("pointer away") << QStringLiteral("away");
}

void TestPopupForm::closingOnlyHides()
{
    QFETCH(QString, how);
    OneGroup g;
    QVERIFY(g.page.show());
    g.a->MouseEnter(0);
    TPopupForm* popup = g.a->Popup();
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    // Stands in for a user moving and resizing the window. The geometry is recorded afterwards, so
    // the popup must return here and not to the place it first opened at.
    popup->move(popup->pos() + QPoint(30, 40));
    popup->resize(popup->size() + QSize(20, 10));
    const QRect placed = popup->frameGeometry();
    const QSize sized = popup->size();
    QPlatformWindow* native = popup->windowHandle()->handle();
    QVERIFY(native);

    if (how == QLatin1String("done")) {
        popup->findChild<TButton*>(QStringLiteral("DoneButton"))->click();
    } else if (how == QLatin1String("closeBox")) {
        // QWidget::close() returns false when the close event was not accepted, which is how a
        // hidden but kept window shows itself.
        QVERIFY(!popup->close()); // the close runs, the window only hides
    } else {
        // The pointer is put well away from the popup before the leave is reported; left inside
        // the popup, it would pin it instead.
        ScopedCursor cursor(QPoint(5, 5));
        g.a->MouseLeave(0);
    }
    QTRY_VERIFY(!popup->isVisible()); // leaving waits out its grace
    QVERIFY(!g.a->Hot());
    QVERIFY(popup->windowHandle());
    QCOMPARE(popup->windowHandle()->handle(), native);

    // Reopened through the other circle, which has to find the hidden popup that g.a still holds.
    g.b->MouseEnter(0);
    QVERIFY(popup->isVisible());
    QCOMPARE(g.a->Popup(), popup);
    QCOMPARE(popup->windowHandle()->handle(), native);
    QCOMPARE(popup->frameGeometry(), placed);
    QCOMPARE(popup->size(), sized);
}

namespace {

// Counts the timer events that reach any object of the program.
class TimerCount : public QObject {
public:
    // A filter on the application object sees events for all objects of the main thread before
    // they are delivered, so no window has to be watched one by one.
    TimerCount() { qApp->installEventFilter(this); }
    ~TimerCount() override { qApp->removeEventFilter(this); }
    int count = 0;
    QStringList receivers;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Timer) {
            ++count;
            // Class names are kept only so that a failure can say which objects are still ticking.
            receivers.append(QString::fromLatin1(watched->metaObject()->className()));
        }
        return false;
    }
};

} // namespace

// Every popup pinned and the summary open beside them: left alone, the program gets no timer
// event for a whole second, once what the last steps set off has run out.
void TestPopupForm::idleWithEverythingOpen()
{
    OneGroup g;
    TRadioPanel* q = g.page.panel(QStringLiteral("Q"), {200, 300, 194, 100});
    new TEdit(q);
    TBoardHighlight* c = g.page.circle(QStringLiteral("C"), QStringLiteral("&IRQ Level"), htSettings, {200, 10}, q);
    TRadioPanel* r = g.page.panel(QStringLiteral("R"), {900, 300, 194, 100});
    g.page.circle(QStringLiteral("D"), QStringLiteral("Buffer &Enabling"), htOptions, {300, 10}, r);
    QVERIFY(g.page.show());
    ScopedCursor cursor;
    g.page.hover(cursor, g.a);
    QTest::mouseClick(g.a, Qt::LeftButton, {}, QPoint(32, 32));
    g.page.hover(cursor, c);
    QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(32, 32));
    // The third group is opened from the menu, the other two by hover and click. All three end up
    // pinned, so moving the pointer away closes none of them.
    TestPage::choose(g.page.entry(QStringLiteral("&Options"), QStringLiteral("Buffer &Enabling")));
    g.page.hoverAway(cursor);
    const QList<TPopupForm*> popups = TestPage::popups();
    QCOMPARE(popups.size(), 3);
    for (TPopupForm* popup : popups)
        QVERIFY(popup->isVisible());
    // On the stack and declared after g, so it is gone before the form it was given.
    TSummaryForm summary(
        g.page.form.get(), [] { return QStringLiteral("Test page"); }, QStringLiteral("s.txt"));
    summary.show();
    summary.activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&summary));

    TimerCount timers;
    bool quiet = false;
    QElapsedTimer clock;
    clock.start();
    // A caret may blink for a few seconds after the last input; a timer that ticks for ever
    // never gives a quiet second.
    while (!quiet && clock.elapsed() < 10000) {
        // Cleared for each round, so a round passes only if its own full second was quiet. Timers
        // from the steps above may spoil the first rounds; after ten seconds the loop gives up.
        timers.count = 0;
        timers.receivers.clear();
        QTest::qWait(1000);
        quiet = timers.count == 0;
    }
    QVERIFY2(quiet, qPrintable(timers.receivers.join(QLatin1Char(' '))));
    for (TPopupForm* popup : popups)
        QVERIFY(popup->isVisible());
}

void TestPopupForm::pageFreesEverythingOnce()
{
    // Two groups' popups built, one pinned and active, with their panels inside: the page
    // frees them all with itself, each once (AddressSanitizer watches this run).
    auto g = std::make_unique<OneGroup>();
    TRadioPanel* q = g->page.panel(QStringLiteral("Q"), {500, 300, 194, 100});
    TBoardHighlight* c = g->page.circle(QStringLiteral("C"), QStringLiteral("&IRQ Level"), htSettings, {200, 10}, q);
    QVERIFY(g->page.show());
    ScopedCursor cursor;
    g->page.hover(cursor, c);
    g->page.hoverAway(cursor);
    g->page.hover(cursor, g->a);
    THighlightGroup(g->a).pin();
    QTRY_VERIFY(g->a->Popup() && g->a->Popup()->isActiveWindow());
    const QPointer<TPopupForm> popup = g->a->Popup();
    const QPointer<TPopupForm> hidden = c->Popup();
    const QPointer<TRadioPanel> panel = g->panel;
    const QPointer<TRadioPanel> other = q;
    QVERIFY(popup && hidden && !hidden->isVisible());
    // Both panels live inside popups by now, though the page created them. A guarded pointer turns
    // null when its object is destroyed, so the check below shows that nothing was left behind.
    g.reset();
    QVERIFY(!popup && !hidden && !panel && !other);
}

void TestPopupForm::builderGoesBeforePage()
{
    OneGroup g;
    QVERIFY(g.page.show());
    ScopedCursor cursor;
    g.page.hover(cursor, g.a);
    const QPointer<TPopupForm> popup = g.a->Popup();
    const QPointer<TRadioPanel> panel = g.panel;
    QVERIFY(popup && popup->isVisible());
    // g.a dangles from here on, so only g.b is used below.
    delete g.a;
    // The popup and the panel living in it go with the circle that owns the popup.
    QVERIFY(!popup);
    QVERIFY(!panel);
    // The surviving circle shared the panel that has just been freed. Its link has to be cleared,
    // or its next hover would use a dead object.
    QVERIFY(!g.b->RadioPanel());
    // The rest of the group carries on without a panel.
    g.page.hoverAway(cursor);
    g.page.hover(cursor, g.b);
    // The group's popup went with g.a, so g.b builds one of its own, this time without a panel to
    // take in.
    QVERIFY(g.b->Popup());
    QVERIFY(g.b->Popup() && g.b->Popup()->isVisible());
}

void TestPopupForm::panelGoesBeforePopup()
{
    OneGroup g;
    QVERIFY(g.page.show());
    g.a->MouseEnter(0);
    TPopupForm* popup = g.a->Popup();
    QVERIFY2(popup, "g.a opened no popup");
    // The panel is a child of the popup here. Deleting a QObject takes it out of its parent, so
    // the popup will not delete it again.
    delete g.panel;
    QVERIFY(!g.a->RadioPanel());
    // Done has to work with the panel gone. It closes without a grace, so the popup is hidden as
    // soon as the click returns.
    popup->findChild<TButton*>(QStringLiteral("DoneButton"))->click();
    QVERIFY(!popup->isVisible());
    QVERIFY(!g.a->Hot());
}

KPX_TEST_MAIN(TestPopupForm)
#include "tst_popupform.moc"
