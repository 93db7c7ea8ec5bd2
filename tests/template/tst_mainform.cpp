// The main window as the card page sets it up: its settings, its menu, the Exit entry and the
// supporter's hooks on activation and in the Help menu.

#include "CardPage.h"
#include "MainForm.h"
#include "TestMain.h"
#include "TestSupport.h"
#include "runtime/MessageTimer.h"
#include "support/SetupSupporter.h"
#include "widgets/Menu.h"
#include "widgets/StdCtrls.h"

#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

std::unique_ptr<TMainForm> loadCardPage()
{
    auto form = std::make_unique<TMainForm>();
    CardPage::load(form.get());
    return form;
}

// The supporter opens its help window at its timer's first tick, about 100 ms after the first
// activation; on a slow machine that lands among a test's own activations and takes the focus
// from the window the test waits for. Stopped after the activation, the help stays away.
// False when the supporter's timer still runs (its number is the supporter's timer 1).
bool keepHelpAway(TMainForm* form)
{
    auto* supporter = form->findChild<TSetupSupporter*>();
    auto* timer = dynamic_cast<TMessageTimer*>(form->findChild<QObject*>(QStringLiteral("TimerWindow")));
    if (!supporter || !timer)
        return false;
    timer->stop(1);
    return !supporter->timerRunning();
}

// Runs action inside the application's own loop, as the program's menu runs it, and returns the
// loop's exit code. An exit outside that loop would leave every later nested loop (a message
// box's) returning at once.
template <class Action>
int runUntilExit(Action action)
{
    QTimer::singleShot(0, qApp, action);
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(-1); });
    guard.start(10000);
    return QCoreApplication::exec();
}

int countNamed(const QObject* root, const QString& name)
{
    return int(root->findChildren<QObject*>(name).size());
}

QList<QMessageBox*> openBoxes()
{
    QList<QMessageBox*> boxes;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible())
            boxes.append(box);
    }
    return boxes;
}

// Watches for the real error boxes and closes each by its close box a moment after it opened,
// as a user would, and gives the activation back to the window below, as a window manager
// does; counts the boxes and the most that were open at once.
class BoxCloser : public QObject {
public:
    explicit BoxCloser(QWidget* below)
        : m_below(below)
    {
        connect(&m_poll, &QTimer::timeout, this, [this] { poll(); });
        m_poll.start(10);
    }
    int shown = 0;
    int mostAtOnce = 0;
    QStringList texts;

private:
    void poll()
    {
        const QList<QMessageBox*> boxes = openBoxes();
        mostAtOnce = std::max(mostAtOnce, int(boxes.size()));
        for (QMessageBox* box : boxes) {
            if (!m_seen.contains(box)) {
                m_seen.append(box);
                ++shown;
                texts.append(box->text());
                QTimer::singleShot(50, box, [this, box] {
                    box->close();
                    // Past any sane count the program is looping: stop feeding the loop, so
                    // the test fails on the count instead of hanging.
                    if (m_below && shown < 10)
                        m_below->activateWindow();
                });
            }
        }
    }

    QTimer m_poll;
    QList<QPointer<QMessageBox>> m_seen;
    QPointer<QWidget> m_below;
};

// The platform refuses timers while this lives.
struct RefusedTimers {
    RefusedTimers() { TMessageTimer::refuseTimersForTesting(true); }
    ~RefusedTimers() { TMessageTimer::refuseTimersForTesting(false); }
};

} // namespace

