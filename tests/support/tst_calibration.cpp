// Calibration runs on a test page with two status lists: the passes and their lines, the two
// failure boxes and their answers, the run buttons, errors raised by the page's events, and the
// timer that drives it all.

#include "TestMain.h"
#include "TestSupport.h"
#include "base/Exceptions.h"
#include "runtime/MessageTimer.h"
#include "support/SetupSupporter.h"

#include <QtTest>
#include <stdexcept>

using Seams::MessageButton;
using Seams::MessageIcon;

namespace {

// A page that registers two rows of calibration controls. Channels in `good` give usable
// readings; every call of a page event is logged in order.
struct CalibPage {
    // A QVERIFY that fails in here returns from the constructor only; the test itself goes on with
    // a half-built page.
    CalibPage()
    {
        // The form owns the supporter and the controls. A test may still delete one early, as Qt
        // then takes it off its parent's list.
        supporter = new TSetupSupporter(&main);
        for (int i = 0; i < 2; ++i) {
            status[i] = new TMemo(main.client());
            run[i] = new TButton(main.client());
            run[i]->setText(QStringLiteral("Start"));
            hidden[i] = new TLabel(main.client());
            // Hands over the addresses of the pointer variables, not the controls. The supporter
            // keeps referring to these members, and the handlers capture this, so a page must not
            // be copied or moved.
            QVERIFY(supporter->AddCalibControls({&status[i], &run[i], &hidden[i]}));
        }
        supporter->OnStartButtonClick = [this](QObject*) { log.append(QStringLiteral("start")); };
        supporter->OnStopButtonClick = [this](QObject*) { log.append(QStringLiteral("stop")); };
        // Set through a writer, unlike the other events, because a change of this one restarts the
        // timer. A wrong sender leaves "begin?" in the log, which matches no expected entry.
        supporter->setOnBeginCalib([this](QObject* sender) {
            log.append(sender == supporter ? QStringLiteral("begin") : QStringLiteral("begin?"));
        });
        supporter->OnGetCalibString = [this](QObject* sender, quint8 channel, bool& itsAllBad) {
            if (sender != supporter)
                log.append(QStringLiteral("sender?"));
            // Logs the flag as it arrives: "+" while no channel of this pass has been good, "-"
            // afterwards. With channel 1 good, the log reads ch0+, ch1+, ch2-.
            log.append(QStringLiteral("ch%1%2").arg(channel).arg(itsAllBad ? "+" : "-"));
            // Comes after the logging, so the failing channel still shows up in the log. The
            // default of -1 matches no channel, as a quint8 is never negative.
            if (channel == failAt)
                throw std::runtime_error("reading failed");
            // The flag is only ever cleared here, so one good channel settles the whole pass.
            if (good.contains(channel))
                itsAllBad = false;
            return QStringLiteral("reading %1").arg(channel);
        };
        // Comes last because Qt shows the children that exist by then. A label added to a visible
        // form would start out hidden, and the isHidden() checks would prove nothing.
        main.show();
    }
    // The refusal outlives the page unless lifted, and a failed check leaves a test early; without
    // this the tests that follow would get no timers.
    ~CalibPage() { TMessageTimer::refuseTimersForTesting(false); }

    // The cast gives QCOMPARE the same type as the int literals it is compared with.
    int count(const QString& entry) const { return int(log.count(entry)); }

    TForm main;
    TSetupSupporter* supporter;
    TMemo* status[2];
    TButton* run[2];
    TLabel* hidden[2];
    QList<int> good = {1};
    int failAt = -1;
    QStringList log;
};

// The lines a pass should write: the supporter's "Channel n" and a tab, then the text CalibPage's
// handler returns. arg() replaces both %1 at once, so n = 2 gives "Channel 2", a tab and "reading
// 2"; 0 channels give an empty list.
QStringList channelLines(int channels)
{
    QStringList lines;
    for (int n = 0; n < channels; ++n)
        lines.append(QStringLiteral("Channel %1\treading %1").arg(n));
    return lines;
}

} // namespace

class TestCalibration : public QObject {
    Q_OBJECT

private slots:
    void pass_data();
    void pass();
    void allBad_data();
    void allBad();
    void changeButtonsFalse();
    void noCalibString();
    void emptyControlList();
    void pageEventThrows();
    void noPassWhileBoxOpen();
    void controlsFetchedAtEachUse();
    void controlLimit();
    void timer();
};

