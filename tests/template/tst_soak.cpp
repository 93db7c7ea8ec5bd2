// A long run of mouse entries, exits and clicks over the card page's ten circles, in an order
// drawn from a fixed seed: the four groups keep one popup each, their states stay consistent
// after every step, and memory stays flat.

#include "CardPage.h"
#include "MainForm.h"
#include "TestMain.h"
#include "TestSupport.h"
#include "board/BoardHighlight.h"
#include "board/BoardImage.h"
#include "board/PopupForm.h"
#include "board/RadioPanel.h"
#include "drawings/TwoJumper.h"
#include "widgets/Menu.h"
#include "widgets/StdCtrls.h"

#include <QApplication>
#include <QFile>
#include <QTest>
#include <algorithm>
#include <memory>
#include <random>
#include <unistd.h>

namespace {

// AddressSanitizer holds freed memory back (its quarantine), so resident memory grows there
// whatever the program does: the bound holds for ordinary builds only.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool freedMemoryHeldBack = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool freedMemoryHeldBack = true;
#else
constexpr bool freedMemoryHeldBack = false;
#endif
#else
constexpr bool freedMemoryHeldBack = false;
#endif

// Multiplies the second field of statm, the resident pages, by the page size: 25000 pages of 4096
// bytes give 102400000. Returns -1 when the file can't be opened or has fewer than two fields, so
// callers must check the sign before they subtract.
qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() * sysconf(_SC_PAGESIZE) : -1;
}

struct Group {
    QString title;
    QList<TBoardHighlight*> circles;
    TRadioPanel* panel = nullptr;
    TMenuItem* entry = nullptr;

    // The first circle that has a popup, or null while the group has none. Taking the first is
    // enough because inconsistency() reports a group in which more than one circle has built a
    // popup.
    TBoardHighlight* builder() const
    {
        for (TBoardHighlight* c : circles) {
            if (c->Popup())
                return c;
        }
        return nullptr;
    }
    TPopupForm* popup() const
    {
        TBoardHighlight* b = builder();
        return b ? b->Popup() : nullptr;
    }
};

// Qt lists hidden windows among the top-level widgets too, so a popup that was closed but not
// freed is still found here.
QList<TPopupForm*> allPopups()
{
    QList<TPopupForm*> found;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* popup = qobject_cast<TPopupForm*>(window))
            found.append(popup);
    }
    return found;
}

} // namespace

class tst_Soak : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { quietPlatformWarnings(); }
    void tenThousandSteps();

private:
    // Empty when the page is consistent, else what is wrong.
    QString inconsistency(bool settled);

    std::unique_ptr<TMainForm> m_form;
    // The groups hold plain pointers into the form's widgets and menu, so they are usable only
    // while m_form lives.
    QList<Group> m_groups;
    // Popups are added and never taken out. A freed one stays as a null entry, so the size counts
    // every popup noticed so far, not just those alive now.
    QList<QPointer<TPopupForm>> m_seen;
};