class tst_MainForm : public QObject {
    Q_OBJECT

private slots:
    void windowSettings()
    {
        auto form = loadCardPage();
        QCOMPARE(form->objectName(), QStringLiteral("MainForm"));
        QCOMPARE(form->windowTitle(), QStringLiteral("Setup"));
        QCOMPARE(form->Color(), TColor(0xFFFFFF));
        QCOMPARE(form->Font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(form->font().pixelSize(), 11);
        QCOMPARE(form->WindowState(), wsMaximized);
        // The page's bounds are the window's outer ones, frame included.
        QCOMPARE(QRect(form->Left(), form->Top(), form->Width(), form->Height()), QRect(320, 182, 831, 645));
        QVERIFY(!form->isVisible());

        form->showInState();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QVERIFY(form->isMaximized());
        QCOMPARE(form->windowTitle(), QStringLiteral("Setup"));
        // Restoring the window gives the page's bounds back to its frame.
        form->showNormal();
        QTRY_COMPARE(form->frameGeometry(), QRect(320, 182, 831, 645));
        QVERIFY(form->geometry() != form->frameGeometry());
    }

    void mainMenu()
    {
        auto form = loadCardPage();
        TMainMenu* menu = form->Menu();
        QVERIFY(menu);
        QCOMPARE(menu->objectName(), QStringLiteral("MainMenu1"));
        QVERIFY(menu->count() >= 2);
        TMenuItem* file = menu->item(0);
        TMenuItem* help = menu->item(menu->count() - 1);
        QCOMPARE(file->objectName(), QStringLiteral("File1"));
        QCOMPARE(file->Caption(), QStringLiteral("&File"));
        QCOMPARE(file->count(), 1);
        QCOMPARE(file->item(0)->objectName(), QStringLiteral("Exit2"));
        QCOMPARE(file->item(0)->Caption(), QStringLiteral("&Exit"));
        QCOMPARE(help->objectName(), QStringLiteral("Help1"));
        QCOMPARE(help->Caption(), QStringLiteral("&Help"));
        QCOMPARE(help->count(), 2);
        QCOMPARE(help->item(0)->objectName(), QStringLiteral("Howtousethisprogram1"));
        QCOMPARE(help->item(0)->Caption(), QStringLiteral("H&ow to use this program"));
        QCOMPARE(help->item(1)->objectName(), QStringLiteral("TechnicalSupport1"));
        QCOMPARE(help->item(1)->Caption(), QStringLiteral("&Technical Support"));
        // The menu bar shows the items in the same order.
        QVERIFY(form->menuBar());
        QCOMPARE(form->menuBar()->actions().first()->text(), QStringLiteral("&File"));
        QCOMPARE(form->menuBar()->actions().last()->text(), QStringLiteral("&Help"));
    }

    // Exit closes the main window while other windows of the program are open; freeing the main
    // window frees every window it owns.
    void exitClosesEverything()
    {
        auto form = loadCardPage();
        form->showInState();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QPointer<TForm> owned = new TForm(form.get());
        owned->show();
        QCOMPARE(runUntilExit([&] { form->component<TMenuItem>(QStringLiteral("Exit2"))->Click(); }), 0);
        QVERIFY(!form->isVisible());
        form.reset();
        QVERIFY(owned.isNull());
    }

    // The first activation starts the supporter once and clears the activation event; later
    // activations start nothing.
    void firstActivationStartsSupporterOnce()
    {
        auto form = loadCardPage();
        QVERIFY(bool(form->OnActivate));
        form->showInState();
        QVERIFY(keepHelpAway(form.get()));
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QTRY_COMPARE(countNamed(form.get(), QStringLiteral("HeaderLabel")), 1);
        QVERIFY(!form->OnActivate);
        auto* other = new QWidget;
        other->show();
        other->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(other));
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        delete other;
        QCOMPARE(countNamed(form.get(), QStringLiteral("HeaderLabel")), 1);
        QCOMPARE(countNamed(form.get(), QStringLiteral("HelpForm")), 1);
        QCOMPARE(countNamed(form.get(), QStringLiteral("TechForm")), 1);
    }

    // Showing the main window makes it active at once, before its first paint, as the page
    // expects: the header is in the first frame, and a window system that keeps the new window
    // from taking the focus does not keep the supporter from starting. Its own activation later
    // starts nothing again; activations and deactivations stay paired.
    void showingActivatesAtOnce()
    {
        auto form = loadCardPage();
        // As a window manager that prevents focus stealing shows it: mapped, not activated.
        form->setAttribute(Qt::WA_ShowWithoutActivating);
        form->showInState();
        QVERIFY(keepHelpAway(form.get()));
        QCOMPARE(countNamed(form.get(), QStringLiteral("HeaderLabel")), 1);
        QVERIFY(!form->OnActivate);
        QStringList seen;
        form->OnActivate = [&](QObject*) { seen << QStringLiteral("activate"); };
        form->OnDeactivate = [&](QObject*) { seen << QStringLiteral("deactivate"); };
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QTest::qWait(50);

        // The window system's own activation of the window changes nothing.
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QCOMPARE(seen, QStringList());

        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QCOMPARE(seen, (QStringList{QStringLiteral("deactivate"), QStringLiteral("activate")}));
        QCOMPARE(countNamed(form.get(), QStringLiteral("HeaderLabel")), 1);
    }