void TestCalibration::pass_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<bool>("failureBox");

    // With no channel to read nothing clears the flag, so even an empty pass ends in the failure
    // box.
    QTest::newRow("0 channels") << 0 << QStringList{"begin"} << true;
    QTest::newRow("8 channels") << 8
                                << QStringList{"begin", "ch0+", "ch1+", "ch2-", "ch3-", "ch4-", "ch5-", "ch6-", "ch7-"}
                                << false;
    QStringList thirteen = {"begin", "ch0+", "ch1+"};
    for (int n = 2; n < 13; ++n)
        thirteen.append(QStringLiteral("ch%1-").arg(n));
    QTest::newRow("13 channels") << 13 << thirteen << false;
}

void TestCalibration::pass()
{
    QFETCH(int, channels);
    QFETCH(QStringList, calls);
    QFETCH(bool, failureBox);
    CalibPage page;
    MessageBoxRecorder boxes;
    // Used up only by the row with 0 channels; the others open no box.
    boxes.answer(MessageButton::Cancel);
    page.supporter->setChannels(quint8(channels));

    page.supporter->CalibrationPass();

    // Two rows of controls are registered, yet each channel is asked for once: one reading serves
    // both lists.
    QCOMPARE(page.log, calls);
    for (int i = 0; i < 2; ++i) {
        // Holds for 0 channels too: hiding the labels does not depend on a reading.
        QVERIFY(page.hidden[i]->isHidden());
        QCOMPARE(page.status[i]->Lines(), channelLines(channels));
    }
    if (channels == 13)
        QCOMPARE(page.status[1]->Lines().at(12), QStringLiteral("Channel 12\treading 12"));
    QCOMPARE(boxes.requests.size(), failureBox ? 1 : 0);
}

void TestCalibration::allBad_data()
{
    QTest::addColumn<MessageButton>("answer");
    QTest::newRow("Retry") << MessageButton::Retry;
    QTest::newRow("Cancel") << MessageButton::Cancel;
    // Closing the box without choosing a button must end the run just as Cancel does.
    QTest::newRow("closed") << MessageButton::None;
}

void TestCalibration::allBad()
{
    QFETCH(MessageButton, answer);
    CalibPage page;
    page.good.clear();
    page.supporter->setChannels(3);
    MessageBoxRecorder boxes;
    boxes.answer(answer);
    // Needed by the Retry row alone, where the second pass fails as well and has to end the run.
    boxes.answer(MessageButton::Cancel);

    // No pass runs until the event loop does, so the checks up to the first QTRY see the state
    // straight after the start.
    page.supporter->StartCalibration();
    for (TButton* button : page.run) {
        QCOMPARE(button->text(), QStringLiteral("Stop"));
        button->click();
    }
    // The Stop button only raises the page's event. The run goes on until someone calls
    // StopCalibration(), which this page's handler does not.
    QCOMPARE(page.count("stop"), 2);
    QVERIFY(page.supporter->Calibrating());
    QVERIFY(page.supporter->timerRunning());

    QTRY_COMPARE(boxes.requests.size(), 1);
    // A reference into the recorder's list: use it only before the Retry branch, where a second
    // request may move the elements.
    const Seams::MessageBoxRequest& box = boxes.requests.first();
    QCOMPARE(box.caption, QStringLiteral("Total A/D failure"));
    QCOMPARE(box.text, QStringLiteral("Total A/D failure. The card may not be installed, or it may be installed "
                                      "at a different base address."));
    QCOMPARE(box.icon, MessageIcon::Warning);
    QCOMPARE(box.buttons, (QList<MessageButton>{MessageButton::Retry, MessageButton::Cancel}));
    QCOMPARE(box.defaultButton, MessageButton::Cancel);
    QVERIFY(box.topMost);
    // What the failing pass wrote stays.
    QCOMPARE(page.status[0]->Lines(), channelLines(3));

    if (answer == MessageButton::Retry) {
        QVERIFY(page.supporter->Calibrating());
        QVERIFY(page.supporter->timerRunning());
        // Retry does not repeat the pass on the spot; the next one comes from the timer, which the
        // line after waits for.
        QCOMPARE(page.count("begin"), 1);
        QTRY_COMPARE(page.count("begin"), 2);
        QTRY_COMPARE(boxes.requests.size(), 2); // answered Cancel
    }
    QVERIFY(!page.supporter->Calibrating());
    QVERIFY(!page.supporter->timerRunning());
    for (TButton* button : page.run) {
        QCOMPARE(button->text(), QStringLiteral("Start"));
        button->click();
    }
    // The same buttons now raise the start event, and the stop count stays at 2.
    QCOMPARE(page.count("start"), 2);
    QCOMPARE(page.count("stop"), 2);
}