// Returns the first mismatch found. It also records new popups in m_seen, so it has to run after
// each step to notice them. Pass settled as true only right after events were processed; the
// activation check alone depends on it.
QString tst_Soak::inconsistency(bool settled)
{
    for (TPopupForm* popup : allPopups()) {
        if (!m_seen.contains(popup))
            m_seen.append(popup);
    }
    // One popup per group makes four. A group that freed its popup and built another would bring
    // the count to five, even if only four are alive.
    if (m_seen.size() > 4)
        return QStringLiteral("%1 popups have existed").arg(m_seen.size());
    for (const QPointer<TPopupForm>& popup : std::as_const(m_seen)) {
        if (!popup)
            return QStringLiteral("a popup was freed");
    }

    for (const Group& g : std::as_const(m_groups)) {
        const QString in = g.title + QLatin1String(": ");
        int builders = 0;
        for (TBoardHighlight* c : g.circles)
            builders += c->Popup() ? 1 : 0;
        if (builders > 1)
            return in + QStringLiteral("%1 circles built a popup").arg(builders);
        TBoardHighlight* builder = g.builder();
        TPopupForm* popup = g.popup();
        const bool visible = popup && popup->isVisible();
        if (popup) {
            // A popup here implies a builder, since g.popup() goes through g.builder(). An owner
            // that isn't a circle casts to null and so fails the comparison as well.
            if (qobject_cast<TBoardHighlight*>(popup->Owner()) != builder || popup->parent() != builder)
                return in + QStringLiteral("the popup does not belong to its builder");
            if (popup->Caption() != builder->PlainTitle() || popup->Tag() != int(builder->HighlightType()))
                return in + QStringLiteral("the popup's caption or tag changed");
            if (g.panel->parentWidget() != popup->client() || !g.panel->InPopup)
                return in + QStringLiteral("the panel is not in the popup");
            // The search goes through all descendants, so buttons added by a second build of the
            // contents would raise the count above three wherever they sit in the popup.
            if (popup->findChildren<TButton*>().size() != 3)
                return in + QStringLiteral("the popup's buttons were built again");
            // These two checks work in one direction: the flag requires the state, but the state
            // doesn't require the flag. Closing on leave needs a pinned popup and the grace period
            // an unpinned one, so the two can't both hold.
            if (popup->CloseOnLeave && !(visible && builder->Pinned()))
                return in + QStringLiteral("closing on leave while not open and pinned");
            if (builder->LeaveGracePending() && !(visible && !builder->Pinned()))
                return in + QStringLiteral("waiting for the pointer while not open and unpinned");
        } else if (g.panel->InPopup) {
            return in + QStringLiteral("the panel moved without a popup");
        }
        // The group's circles are lit exactly while its popup is open.
        for (TBoardHighlight* c : g.circles) {
            // Without a popup, visible is false, so this also demands that all circles of a group
            // that has built nothing are dark.
            if (c->Hot() != visible)
                return in + QStringLiteral("%1 is %2 with the popup %3").arg(c->objectName(), c->Hot() ? "hot" : "dark", visible ? "open" : "closed");
            if (c != builder && (c->Pinned() || c->Popup()))
                return in + QStringLiteral("%1 is pinned without a popup").arg(c->objectName());
            if (c->PopupActive() != g.circles.first()->PopupActive())
                return in + QStringLiteral("the circles disagree on the popup's activation");
        }
        // The entry is checked exactly while the popup is open and pinned.
        const bool pinnedOpen = visible && builder->Pinned();
        if (g.entry->Checked() != pinnedOpen)
            return in + QStringLiteral("entry %1 with the popup %2").arg(g.entry->Checked() ? "checked" : "unchecked", pinnedOpen ? "pinned" : "not pinned");
        // The window system reports activation through events, so the comparison waits for a
        // settled step. Looking at the first circle is enough, as the loop above has found all
        // circles of the group in agreement.
        if (settled && g.circles.first()->PopupActive() != (popup && QApplication::activeWindow() == popup))
            return in + QStringLiteral("activation shown as %1").arg(g.circles.first()->PopupActive());
    }

    TMainMenu* menu = m_form->MainMenu1;
    if (menu->count() != 3 || menu->item(1)->count() != 4)
        return QStringLiteral("the menu changed");
    const auto jumpers = m_form->IRQPanel->findChildren<TTwoJumper*>(Qt::FindDirectChildrenOnly);
    // The row is either not built at all or complete with 11 jumpers; IRQJumpers[1] tells which.
    // Jumpers nested deeper than the panel's direct children aren't counted.
    if (jumpers.size() != (m_form->IRQJumpers[1] ? 11 : 0))
        return QStringLiteral("%1 interrupt jumpers").arg(jumpers.size());
    return {};
}

