// The setup supporter on a stand-in main window: its properties, Activate and the one-shot
// help, the timer and its refusal, the help and technical-support windows' layout, keys and
// the Start button's tour.

#include "TestMain.h"
#include "TestSupport.h"
#include "base/Exceptions.h"
#include "board/BoardImage.h"
#include "board/PopupForm.h"
#include "runtime/FontSubstitutes.h"
#include "runtime/MessageTimer.h"
#include "support/SetupSupporter.h"
#include "widgets/Anchors.h"
#include "widgets/RichEdit.h"
#include "x11/FrameExtents.h"

#include <QDialog>
#include <QMetaProperty>
#include <QTextBlock>
#include <QTextCursor>
#include <QtTest>
#include <memory>

namespace {

// A board image that counts the tours it is sent; it derives from TBoardImage, which the
// Start button accepts.
class RecordingBoard : public TBoardImage {
public:
    using TBoardImage::TBoardImage;
    // Read directly by the tests; it goes up by one for each start event, whatever the base class
    // then does with it.
    int tours = 0;

protected:
    // Only counts: the event is still passed on, so the board behaves as it would without the
    // counter.
    bool event(QEvent* event) override
    {
        if (event->type() == WM_STARTTOUR)
            ++tours;
        return TBoardImage::event(event);
    }
};

// The host of a card page: a main window owning a supporter with the card page's values.
struct Page {
    // No menu and no OnGetCardString handler, so this page gets no installed-cards window;
    // tst_pcilisting.cpp covers that side.
    Page()
    {
        main.setGeometry(100, 80, 900, 700);
        supporter = new TSetupSupporter(&main);
        supporter->setCompanyName(QStringLiteral("Kelvor"));
        supporter->setCardNameA(QStringLiteral("KPX-360"));
        supporter->setCallHow(QStringLiteral("weekdays 8 to 5 at (555) 555-0142"));
        supporter->setMultiPort(true);
    }
    // Searches the whole tree under the main window and counts derived classes too. It shows
    // whether a repeated Activate has built something twice.
    int count(const char* className) const
    {
        int n = 0;
        for (QObject* object : main.findChildren<QObject*>()) {
            if (object->inherits(className))
                ++n;
        }
        return n;
    }

    TForm main;
    // Owned by the main window. A test may delete it earlier, since a QObject takes itself off its
    // parent's list when it is destroyed.
    TSetupSupporter* supporter;
};

// For a child control this is its place within its parent, which is how the layout checks below
// use it.
QRect clientRect(QWidget* w)
{
    return w->geometry();
}

} // namespace

// Almost every test builds a page of its own, so windows and timers do not carry over from one to
// the next. The refusal switch of TMessageTimer is shared, and cleanup() resets it.
class TestSetupSupporter : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void publishedProperties();
    void activateBuildsHeaderAndWindowsOnce();
    void helpOpensOnceByItself();
    void helpShownBeforeFirstTick();
    void helpWaitsForAnOpenBox();
    void refusedTimer();
    void helpText();
    void helpGeometry_data();
    void helpGeometry();
    void helpCentredOverMainWindow_data();
    void helpCentredOverMainWindow();
    void helpKeys_data();
    void helpKeys();
    void startTour();
    void startWithoutBoard();
    void techForm();
};

// Qt Test calls this after each test function and each data row, also after a failed one. Without
// it, a refusal left on by refusedTimer() would reach the tests that follow.
void TestSetupSupporter::cleanup()
{
    TMessageTimer::refuseTimersForTesting(false);
}