void TestCalibration::changeButtonsFalse()
{
    CalibPage page;
    page.good.clear();
    page.supporter->setChangeButtons(false);
    MessageBoxRecorder boxes;
    boxes.answer(MessageButton::Cancel);
    page.supporter->StartCalibration();
    QTRY_COMPARE(boxes.requests.size(), 1);
    QVERIFY(!page.supporter->Calibrating());
    for (TButton* button : page.run) {
        // The start still changed the caption from Start to Stop; with the setting off, it is the
        // end of the run that leaves it alone. A click then raises the stop event although nothing
        // is running.
        QCOMPARE(button->text(), QStringLiteral("Stop"));
        button->click();
    }
    QCOMPARE(page.count("stop"), 2);
    QCOMPARE(page.count("start"), 0);
}

void TestCalibration::noCalibString()
{
    CalibPage page;
    page.supporter->OnGetCalibString = nullptr;
    MessageBoxRecorder boxes;
    page.supporter->StartCalibration();
    QTRY_COMPARE(boxes.requests.size(), 1);
    const Seams::MessageBoxRequest& box = boxes.requests.first();
    QCOMPARE(box.caption, QStringLiteral("OnGetCalibString Not Assigned"));
    QCOMPARE(box.text, QStringLiteral("Error: calibration begun, but OnGetCalibString isn't assigned."));
    QCOMPARE(box.icon, MessageIcon::Warning);
    QCOMPARE(box.buttons, QList<MessageButton>{MessageButton::Ok});
    QVERIFY(box.topMost);
    // The begin event comes before the check for the missing handler, so it is logged once even
    // here.
    QCOMPARE(page.log, QStringList{"begin"});
    QVERIFY(!page.supporter->Calibrating());
    QVERIFY(!page.supporter->timerRunning());
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(page.run[i]->text(), QStringLiteral("Start"));
        // The pass gives up before it touches the controls: labels stay visible and lists empty.
        QVERIFY(!page.hidden[i]->isHidden());
        QVERIFY(page.status[i]->Lines().isEmpty());
    }
    // Time for a timer left running to bring up a second box.
    QTest::qWait(250);
    QCOMPARE(boxes.requests.size(), 1);
}

void TestCalibration::emptyControlList()
{
    TForm main;
    auto* supporter = new TSetupSupporter(&main);
    QStringList log;
    supporter->setOnBeginCalib([&](QObject*) { log.append(QStringLiteral("begin")); });
    supporter->OnGetCalibString = [&](QObject*, quint8 channel, bool& itsAllBad) {
        log.append(QString::number(channel));
        itsAllBad = false;
        return QString();
    };
    supporter->setChannels(2);
    supporter->StartCalibration();
    // Six entries are two passes of begin and two channels. With no controls to write to, the
    // events are still raised and the timer still repeats.
    QTRY_VERIFY(log.size() >= 6);
    // Only the first six are compared, as another pass may have begun by the time the wait ends.
    QCOMPARE(log.mid(0, 6), (QStringList{"begin", "0", "1", "begin", "0", "1"}));
    supporter->StopCalibration();
    QVERIFY(!supporter->timerRunning());
}

void TestCalibration::pageEventThrows()
{
    CalibPage page;
    // Channels 0 to 2 are written before the throw, hence the three lines expected below. The
    // channel count is left at its default, which has to be above 3 for this.
    page.failAt = 3;
    ErrorRecorder errors;
    MessageBoxRecorder boxes;
    page.supporter->StartCalibration();
    // The second error shows that the first one did not stop the timer: the next pass came and met
    // the same throw.
    QTRY_VERIFY(errors.messages.size() >= 2);
    QCOMPARE(errors.messages.first(), QStringLiteral("reading failed"));
    QVERIFY(page.supporter->Calibrating());
    QVERIFY(page.supporter->timerRunning());
    QVERIFY(boxes.requests.isEmpty());
    QCOMPARE(page.status[0]->Lines(), channelLines(3));
    page.supporter->StopCalibration();
    QVERIFY(!page.supporter->timerRunning());
}