void tst_Soak::tenThousandSteps()
{
    ScopedCursor cursor;
    const QPoint outside(-10000, -10000);
    m_form = std::make_unique<TMainForm>();
    CardPage::load(m_form.get());
    m_form->showInState();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));

    const QList<TBoardHighlight*> circles = m_form->BoardImage1->findChildren<TBoardHighlight*>();
    QCOMPARE(circles.size(), 10);
    // The circles become ready while the event loop runs, so the test waits for all ten before it
    // sends them any entry or click.
    QTRY_VERIFY(std::all_of(circles.begin(), circles.end(), [](TBoardHighlight* c) { return c->Prepared(); }));
    for (TBoardHighlight* c : circles) {
        auto it = std::find_if(m_groups.begin(), m_groups.end(), [c](const Group& g) { return g.title == c->Title(); });
        if (it == m_groups.end()) {
            Group g;
            g.title = c->Title();
            g.panel = c->RadioPanel();
            m_groups.append(g);
            // Appending can move the list's storage, so the iterator is taken again from the new
            // end instead of reusing the old one.
            it = m_groups.end() - 1;
        }
        it->circles.append(c);
    }
    QCOMPARE(m_groups.size(), 4);
    TMenuItem* settings = m_form->MainMenu1->item(1);
    for (Group& g : m_groups) {
        for (int i = 0; i < settings->count(); ++i) {
            if (settings->item(i)->Caption() == g.title)
                g.entry = settings->item(i);
        }
        QVERIFY2(g.entry, qPrintable(g.title));
    }
    QVERIFY2(inconsistency(false).isEmpty(), qPrintable(inconsistency(false)));

    // The C++ standard fixes the numbers this generator yields for a seed, and a plain remainder
    // is used instead of a library distribution, whose results may differ between implementations.
    std::mt19937 random(20240611);
    const int steps = 10000;
    const int warmUp = 1000;
    qint64 rssAfterWarmUp = 0;
    int topLevelsAfterWarmUp = 0;
    // The pointer rests on at most one circle: the platform leaves one circle before it enters
    // another and clicks only the circle under the pointer. The keyboard (Done, a menu entry)
    // acts wherever the pointer is.
    TBoardHighlight* over = nullptr;
    const auto centreOf = [](QWidget* w) { return w->mapToGlobal(w->rect().center()); };
    // The cursor moves before the handlers run, so code that asks for the pointer's position
    // during them finds the new place. The old circle is left before the new one is entered. If
    // the pointer is already on the target, nothing is sent.
    const auto moveOnto = [&](TBoardHighlight* target) {
        if (over == target)
            return;
        cursor.moveTo(centreOf(target));
        if (over)
            over->MouseLeave(0);
        over = target;
        target->MouseEnter(0);
    };
    QStringList recent;
    for (int step = 0; step < steps; ++step) {
        TBoardHighlight* c = circles.at(int(random() % 10));
        const Group& g = *std::find_if(m_groups.begin(), m_groups.end(),
                                       [c](const Group& group) { return group.circles.contains(c); });
        // Percentages by range: 30 enter, 20 leave elsewhere, 15 leave into the popup, 20 click, 7
        // leave the popup, 4 Done, 4 menu entry. A draw of 60 is not below 50 but below 65, so the
        // pointer goes into the popup.
        const unsigned action = random() % 100;
        QString what;
        if (action < 30) {
            what = QStringLiteral("enter");
            moveOnto(c);
        } else if (action < 50) {
            what = QStringLiteral("leave elsewhere");
            moveOnto(c);
            cursor.moveTo(outside);
            over = nullptr;
            c->MouseLeave(0);
            // The popup waits for the pointer a moment; often the moment passes before the
            // next step, else the next entry elsewhere ends it.
            if (TBoardHighlight* builder = g.builder(); builder && builder->LeaveGracePending() && random() % 2 == 0) {
                // The extra number is drawn only while the builder is waiting, so a change in when
                // circles wait shifts all later steps of the run. The builder may be another
                // circle of the group than c.
                what = QStringLiteral("leave elsewhere, grace over");
                builder->EndLeaveGrace();
            }
        } else if (action < 65) {
            what = QStringLiteral("leave into the popup");
            moveOnto(c);
            // Asked for after moveOnto(), because entering the circle may have just built the
            // popup.
            TPopupForm* popup = g.popup();
            cursor.moveTo(popup ? popup->outerRect().center() : outside);
            over = nullptr;
            c->MouseLeave(0);
        } else if (action < 85) {
            what = QStringLiteral("click");
            moveOnto(c);
            c->Click();
        } else if (action < 92) {
            // The pointer, inside the popup, leaves it (or a control in it) for a point outside.
            what = QStringLiteral("leave the popup");
            TPopupForm* popup = g.popup();
            if (!over && popup && popup->outerRect().contains(cursor.position())) {
                cursor.moveTo(outside);
                QEvent leave(QEvent::Leave);
                QCoreApplication::sendEvent(popup->findChild<TMemo*>(), &leave);
            }
        } else if (action < 96) {
            what = QStringLiteral("Done");
            if (TPopupForm* popup = g.popup(); popup && popup->isVisible())
                popup->findChild<TButton*>(QStringLiteral("DoneButton"))->click();
        } else {
            what = QStringLiteral("menu entry");
            g.entry->action()->trigger();
        }

        // The last few steps, to tell how a failure came about.
        recent.append(QStringLiteral("%1 %2").arg(what, c->objectName()));
        if (recent.size() > 6)
            recent.removeFirst();

        // Steps 19, 39, 59 and so on let pending events run. In between, steps follow each other
        // without the test processing events, so the checks see the state that the calls
        // themselves left.
        const bool settle = step % 20 == 19;
        if (settle)
            QCoreApplication::processEvents();
        const QString wrong = inconsistency(settle);
        QVERIFY2(wrong.isEmpty(),
                 qPrintable(QStringLiteral("step %1: %2 (after %3)").arg(step).arg(wrong, recent.join(QLatin1String(", ")))));

        // Step 999 is the thousandth and also a settling one (999 % 20 is 19), so the baseline is
        // taken with events processed, as is the final reading.
        if (step == warmUp - 1) {
            rssAfterWarmUp = residentBytes();
            topLevelsAfterWarmUp = int(QApplication::topLevelWidgets().size());
        }
    }
    QCoreApplication::processEvents();
    const qint64 rssAtEnd = residentBytes();

    QCOMPARE(m_seen.size(), 4);
    for (const Group& g : std::as_const(m_groups))
        QVERIFY2(g.popup(), qPrintable(g.title));
    // Holds only if all four popups were already built during the warm-up, since each is a
    // top-level window. It also catches other windows piling up.
    QCOMPARE(int(QApplication::topLevelWidgets().size()), topLevelsAfterWarmUp);

    qInfo("resident memory after %d steps: %lld KiB; after %d steps: %lld KiB", warmUp, rssAfterWarmUp / 1024,
          steps, rssAtEnd / 1024);
    // Without this, two failed readings of -1 would give a growth of 0 and pass the bound below.
    QVERIFY(rssAfterWarmUp > 0 && rssAtEnd > 0);
    if (!freedMemoryHeldBack) {
        // 8 MiB over the 9000 steps after the warm-up is about 932 bytes a step, so a steady leak
        // of 1 KiB per step would fail.
        QVERIFY2(rssAtEnd - rssAfterWarmUp < 8 * 1024 * 1024,
                 qPrintable(QStringLiteral("grew by %1 KiB").arg((rssAtEnd - rssAfterWarmUp) / 1024)));
    }

    // Each popup is a child of its circle, so destroying the form must take the popups along. The
    // pointers in m_groups dangle from here on.
    m_form.reset();
    for (const QPointer<TPopupForm>& popup : std::as_const(m_seen))
        QVERIFY(popup.isNull());
}

KPX_TEST_MAIN(tst_Soak)
#include "tst_soak.moc"