// Uses a supporter without an owner and without Activate, so the values read here are the
// defaults.
void TestSetupSupporter::publishedProperties()
{
    TSetupSupporter supporter;
    const QMetaObject* meta = supporter.metaObject();
    // The order is part of the check: a property moved or inserted in the class fails the
    // comparison even if all the names are there.
    const QStringList expectedOrder = {
        "CompanyName",
        "CardNameA",
        "CardNameB",
        "UseCardNameB",
        "CallHow",
        "MultiPort",
        "Channels",
        "ChangeButtons",
        "bSeries",
        "OnBeginCalib",
        "OnGetCardString",
        "OnGetCalibString",
        "OnStopButtonClick",
        "OnStartButtonClick",
    };
    QStringList order;
    // Starts at the class's own first property, which leaves out inherited ones such as
    // objectName.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
        order.append(QString::fromLatin1(meta->property(i).name()));
    QCOMPARE(order, expectedOrder);

    QCOMPARE(supporter.property("CompanyName").toString(), QString());
    QCOMPARE(supporter.property("UseCardNameB").toBool(), false);
    QCOMPARE(supporter.property("MultiPort").toBool(), false);
    QCOMPARE(supporter.property("Channels").toUInt(), 8u);
    QCOMPARE(supporter.property("ChangeButtons").toBool(), true);
    QCOMPARE(supporter.property("bSeries").toBool(), true);
    // An event without a handler converts to false.
    QVERIFY(!supporter.property("OnBeginCalib").value<TNotifyEvent>());
    QVERIFY(!supporter.property("OnGetCardString").value<TPCIEvent>());
    QVERIFY(!supporter.property("OnGetCalibString").value<TCalibEvent>());
    QVERIFY(!supporter.HelpPending());
    QVERIFY(!supporter.Calibrating());
    QVERIFY(!supporter.timerRunning());

    // The page description writes events through the property system.
    bool called = false;
    // setProperty() returns true only for a declared property that takes the value; for an unknown
    // name it would add a dynamic property and return false.
    QVERIFY(supporter.setProperty("OnGetCardString", QVariant::fromValue(TPCIEvent([&](QObject* sender, qint32) {
                                      called = sender == &supporter;
                                      return QString();
                                  }))));
    // Called through the member, which shows that the property wrote to the same place the
    // supporter calls from.
    supporter.OnGetCardString(&supporter, 0);
    QVERIFY(called);
}

void TestSetupSupporter::activateBuildsHeaderAndWindowsOnce()
{
    Page page;
    page.main.show();
    page.supporter->Activate();

    TLabel* header = page.supporter->HeaderLabel();
    QVERIFY(header);
    // The label sits in the form's client area and not directly under the form.
    QCOMPARE(header, page.main.client()->findChild<TLabel*>(QStringLiteral("HeaderLabel")));
    QCOMPARE(header->text(), QStringLiteral("KPX-360 Series Settings Program"));
    // Drawn in the stand-in directly, read back under the name it was given.
    QCOMPARE(FontSubstitutes::givenFont(header).family(), QStringLiteral("Tahoma"));
    QCOMPARE(header->font().family(), FontSubstitutes::standIn(QStringLiteral("Tahoma")));
    QCOMPARE(header->font().pixelSize(), 24);
    QVERIFY(header->font().bold());
    QCOMPARE(header->palette().color(QPalette::WindowText), QColor(Qt::black));
    QVERIFY(header->alignment() & Qt::AlignHCenter);
    QVERIFY(header->isVisible());
    QCOMPARE(header->geometry().topLeft(), QPoint(0, 0));
    QCOMPARE(header->width(), page.main.client()->width());
    // The header spans the client area and has to follow its width when the window is resized.
    page.main.setClientSize(1000, 600);
    QCOMPARE(header->width(), 1000);

    THelpForm* help = page.supporter->HelpForm();
    TTechForm* tech = page.supporter->TechForm();
    QVERIFY(help && tech);
    QCOMPARE(help->parentWidget(), &page.main);
    QCOMPARE(tech->parentWidget(), &page.main);
    QVERIFY(!tech->isVisible());
    // The page has no OnGetCardString handler, so no listing window is built.
    QVERIFY(!page.supporter->PCIForm());

    // Four activations in all, counting the first; each later one has to find what is already
    // there.
    for (int i = 0; i < 3; ++i)
        page.supporter->Activate();
    QCOMPARE(page.count("THelpForm"), 1);
    QCOMPARE(page.count("TTechForm"), 1);
    QCOMPARE(page.main.client()->findChildren<TLabel*>(QStringLiteral("HeaderLabel")).size(), 1);

    // The main window owns what Activate built; the supporter can go first.
    delete page.supporter;
    QVERIFY(page.main.findChild<THelpForm*>());
}