void TestCalibration::noPassWhileBoxOpen()
{
    CalibPage page;
    page.good.clear();
    int beginsBefore = -1;
    int beginsAfter = -1;
    // Both flags start opposite to what is expected, so the checks cannot pass unless the provider
    // has run.
    bool timerWhileOpen = true;
    bool calibratingWhileOpen = true;
    const auto previous = Seams::setMessageBoxProvider([&](const Seams::MessageBoxRequest&) {
        beginsBefore = page.count("begin");
        timerWhileOpen = page.supporter->timerRunning();
        calibratingWhileOpen = page.supporter->Calibrating();
        // Runs the event loop inside the open box, as a real one would; a timer still going would
        // start a pass here and raise the count above 1.
        QTest::qWait(350);
        beginsAfter = page.count("begin");
        return MessageButton::Cancel;
    });
    page.supporter->StartCalibration();
    QTRY_VERIFY(beginsAfter >= 0);
    // Put back before the comparisons, which leave the test when they fail; the provider refers to
    // locals of this function.
    Seams::setMessageBoxProvider(previous);
    QCOMPARE(beginsBefore, 1);
    QCOMPARE(beginsAfter, 1);
    QVERIFY(!timerWhileOpen);
    QVERIFY(!calibratingWhileOpen);
}

void TestCalibration::controlsFetchedAtEachUse()
{
    TForm main;
    auto* supporter = new TSetupSupporter(&main);
    supporter->OnGetCalibString = [](QObject*, quint8 channel, bool& itsAllBad) {
        itsAllBad = false;
        return QStringLiteral("reading %1").arg(channel);
    };
    supporter->setChannels(3);
    TMemo* list = nullptr;
    QPointer<TLabel> hide;
    // Registers variables that are still null, with no button at all. A plain pointer and a
    // QPointer are both accepted.
    QVERIFY(supporter->AddCalibControls({&list, {}, &hide}));

    supporter->CalibrationPass(); // nothing to write to or hide yet

    list = new TMemo(main.client());
    // Two old lines against three channels: the pass has to overwrite both and append the third.
    list->setLines({QStringLiteral("old 0"), QStringLiteral("old 1")});
    hide = new TLabel(main.client());
    supporter->CalibrationPass();
    QCOMPARE(list->Lines(), channelLines(3));
    QVERIFY(hide->isHidden());

    // A list shorter than the channel being written gets the missing lines first.
    list->clear();
    supporter->ShowChannelLine(5, QStringLiteral("late"));
    QCOMPARE(list->Lines(), (QStringList{"", "", "", "", "", "Channel 5\tlate"}));

    // This is why the label sits in a QPointer: a plain pointer would still hold the deleted
    // label's address at the next pass.
    delete hide.data(); // the variable clears itself
    TMemo* replacement = new TMemo(main.client());
    // Pointing the variable elsewhere is enough; the next pass follows it without a new
    // registration.
    list = replacement;
    supporter->CalibrationPass();
    QCOMPARE(replacement->Lines(), channelLines(3));
}

void TestCalibration::controlLimit()
{
    TSetupSupporter supporter;
    TMemo* none = nullptr;
    for (int i = 0; i < TSetupSupporter::MaxCalibControls; ++i)
        QVERIFY(supporter.AddCalibControls({&none, {}, {}}));
    // One past the limit is refused by the return value, and the list stays at 256.
    QVERIFY(!supporter.AddCalibControls({&none, {}, {}}));
    QCOMPARE(supporter.CalibControls().size(), 256);
}

void TestCalibration::timer()
{
    CalibPage page;
    QVERIFY(!page.supporter->timerRunning());
    page.supporter->SetCalibrating(true);
    QVERIFY(page.supporter->timerRunning());
    page.supporter->StopCalibration();
    QVERIFY(!page.supporter->timerRunning());

    TMessageTimer::refuseTimersForTesting(true);
    QVERIFY_THROWS_EXCEPTION(EOutOfResources, page.supporter->SetCalibrating(true));
    // The flag is stored before the timer is asked for, so it stays true although the start has
    // thrown.
    QVERIFY(page.supporter->Calibrating());
    // Same value: nothing to do, so nothing to refuse.
    page.supporter->SetCalibrating(true);
    // The event's writer restarts the timer, and so meets the refusal.
    QVERIFY_THROWS_EXCEPTION(EOutOfResources, page.supporter->setOnBeginCalib({}));
    TMessageTimer::refuseTimersForTesting(false);
    page.supporter->setOnBeginCalib({});
    // With timers available again the same writer gets the pending run going, without another call
    // of SetCalibrating().
    QVERIFY(page.supporter->timerRunning());

    // Destroyed while a run is going: the timer goes with it.
    delete page.supporter;
    // Runs the event loop, so that a timer that had survived would fire into the deleted
    // supporter.
    QTest::qWait(150);
}

KPX_TEST_MAIN(TestCalibration)
#include "tst_calibration.moc"
