// The main window as the card page sets it up: its settings, its menu, the Exit entry and the
// supporter's hooks on activation and in the Help menu.

#include "CardPage.h"
#include "MainForm.h"
#include "Menu.h"
#include "MessageTimer.h"
#include "StdCtrls.h"
#include "TestSupport.h"
#include "support/SetupSupporter.h"

#include <QTest>
#include <memory>

namespace {

std::unique_ptr<TMainForm> loadCardPage()
{
    auto form = std::make_unique<TMainForm>();
    CardPage::load(form.get());
    return form;
}

int countNamed(const QObject* root, const QString& name)
{
    return int(root->findChildren<QObject*>(name).size());
}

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
        QCOMPARE(form->font().family(), QStringLiteral("MS Sans Serif"));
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
        form->component<TMenuItem>(QStringLiteral("Exit2"))->Click();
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

QTEST_MAIN(tst_MainForm)
#include "tst_mainform.moc"