// Activate only marks the help as pending and starts the timer; a tick shows the window, clears
// the mark and stops the timer. After that, neither hiding the window nor another Activate brings
// it back.
void TestSetupSupporter::helpOpensOnceByItself()
{
    Page page;
    page.main.show();
    page.supporter->Activate();
    THelpForm* help = page.supporter->HelpForm();
    // Activate returns without running the event loop, so no tick can have come in between.
    QVERIFY(!help->isVisible());
    QVERIFY(page.supporter->HelpPending());
    QVERIFY(page.supporter->timerRunning());

    // Runs the event loop while it waits, which lets the timer tick.
    QTRY_VERIFY(help->isVisible());
    QVERIFY(!page.supporter->HelpPending());
    QVERIFY(!page.supporter->timerRunning());

    help->hide();
    page.supporter->Activate();
    // Leaves time for a timer started by mistake to tick; the window staying hidden means nothing
    // without this wait.
    QTest::qWait(300);
    QVERIFY(!help->isVisible());
    QVERIFY(!page.supporter->timerRunning());
}

void TestSetupSupporter::helpShownBeforeFirstTick()
{
    Page page;
    page.main.show();
    page.supporter->Activate();
    THelpForm* help = page.supporter->HelpForm();
    help->show(); // the Help menu's entry, before the first tick
    // Kept to show that the tick does not move a window that is already open.
    const QPoint where = help->pos();
    // Waits for the mark and not for the window, which is visible already and would end the wait
    // at once.
    QTRY_VERIFY(!page.supporter->HelpPending());
    QVERIFY(help->isVisible());
    QCOMPARE(help->pos(), where);
    QCOMPARE(page.count("THelpForm"), 1);
}

// The refusal strikes after Activate has built its windows: the help form exists although the call
// threw. The help must stay pending so that a later activation can still open it.
void TestSetupSupporter::refusedTimer()
{
    Page page;
    TMessageTimer::refuseTimersForTesting(true);
    try {
        page.supporter->Activate();
        QFAIL("Activate must fail when the timer is refused");
    } catch (const EOutOfResources& error) {
        QCOMPARE(error.message(), QStringLiteral("Not enough timers available"));
    }
    // A refused timer must not be recorded as running, or the next Activate would see no need to
    // start one.
    QVERIFY(!page.supporter->timerRunning());
    QTest::qWait(250);
    // Would crash on a null form if Activate had thrown before building the windows.
    QVERIFY(!page.supporter->HelpForm()->isVisible());

    // The next activation finishes the start without building anything twice.
    TMessageTimer::refuseTimersForTesting(false);
    // Opens the help from the mark that outlived the failure, and reuses the header and both
    // windows.
    page.supporter->Activate();
    QTRY_VERIFY(page.supporter->HelpForm()->isVisible());
    QCOMPARE(page.count("THelpForm"), 1);
    QCOMPARE(page.count("TTechForm"), 1);
    QCOMPARE(page.main.client()->findChildren<TLabel*>(QStringLiteral("HeaderLabel")).size(), 1);

    // Refused while nothing needs the timer: nothing to start, nothing to report.
    TMessageTimer::refuseTimersForTesting(true);
    // The help has been shown and nothing is being calibrated, so this call asks for no timer and
    // must not throw. Calibrating needs one, so the next line has to report the refusal.
    page.supporter->UpdateTimer();
    QVERIFY_THROWS_EXCEPTION(EOutOfResources, page.supporter->SetCalibrating(true));
}