    // A main window shown again while another window is active counts as active; when yet
    // another window takes the focus, before the window system ever activated it, that ends its
    // activation too, so activations and deactivations stay paired.
    void focusTakenBeforeActivationDeactivates()
    {
        auto form = loadCardPage();
        form->showInState();
        QVERIFY(keepHelpAway(form.get()));
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QStringList seen;
        form->OnActivate = [&](QObject*) { seen << QStringLiteral("activate"); };
        form->OnDeactivate = [&](QObject*) { seen << QStringLiteral("deactivate"); };
        form->showInState();
        QCOMPARE(seen, QStringList{QStringLiteral("activate")});
        QWidget third;
        third.show();
        third.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&third));
        QCOMPARE(seen, (QStringList{QStringLiteral("activate"), QStringLiteral("deactivate")}));
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QCOMPARE(seen, (QStringList{QStringLiteral("activate"), QStringLiteral("deactivate"), QStringLiteral("activate")}));
    }

    // A start that fails is reported and stays assigned, so it runs again next time.
    void failingActivationStaysAssigned()
    {
        ErrorRecorder errors;
        auto form = loadCardPage();
        TMessageTimer::refuseTimersForTesting(true);
        // As the window's activation runs it: an escaping error goes to the error report.
        guarded([&] { fire(form->OnActivate, form.get()); });
        TMessageTimer::refuseTimersForTesting(false);
        QCOMPARE(errors.messages, QStringList{QStringLiteral("Not enough timers available")});
        QVERIFY(bool(form->OnActivate));
        form->showInState();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QTRY_VERIFY(!form->OnActivate);
        QCOMPARE(errors.messages.size(), 1);
    }

    // A refused timer fails the start with a real box. Closing the box gives the activation back
    // to the main window, which must not start again and bring the box back at once: one box
    // per attempt, a new attempt only when the user comes back to the window or asks for help,
    // and the menu still ends the program.
    void refusedTimerReportsOncePerAttempt()
    {
        auto form = loadCardPage();
        RefusedTimers refused;
        BoxCloser closer(form.get());
        form->showInState();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QTRY_COMPARE(closer.shown, 1);
        QTRY_VERIFY(openBoxes().isEmpty());
        QTRY_VERIFY(form->isActiveWindow());
        QTest::qWait(300);
        QCOMPARE(closer.shown, 1);

        // Another window comes between, twice: each return tries again, once.
        QWidget other;
        other.setWindowTitle(QStringLiteral("another program"));
        other.show();
        for (int attempt = 2; attempt <= 3; ++attempt) {
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
            form->activateWindow();
            QTRY_COMPARE(closer.shown, attempt);
            QTRY_VERIFY(openBoxes().isEmpty());
            QTRY_VERIFY(form->isActiveWindow());
            QTest::qWait(300);
            QCOMPARE(closer.shown, attempt);
        }

        // The Help entry tries once more.
        form->component<TMenuItem>(QStringLiteral("Howtousethisprogram1"))->action()->trigger();
        QTRY_COMPARE(closer.shown, 4);
        QTRY_VERIFY(openBoxes().isEmpty());
        QTest::qWait(300);
        QCOMPARE(closer.shown, 4);
        QCOMPARE(closer.mostAtOnce, 1);
        QCOMPARE(closer.texts, QStringList(4, QStringLiteral("Not enough timers available.")));
        QVERIFY(bool(form->OnActivate));

        // Exit closes the window, and freeing the page asks for no timer: no box on the way out.
        QCOMPARE(runUntilExit([&] { form->component<TMenuItem>(QStringLiteral("Exit2"))->action()->trigger(); }), 0);
        QVERIFY(!form->isVisible());
        form.reset();
        QTest::qWait(100);
        QCOMPARE(closer.shown, 4);
    }

    void fitToScreen_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("expected");
        const QRect page(320, 182, 831, 645);
        QTest::newRow("1280x1024: the page's bounds") << QRect(0, 0, 1280, 1024) << page;
        QTest::newRow("exactly holds it") << QRect(320, 182, 831, 645) << page;
        QTest::newRow("800x600: smaller and at the corner") << QRect(0, 0, 800, 600) << QRect(0, 0, 800, 600);
        QTest::newRow("1024x768: the size kept, moved in") << QRect(0, 0, 1024, 768) << QRect(193, 123, 831, 645);
        QTest::newRow("a panel on top and on the left") << QRect(40, 30, 1240, 994) << page;
        QTest::newRow("a panel at the bottom of 1024x768") << QRect(0, 0, 1024, 740) << QRect(193, 95, 831, 645);
        QTest::newRow("wide but low") << QRect(0, 0, 1920, 500) << QRect(320, 0, 831, 500);
        QTest::newRow("second screen to the right") << QRect(1280, 0, 800, 600) << QRect(1280, 0, 800, 600);
    }

    // The restored frame stays on screen: its place and size where the screen holds them,
    // else clamped into the available area, size first, then place.
    void fitToScreen()
    {
        QFETCH(QRect, available);
        QFETCH(QRect, expected);
        const QRect fitted = TMainForm::fitToScreen(QRect(320, 182, 831, 645), available);
        QCOMPARE(fitted, expected);
        QVERIFY(available.contains(fitted));
    }

    void helpEntriesAfterRefusedTimer_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("window");
        QTest::newRow("How to use this program") << QStringLiteral("Howtousethisprogram1") << QStringLiteral("HelpForm");
        QTest::newRow("Technical Support") << QStringLiteral("TechnicalSupport1") << QStringLiteral("TechForm");
    }

    // After a refused start the entry tries the start again, reports the refusal again and
    // still shows its window, which the failed start has built.
    void helpEntriesAfterRefusedTimer()
    {
        QFETCH(QString, entry);
        QFETCH(QString, window);
        ErrorRecorder errors;
        auto form = loadCardPage();
        RefusedTimers refused;
        guarded([&] { fire(form->OnActivate, form.get()); });
        QCOMPARE(errors.messages.size(), 1);
        auto* shown = form->findChild<QWidget*>(window);
        QVERIFY(shown && !shown->isVisible());
        form->component<TMenuItem>(entry)->action()->trigger();
        QCOMPARE(errors.messages, QStringList(2, QStringLiteral("Not enough timers available")));
        QVERIFY(shown->isVisible());
        QVERIFY(bool(form->OnActivate));
    }

    void helpMenuShowsTheSupporterWindows()
    {
        auto form = loadCardPage();
        form->FormActivate(form.get());
        TSetupSupporter* support = form->SetSup;
        QVERIFY(support && support->HelpForm() && support->TechForm());
        QVERIFY(!support->TechForm()->isVisible());
        form->component<TMenuItem>(QStringLiteral("TechnicalSupport1"))->Click();
        QVERIFY(support->TechForm()->isVisible());
        form->component<TMenuItem>(QStringLiteral("Howtousethisprogram1"))->Click();
        QVERIFY(support->HelpForm()->isVisible());
        const QPoint place = support->HelpForm()->pos();
        form->component<TMenuItem>(QStringLiteral("Howtousethisprogram1"))->Click();
        QCOMPARE(countNamed(form.get(), QStringLiteral("HelpForm")), 1);
        QCOMPARE(support->HelpForm()->pos(), place);
        support->HelpForm()->close();
        form->component<TMenuItem>(QStringLiteral("Howtousethisprogram1"))->Click();
        QVERIFY(support->HelpForm()->isVisible());
    }
};

KPX_TEST_MAIN(tst_MainForm)
#include "tst_mainform.moc"