void TestSetupSupporter::helpText()
{
    Page page;
    page.supporter->Activate();
    QTextDocument* document = page.supporter->HelpForm()->HelpRich->document();
    // The title is put together from CompanyName, the card name and the word for the series.
    QCOMPARE(document->begin().text(), QStringLiteral("Kelvor KPX-360 Series Settings Program"));
    const QString plain = document->toPlainText();
    // The dash has to arrive as one real character.
    QVERIFY(plain.contains(QStringLiteral("option group \u2014 the configuration")));
    QVERIFY(!plain.contains(QStringLiteral("\\")));
    // This sentence points to the listing's entry in the File menu, and the page has neither.
    // cardNames() in tst_pcilisting.cpp checks it where both exist.
    QVERIFY(!plain.contains(QStringLiteral("To see a list of")));

    // A piece of the help text and the format it must begin with; only its first character is
    // examined.
    struct Run {
        QString text;
        QColor color;
        bool bold;
        qreal points;
    };
    const QColor grey(64, 64, 64);
    const QList<Run> runs = {
        {QStringLiteral("Kelvor KPX-360 Series Settings Program"), grey, true, 16},
        {QStringLiteral("This program will help you"), grey, false, 12},
        {QStringLiteral("Yellow circles"), QColor(255, 255, 64), true, 12},
        {QStringLiteral("Blue circles"), QColor(64, 64, 255), true, 12},
        {QStringLiteral("Red circles"), QColor(255, 64, 64), true, 12},
        {QStringLiteral("setup circles"), QColor(255, 255, 64), false, 12},
        {QStringLiteral("calibration circles"), QColor(255, 64, 64), false, 12},
        {QStringLiteral("features, and"), QColor(64, 64, 255), false, 12},
        {QStringLiteral("Note:"), grey, true, 16},
        {QStringLiteral("Make sure to set"), grey, false, 12},
    };
    // Each text is searched from the start of the document and the first match counts, so an entry
    // has to be worded so that it first occurs in the passage it is meant for.
    for (const Run& run : runs) {
        const QTextCursor found = document->find(run.text, 0, QTextDocument::FindCaseSensitively);
        QVERIFY2(!found.isNull(), qPrintable(run.text));
        QTextCursor at(document);
        // charFormat() describes the character before the cursor. At the start of the match that
        // would be the end of the preceding run, so the cursor goes one further.
        at.setPosition(found.selectionStart() + 1);
        const QTextCharFormat format = at.charFormat();
        QCOMPARE(format.foreground().color(), run.color);
        // Any weight from bold upwards counts as bold.
        QCOMPARE(format.fontWeight() >= QFont::Bold, run.bold);
        QCOMPARE(format.fontPointSize(), run.points);
    }
}

// The sizes follow the screen's width over 800 and do not go below 305 x 138. At 1024 the factor
// is 1.28, giving 390.4 x 176.64, rounded to 390 x 177. At 1920 it is 2.4, giving 732 x 331.2; by
// the screen's height, 1080 / 600, it would have been only 1.8.
void TestSetupSupporter::helpGeometry_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QSize>("client");
    QTest::newRow("640 x 480") << QSize(640, 480) << QSize(305, 138);
    QTest::newRow("800 x 600") << QSize(800, 600) << QSize(305, 138);
    QTest::newRow("1024 x 768") << QSize(1024, 768) << QSize(390, 177);
    QTest::newRow("1920 x 1080") << QSize(1920, 1080) << QSize(732, 331);
}

void TestSetupSupporter::helpGeometry()
{
    QFETCH(QSize, screen);
    QFETCH(QSize, client);
    // Set up before the page, so the windows are built for this screen, and undone after the page
    // is gone.
    ScopedScreen scoped(screen);
    Page page;
    page.supporter->Activate();
    THelpForm* help = page.supporter->HelpForm();

    QCOMPARE(help->objectName(), QStringLiteral("HelpForm"));
    QCOMPARE(help->Caption(), QStringLiteral("Instructions for Settings utility"));
    QVERIFY(help->AlwaysOnTop());
    QCOMPARE(help->HelpRich->objectName(), QStringLiteral("HelpRich"));
    QCOMPARE(help->HelpLabel->objectName(), QStringLiteral("HelpLabel"));
    QCOMPARE(help->StartButton->objectName(), QStringLiteral("StartButton"));
    QCOMPARE(help->HelpLabel->text(), QStringLiteral("How to use this program"));
    QVERIFY(help->HelpRich->isReadOnly());
    QCOMPARE(help->HelpRich->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(help->HelpRich->palette().color(QPalette::Base), QColor(221, 221, 221));
    QCOMPARE(help->StartButton->text(), QStringLiteral("Start"));
    QVERIFY(help->StartButton->Default());
    QVERIFY(help->StartButton->Cancel());

    help->show();
    // The heading's font comes with the first show; the label is as high as its text in it.
    QCOMPARE(FontSubstitutes::givenFont(help->HelpLabel).family(), QStringLiteral("Verdana"));
    QCOMPARE(help->HelpLabel->font().family(), FontSubstitutes::standIn(QStringLiteral("Verdana")));
    QCOMPARE(help->HelpLabel->font().pixelSize(), 16);
    QVERIFY(help->HelpLabel->font().bold());
    QCOMPARE(help->HelpLabel->height(), QFontMetrics(help->HelpLabel->font()).height());
    QCOMPARE(QSize(help->ClientWidth(), help->ClientHeight()), client);
    // What the window has beyond its base size goes to the text view in full and moves the button.
    // For 390 x 177 that is 85 and 39: the view becomes 390 x 112, and the button stands at 66 +
    // 42 = 108 and 105 + 39 = 144.
    const int dw = client.width() - 305;
    const int dh = client.height() - 138;
    QCOMPARE(clientRect(help->HelpRich), QRect(0, 24, 305 + dw, 73 + dh));
    QCOMPARE(clientRect(help->StartButton), QRect(66 + dw / 2, 105 + dh, 173, 25));
    QCOMPARE(clientRect(help->HelpLabel).topLeft(), QPoint(0, 0));
    QCOMPARE(help->HelpLabel->width(), client.width());

    // Resized by the user: the text view follows, the button keeps to the bottom centre.
    help->setClientSize(600, 400);
    // The same rule from the new size: 262 more in height makes the view 335 high, and the
    // button's top stays 33 above the lower edge, as 105 does in 138.
    QCOMPARE(clientRect(help->HelpRich), QRect(0, 24, 600, 73 + 400 - 138));
    QCOMPARE(clientRect(help->StartButton), QRect(66 + (600 - 305) / 2, 400 - 33, 173, 25));
    QCOMPARE(help->HelpLabel->width(), 600);
}

// A modal box open when the help window is due (a photograph that cannot be decoded) stays
// the top window: the help opens once the box has closed.
void TestSetupSupporter::helpWaitsForAnOpenBox()
{
    Page page;
    page.main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page.main));
    QDialog box(&page.main);
    // Set before the box is shown, since a change of modality has no effect on a visible window.
    // show() is used and not exec(), which would hold the test up until the box closed.
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    page.supporter->Activate();
    // Long enough for the tick that would have opened the help.
    QTest::qWait(400);
    QVERIFY(!page.supporter->HelpForm()->isVisible());
    // The timer has to go on while the box is open, because a later tick is what opens the help.
    QVERIFY(page.supporter->timerRunning());
    box.hide();
    QTRY_VERIFY(page.supporter->HelpForm()->isVisible());
    // Waited for on its own, as the window may show a moment before the timer has stopped.
    QTRY_VERIFY(!page.supporter->timerRunning());
}

// Centred by its frame, also at the first opening, whether the frame is known before the
// window shows or only once it is shown, or estimated otherwise before.
void TestSetupSupporter::helpCentredOverMainWindow_data()
{
    QTest::addColumn<bool>("frameKnownEarly");
    // As metacity answers for a tool window: with another window's frame.
    QTest::addColumn<bool>("estimateOff");
    QTest::newRow("frame known before showing") << true << false;
    QTest::newRow("frame learnt after showing") << false << false;
    QTest::newRow("frame estimated otherwise before showing") << true << true;
}

void TestSetupSupporter::helpCentredOverMainWindow()
{
    QFETCH(bool, frameKnownEarly);
    QFETCH(bool, estimateOff);
    // The call returns the previous setting. It is shared by the process, so the guard below puts
    // it back even when a check ends the test early.
    const bool asked = FrameExtents::setAskWindowManager(frameKnownEarly);
    const auto restore = qScopeGuard([asked] { FrameExtents::setAskWindowManager(asked); });
    Page page;
    page.main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page.main));
    page.supporter->Activate();
    THelpForm* help = page.supporter->HelpForm();
    if (estimateOff) {
        // The false frame has to be in place before the first opening, or the row would test
        // nothing.
        QVERIFY(!help->isVisible());
        // Lopsided margins: against a bare window they shift the centre by 20 and 30 pixels, far
        // beyond the one pixel allowed below.
        FrameExtents::remember(help->windowFlags(), QMargins(40, 60, 0, 0));
    }
    QTRY_VERIFY(help->isVisible());
    // Makes sure that there is a frame at all; without one, centring by the frame and by the
    // contents would be the same.
    QVERIFY(help->frameGeometry() != help->geometry());
    const QPoint offset = help->frameGeometry().center() - page.main.frameGeometry().center();
    QVERIFY2(qAbs(offset.x()) <= 1 && qAbs(offset.y()) <= 1, qPrintable(QString::number(offset.x()) + u',' + QString::number(offset.y())));

    help->hide();
    // The help window is centred anew each time it is shown, unlike the technical-support window,
    // which keeps its place.
    page.main.move(300, 200);
    help->show();
    const QPoint moved = help->frameGeometry().center() - page.main.frameGeometry().center();
    QVERIFY(qAbs(moved.x()) <= 1 && qAbs(moved.y()) <= 1);
}

// Escape starts the tour from anywhere in the window, but Enter only from the button: in the text
// view it belongs to the view.
void TestSetupSupporter::helpKeys_data()
{
    QTest::addColumn<bool>("inRichView");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("starts");
    QTest::newRow("Enter on Start") << false << int(Qt::Key_Return) << true;
    QTest::newRow("keypad Enter on Start") << false << int(Qt::Key_Enter) << true;
    QTest::newRow("Escape on Start") << false << int(Qt::Key_Escape) << true;
    QTest::newRow("Enter in the text") << true << int(Qt::Key_Return) << false;
    QTest::newRow("Escape in the text") << true << int(Qt::Key_Escape) << true;
}

void TestSetupSupporter::helpKeys()
{
    QFETCH(bool, inRichView);
    QFETCH(int, key);
    QFETCH(bool, starts);
    Page page;
    // Placed in the client area, where the Start button looks for a board.
    auto* board = new RecordingBoard(page.main.client());
    page.main.show();
    page.supporter->Activate();
    THelpForm* help = page.supporter->HelpForm();
    help->show();
    help->activateWindow();
    // Until the window is active there is no focus widget in it to send a key to.
    QVERIFY(QTest::qWaitForWindowActive(help));
    QCOMPARE(QApplication::focusWidget(), help->StartButton);
    if (inRichView) {
        help->HelpRich->setFocus();
        QCOMPARE(QApplication::focusWidget(), help->HelpRich);
    }
    // A real keypad Enter carries the keypad modifier, so the simulated one does too.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key),
                    key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    // Starting means both things together: the window closes and the board is sent exactly one
    // tour.
    QCOMPARE(!help->isVisible(), starts);
    QCOMPARE(board->tours, starts ? 1 : 0);
}

void TestSetupSupporter::startTour()
{
    Page page;
    // Comes before the boards, so the search has to pass over controls that are not boards.
    new TLabel(page.main.client());
    auto* first = new RecordingBoard(page.main.client());
    // A later board in the same client area; the first one is expected to get the tour.
    auto* second = new TBoardImage(page.main.client());
    auto* outside = new RecordingBoard(&page.main); // not among the client's controls
    page.supporter->Activate();
    THelpForm* help = page.supporter->HelpForm();
    help->show();
    help->StartButton->click();
    QVERIFY(!help->isVisible());
    QCOMPARE(first->tours, 1);
    QCOMPARE(outside->tours, 0);
    Q_UNUSED(second);

    // A circle as the board's first: the tour opens its popup pinned.
    Page real;
    auto* board = new TBoardImage(real.main.client());
    board->setGeometry(0, 0, 200, 200);
    auto* circle = new TBoardHighlight(board);
    circle->setTitle(QStringLiteral("Base &Address"));
    circle->setGeometry(10, 10, 40, 40);
    // Makes this circle the start of the tour; being a child of the board is not what the test
    // relies on.
    board->setFirst(circle);
    real.main.show();
    real.supporter->Activate();
    real.supporter->HelpForm()->show();
    real.supporter->HelpForm()->StartButton->click();
    // No event loop runs between the click and this check, so the tour must have begun by the time
    // click() returns.
    QVERIFY(circle->Popup());
    QVERIFY(circle->Popup()->isVisible());
    QVERIFY(circle->Pinned());
}

// With nothing but a label to be found, the button must still close the window and not stumble
// over the missing board.
void TestSetupSupporter::startWithoutBoard()
{
    Page page;
    new TLabel(page.main.client());
    page.supporter->Activate();
    THelpForm* help = page.supporter->HelpForm();
    help->show();
    help->StartButton->click();
    QVERIFY(!help->isVisible());
}

void TestSetupSupporter::techForm()
{
    Page page;
    page.main.show();
    page.supporter->Activate();
    TTechForm* tech = page.supporter->TechForm();
    QCOMPARE(tech->objectName(), QStringLiteral("TechForm"));
    QCOMPARE(tech->Caption(), QStringLiteral("Technical Support"));
    QVERIFY(tech->AlwaysOnTop());
    QCOMPARE(tech->TechMemo->objectName(), QStringLiteral("TechMemo"));
    QCOMPARE(tech->CloseButton->objectName(), QStringLiteral("CloseButton"));
    QCOMPARE(tech->CloseButton->text(), QStringLiteral("Close"));
    QVERIFY(tech->CloseButton->Cancel());
    QVERIFY(tech->TechMemo->isReadOnly());
    QCOMPARE(tech->TechMemo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(tech->TechMemo->lineWrapMode(), QPlainTextEdit::WidgetWidth);

    // The memo gets its text when the window is first shown.
    tech->show();
    // Lines here are paragraphs and not rows on the screen: two paragraphs with an empty one
    // between them make three, however the text wraps.
    const QStringList lines = tech->TechMemo->Lines();
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines[0].startsWith(QStringLiteral("There are several ways")));
    QVERIFY(lines[0].contains(QStringLiteral("and Kelvor stands ready")));
    // CallHow is set into the sentence as it stands, so its value has to read well after "call
    // us".
    QVERIFY(lines[0].contains(QStringLiteral("call us weekdays 8 to 5 at (555) 555-0142 for any")));
    QCOMPARE(lines[1], QString());
    QVERIFY(lines[2].endsWith(QStringLiteral("have the Kelvor product manual and Software Master CD at hand.")));

    // Centred over the main window's frame at the first opening, then where the user left it.
    const QPoint offset = tech->frameGeometry().center() - page.main.frameGeometry().center();
    QVERIFY(qAbs(offset.x()) <= 1 && qAbs(offset.y()) <= 1);
    // Stands for the user dragging the window away from the centre.
    tech->move(tech->pos() + QPoint(-50, 70));
    const QPoint left = tech->pos();
    tech->hide();
    // With the main window moved as well, a window that was centred again would land visibly
    // elsewhere.
    page.main.move(page.main.pos() + QPoint(20, 20));
    tech->show();
    QCOMPARE(tech->pos(), left);
    QCOMPARE(QSize(tech->ClientWidth(), tech->ClientHeight()), QSize(305, 122));
    QCOMPARE(clientRect(tech->TechMemo), QRect(0, 0, 305, 89));
    QCOMPARE(clientRect(tech->CloseButton), QRect(116, 97, 73, 25));
    // 200 wider and 100 higher: the memo takes all of it, and the button moves by half the width,
    // 116 + 100 = 216, and by the full height, 97 + 100 = 197.
    tech->setClientSize(505, 222);
    QCOMPARE(clientRect(tech->TechMemo), QRect(0, 0, 505, 189));
    QCOMPARE(clientRect(tech->CloseButton), QRect(216, 197, 73, 25));

    tech->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(tech));
    QCOMPARE(QApplication::focusWidget(), tech->CloseButton);
    // Escape has to reach the Close button through its Cancel property even when the memo has the
    // focus.
    tech->TechMemo->setFocus();
    QTest::keyClick(tech->TechMemo, Qt::Key_Escape);
    QVERIFY(!tech->isVisible());

    tech->show();
    tech->CloseButton->click();
    QVERIFY(!tech->isVisible());
    // Closing the window must leave the program's main window open.
    QVERIFY(page.main.isVisible());
}

KPX_TEST_MAIN(TestSetupSupporter)
#include "tst_setupsupporter.moc"
