// The settings summary on the card page: its place in the File menu, its lines for the page's
// states as the user reaches them through the popups (followed live while the window is
// open), Copy, Save to a file and Print to a PDF file.

#include "CardPageFixture.h"
#include "TestMain.h"
#include "board/RadioPanel.h"
#include "drawings/ThreeJumper.h"
#include "drawings/TwoJumper.h"
#include "support/SummaryForm.h"
#include "widgets/Menu.h"

#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>

namespace {

// Works the card page's popups with simulated clicks and keys and compares what the summary window
// shows, copies, saves and prints with literal text. Each test builds its own Page and most open
// the summary through the menu before they change a setting. The expected text is a heading and
// one line per group, put together from the default constants with the changed line in its place.
// The file and print dialogs are answered through seams, which have to be in place before the
// button is clicked. The printed PDF is read back with pdftotext and pdfimages, so the print test
// needs both on the path.
struct Page : StartedCardPage {
    TMenuItem* fileMenu() const { return form->Menu()->item(0); }

    // Goes the user's way, through the menu entry with exactly this caption, and works for a first
    // opening as well as a reopening. The result is nullptr when no window exists afterwards or it
    // does not get exposed in time, so callers check it before use.
    TSummaryForm* openSummary()
    {
        for (int i = 0; i < fileMenu()->count(); ++i) {
            if (fileMenu()->item(i)->Caption() == QStringLiteral("Settings &Summary..."))
                fileMenu()->item(i)->action()->trigger();
        }
        TSummaryForm* summary = form->SetSup->SummaryForm();
        if (!summary || !QTest::qWaitForWindowExposed(summary))
            return nullptr;
        return summary;
    }

    // Finds a jumper by its x position in the panel, since the row carries no names here. The row
    // is built at the IRQ panel's first entry, so open an IRQ popup before calling this; with no
    // jumper at that position the result is nullptr.
    TTwoJumper* irqJumper(int left) const
    {
        for (const QPointer<TTwoJumper>& j : form->IRQJumpers) {
            if (j && j->x() == left)
                return j;
        }
        return nullptr;
    }
};

// Answers a dialog seam for one test and puts the real dialog back, also when the test fails.
template <class Provider, Provider (*set)(Provider)>
struct ScopedSeam {
    // The setter hands back the provider it replaces, and that one is kept for the destructor.
    explicit ScopedSeam(Provider provider)
        : previous(set(std::move(provider))) {}
    // QVERIFY and QCOMPARE leave the test function by a plain return, so this runs on failure too.
    // Declare the object after the locals its lambda captures by reference: it is then destroyed
    // before them, and the seam never holds a lambda with dangling references.
    ~ScopedSeam() { set(std::move(previous)); }
    Provider previous;
};
using ScopedSaveFile = ScopedSeam<Seams::SaveFileProvider, Seams::setSaveFileProvider>;
using ScopedPrintDialog = ScopedSeam<Seams::PrintDialogProvider, Seams::setPrintDialogProvider>;

using Steps = std::function<bool(Page&)>;

// Types keys over the whole text of the base-address field, in its popup.
Steps typed(const QString& keys)
{
    // The keys are captured by value because the step runs later, in pageStates(), long after
    // typed() has returned.
    return [keys](Page& page) {
        if (!page.open("Base"))
            return false;
        // With the old text selected, the first key replaces it. A lone backspace therefore
        // empties the field, and a closing \r is the Enter that puts the address into use.
        QTest::keyClick(page.form->BaseEdit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(page.form->BaseEdit, keys);
        return true;
    };
}

// Each piece carries its own line ends, so a plain concatenation in the order heading, base, IRQ,
// buffer, enable is the whole summary text.
const QString heading = QStringLiteral("KPX-360 Series Settings Program\n\n");
// A switch that is OFF stands for a 1 in the hexadecimal address: 200 has just bit 9 set, so A9 is
// OFF and A8 to A5 are ON.
const QString baseDefault = QStringLiteral("Base Address: 200 \u2014 switches A9 OFF, A8 ON, A7 ON, A6 ON, A5 ON\n");
const QString irqDefault = QStringLiteral("IRQ Level: None \u2014 all jumpers open\n");
const QString bufferDefault = QStringLiteral("Buffer Enabling: jumper on TST\n");
const QString enableDefault = QStringLiteral("Interrupt Enabling: jumper on INP\n");

// Runs a program and returns its output. A failure comes back as text in angle brackets instead of
// stopping the test here, so the caller's own check fails and shows the reason.
QString runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // The order matters: the exit status and code mean something once the process has finished,
    // and the code only after a normal exit. A program that cannot be started also ends up here,
    // as waitForFinished() then returns false.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromLocal8Bit(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

// QtTest runs the private slots as tests. A slot ending in _data is not a test itself but fills
// the rows for the slot it is named after, which is then called once per row.
class TestSettingsSummary : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { quietPlatformWarnings(); }

    // The installed-cards entry, where a page has one, stays first (its own tests); here the
    // summary stands just above Exit with a separator between, and is added once.
    void fileMenu()
    {
        Page page;
        QVERIFY(page.shown);
        TMenuItem* file = page.fileMenu();
        QStringList captions;
        for (int i = 0; i < file->count(); ++i)
            captions << file->item(i)->Caption();
        QCOMPARE(captions, (QStringList{"Settings &Summary...", "-", "&Exit"}));
        QVERIFY(file->item(1)->action()->isSeparator());
        QVERIFY(!file->item(0)->action()->isSeparator());
        // The window is built when first opened, not at the start.
        QVERIFY(!page.form->SetSup->SummaryForm());
        // A further activation has to leave the menu alone; adding the entry and its separator
        // again would make five items.
        page.form->SetSup->Activate();
        QCOMPARE(file->count(), 3);
    }

    void window()
    {
        Page page;
        QVERIFY(page.shown);
        TSummaryForm* summary = page.openSummary();
        QVERIFY(summary);
        QCOMPARE(summary->windowTitle(), QStringLiteral("Settings Summary"));
        QVERIFY(summary->AlwaysOnTop());
        QVERIFY(!summary->isModal());
        // Centred over the main window's frame at the first opening, clear of its menu bar.
        const QPoint offset = summary->frameGeometry().center() - page.form->frameGeometry().center();
        // QRect::center() works in whole pixels, so two centred frames may differ by one when
        // their sizes are not both odd or both even.
        QVERIFY2(qAbs(offset.x()) <= 1 && qAbs(offset.y()) <= 1, qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
        QCOMPARE(summary->CopyButton->text(), QStringLiteral("&Copy"));
        QCOMPARE(summary->SaveButton->text(), QStringLiteral("&Save..."));
        QCOMPARE(summary->PrintButton->text(), QStringLiteral("&Print..."));
        QCOMPARE(summary->CloseButton->text(), QStringLiteral("Close"));
        QCOMPARE(summary->SuggestedFileName(), QStringLiteral("KPX-360 settings.txt"));

        // Escape closes it; the entry shows the same window again.
        QTest::keyClick(summary, Qt::Key_Escape);
        QVERIFY(!summary->isVisible());
        QCOMPARE(page.openSummary(), summary);
        // Then where the user left it.
        summary->move(summary->pos() + QPoint(40, -30));
        // The position is read back after the move, so the comparison below holds even if the
        // window system adjusted the request. The move itself takes the window off centre, so
        // centring it again on reopening would be noticed.
        const QPoint left = summary->pos();
        QTest::mouseClick(summary->CloseButton, Qt::LeftButton);
        QVERIFY(!summary->isVisible());
        QCOMPARE(page.openSummary(), summary);
        QCOMPARE(summary->pos(), left);
        QTest::mouseClick(summary->CloseButton, Qt::LeftButton);

        // What changed while it was closed shows when it opens again.
        page.form->BufferJumper->setJumperState(jsRight);
        QCOMPARE(page.openSummary(), summary);
        QVERIFY(summary->SummaryMemo->toPlainText().contains(QStringLiteral("Buffer Enabling: jumper on BEN")));
    }

    void pageStates_data()
    {
        // The column holds a function to run on the row's page. Lambdas are wrapped in Steps
        // because a row's value must have exactly the column's type; typed() already returns it.
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<QString>("expected");

        QTest::newRow("default") << Steps([](Page&) { return true; })
                                 << heading + baseDefault + irqDefault + bufferDefault + enableDefault;
        // The low five bits have no switch and are dropped: 2A8 becomes 2A0, which is 200 + 80 +
        // 20 in hexadecimal, so A9, A7 and A5 are OFF and the other two ON.
        QTest::newRow("typed address, Enter") << typed(QStringLiteral("2a8\r")) << heading + "Base Address: 2A0 \u2014 switches A9 OFF, A8 ON, A7 OFF, A6 ON, A5 OFF\n" + irqDefault + bufferDefault + enableDefault;
        // Before Enter the card is still set as the switches show; the typed text is only
        // mentioned, after the setting.
        QTest::newRow("typed address, no Enter") << typed(QStringLiteral("3c8")) << heading + "Base Address: 200 \u2014 switches A9 OFF, A8 ON, A7 ON, A6 ON, A5 ON (3C8 typed but not entered: press Enter in the field to use it)\n" + irqDefault + bufferDefault + enableDefault;
        // The first address is entered and stays the setting; the second is left in the field and
        // appears only in the note, as typed and not padded to three digits.
        QTest::newRow("typed after an entered address") << Steps([](Page& page) {
            return typed(QStringLiteral("2a8\r"))(page) && typed(QStringLiteral("3F"))(page);
        }) << heading + "Base Address: 2A0 \u2014 switches A9 OFF, A8 ON, A7 OFF, A6 ON, A5 OFF (3F typed but not entered: press Enter in the field to use it)\n" + irqDefault + bufferDefault + enableDefault;
        QTest::newRow("field emptied") << typed(QStringLiteral("\b")) << heading + "Base Address: 200 \u2014 switches A9 OFF, A8 ON, A7 ON, A6 ON, A5 ON (the field is empty: type a value and press Enter in it to use it)\n" + irqDefault + bufferDefault + enableDefault;
        // The quoted text is cut so the line stays readable: of 5000 characters 39 remain, and the
        // ellipsis makes 40.
        QTest::newRow("long text pasted") << Steps([](Page& page) {
            if (!page.open("Base"))
                return false;
            page.form->BaseEdit->setText(QString(5000, u'7'));
            return true;
        }) << heading + "Base Address: 200 \u2014 switches A9 OFF, A8 ON, A7 ON, A6 ON, A5 ON (" + QString(39, u'7') + "\u2026 typed but not entered: press Enter in the field to use it)\n" + irqDefault + bufferDefault + enableDefault;
        // Not entered either, but the text equals the address in use, so there is nothing to
        // mention.
        QTest::newRow("typed back to the switches' address") << typed(QStringLiteral("200")) << heading + baseDefault + irqDefault + bufferDefault + enableDefault;
        // Opening every popup changes no line.
        QTest::newRow("every popup opened") << Steps([](Page& page) {
            for (const char* circle : {"Base", "IRQA", "Buffer", "IEnableA"}) {
                if (!page.open(QString::fromLatin1(circle)))
                    return false;
            }
            return true;
        }) << heading + baseDefault + irqDefault + bufferDefault + enableDefault;
        // After five keys the text has passed through IRQ5, which is an item. The letters that
        // follow must take the line back to None, with the whole text quoted.
        QTest::newRow("IRQ box text that names no item") << Steps([](Page& page) {
            if (!page.open("IRQA"))
                return false;
            QTest::keyClick(page.form->IRQBox, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(page.form->IRQBox, QStringLiteral("IRQ5x"));
            // QTest types ASCII only: the accented letter as a keyboard sends it.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QStringLiteral("\u00e9"));
            QApplication::sendEvent(page.form->IRQBox, &press);
            return true;
        }) << heading + baseDefault + "IRQ Level: None \u2014 all jumpers open (IRQ5x\u00e9 typed, which names no item: pick one from the list to use it)\n" + bufferDefault + enableDefault;
        // A typed item name takes effect without Enter, unlike the base address.
        QTest::newRow("IRQ box text that names an item") << Steps([](Page& page) {
            if (!page.open("IRQA"))
                return false;
            QTest::keyClick(page.form->IRQBox, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(page.form->IRQBox, QStringLiteral("IRQ7"));
            return true;
        }) << heading + baseDefault + "IRQ Level: IRQ7 \u2014 the IRQ7 jumper closed, the others open\n" + bufferDefault + enableDefault;
        // The beginning of an item's name is not enough: Always must not be taken for Always
        // Enabled.
        QTest::newRow("buffer box text that names no item") << Steps([](Page& page) {
            if (!page.open("Buffer"))
                return false;
            QTest::keyClick(page.form->BufferBox, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(page.form->BufferBox, QStringLiteral("Always"));
            return true;
        }) << heading + baseDefault + irqDefault + "Buffer Enabling: jumper on TST (Always typed, which names no item: pick one from the list to use it)\n" + enableDefault;
        // 3E8 drops to 3E0, where the five switched bits are all 1, so no switch is ON.
        QTest::newRow("high address") << typed(QStringLiteral("3e8\r")) << heading + "Base Address: 3E0 \u2014 switches A9 OFF, A8 OFF, A7 OFF, A6 OFF, A5 OFF\n" + irqDefault + bufferDefault + enableDefault;
        // Entering the panel builds the row of jumpers; since they start open, the line must read
        // as it did before the row existed.
        QTest::newRow("IRQ panel entered") << Steps([](Page& page) { return page.open("IRQA") != nullptr; })
                                           << heading + baseDefault + "IRQ Level: None \u2014 all jumpers open\n"
                + bufferDefault + enableDefault;
        QTest::newRow("IRQ picked") << Steps([](Page& page) {
            return page.open("IRQB") && pickFromList(page.form->IRQBox, QStringLiteral("IRQ5"));
        }) << heading + baseDefault + "IRQ Level: IRQ5 \u2014 the IRQ5 jumper closed, the others open\n" + bufferDefault + enableDefault;
        // The second pick has to open the IRQ5 jumper again, leaving a single one closed.
        QTest::newRow("IRQ picked twice") << Steps([](Page& page) {
            return page.open("IRQA") && pickFromList(page.form->IRQBox, QStringLiteral("IRQ5"))
                && pickFromList(page.form->IRQBox, QStringLiteral("IRQ15"));
        }) << heading + baseDefault + "IRQ Level: IRQ15 \u2014 the IRQ15 jumper closed, the others open\n" + bufferDefault + enableDefault;
        // The jumper at x 208 is the one for IRQ7, so this row ties the place in the row to the
        // level in the text.
        QTest::newRow("IRQ jumper clicked") << Steps([](Page& page) {
            if (!page.open("IRQA"))
                return false;
            QTest::mouseClick(page.irqJumper(208), Qt::LeftButton);
            return true;
        }) << heading + baseDefault + "IRQ Level: IRQ7 \u2014 the IRQ7 jumper closed, the others open\n" + bufferDefault + enableDefault;
        QTest::newRow("IRQ jumper clicked open again") << Steps([](Page& page) {
            if (!page.open("IRQA"))
                return false;
            QTest::mouseClick(page.irqJumper(87), Qt::LeftButton);
            QTest::mouseClick(page.irqJumper(87), Qt::LeftButton);
            return true;
        }) << heading + baseDefault + "IRQ Level: None \u2014 all jumpers open\n" + bufferDefault + enableDefault;
        QTest::newRow("buffer jumper clicked") << Steps([](Page& page) {
            if (!page.open("Buffer"))
                return false;
            QTest::mouseClick(page.form->BufferJumper, Qt::LeftButton);
            return true;
        }) << heading + baseDefault + irqDefault + "Buffer Enabling: jumper on BEN\n" + enableDefault;
        // Two clicks from INP end with no jumper fitted, not back at INP as a jumper with two
        // positions would.
        QTest::newRow("interrupt enable clicked twice") << Steps([](Page& page) {
            if (!page.open("IEnableC"))
                return false;
            QTest::mouseClick(page.form->IEnableJumper, Qt::LeftButton);
            QTest::mouseClick(page.form->IEnableJumper, Qt::LeftButton);
            return true;
        }) << heading + baseDefault + irqDefault + bufferDefault + "Interrupt Enabling: no jumper\n";
        QTest::newRow("interrupt enable picked") << Steps([](Page& page) {
            return page.open("IEnableA") && pickFromList(page.form->IEnableBox, QStringLiteral("Always Enabled"));
        }) << heading + baseDefault + irqDefault + bufferDefault + "Interrupt Enabling: jumper on IEN\n";
    }

    // The window is open while the user works in the popups: its text follows.
    void pageStates()
    {
        QFETCH(Steps, steps);
        QFETCH(QString, expected);
        Page page;
        QVERIFY(page.shown);
        // Opened before the steps run, so the expected text can appear only if the window follows
        // the page.
        TSummaryForm* summary = page.openSummary();
        QVERIFY(summary);
        QVERIFY(steps(page));
        // Text() must be right at once, while the memo may catch up through the event loop, so
        // QTRY_COMPARE keeps trying. The memo's text lacks the final line end, hence trimmed().
        QCOMPARE(summary->Text(), expected);
        QTRY_COMPARE(summary->SummaryMemo->toPlainText(), expected.trimmed());
    }

    void copy()
    {
        Page page;
        QVERIFY(page.shown);
        TSummaryForm* summary = page.openSummary();
        QVERIFY(summary);
        QVERIFY(page.open("Buffer"));
        QTest::mouseClick(page.form->BufferJumper, Qt::LeftButton);
        // Other text goes onto the clipboard first, so an older copy of the summary there cannot
        // pass for the button's work.
        QApplication::clipboard()->setText(QStringLiteral("something else"));
        QTest::mouseClick(summary->CopyButton, Qt::LeftButton);
        QCOMPARE(QApplication::clipboard()->text(),
                 heading + baseDefault + irqDefault + "Buffer Enabling: jumper on BEN\n" + enableDefault);
    }

    void save()
    {
        Page page;
        QVERIFY(page.shown);
        TSummaryForm* summary = page.openSummary();
        QVERIFY(summary);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("summary.txt"));
        QString suggested;
        // Answers with the path in place of the user and keeps the name the dialog would have
        // proposed.
        const ScopedSaveFile dialog([&](QWidget*, const QString&, const QString& name, const QString&) {
            suggested = name;
            return path;
        });
        MessageBoxRecorder boxes;
        QTest::mouseClick(summary->SaveButton, Qt::LeftButton);
        QCOMPARE(suggested, QStringLiteral("KPX-360 settings.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // UTF-8: the dash is three bytes.
        QCOMPARE(file.readAll(), (heading + baseDefault + irqDefault + bufferDefault + enableDefault).toUtf8());
        QVERIFY(boxes.requests.isEmpty());
    }

    void saveErrors_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("boxes");
        QTest::newRow("cancelled") << QString() << 0;
        // Opening a file for writing does not create its folder, so the save fails here whatever
        // rights the user has.
        QTest::newRow("folder that is not there") << QStringLiteral("/nonexistent-folder/summary.txt") << 1;
    }

    // A cancelled dialog writes nothing; a file that cannot be written is reported.
    void saveErrors()
    {
        QFETCH(QString, answer);
        QFETCH(int, boxes);
        Page page;
        QVERIFY(page.shown);
        TSummaryForm* summary = page.openSummary();
        QVERIFY(summary);
        const ScopedSaveFile dialog([&](QWidget*, const QString&, const QString&, const QString&) { return answer; });
        MessageBoxRecorder recorder;
        QTest::mouseClick(summary->SaveButton, Qt::LeftButton);
        QCOMPARE(recorder.requests.size(), boxes);
        // Guards first(), which must not be called on an empty list: the cancelled row records no
        // box.
        if (boxes)
            QVERIFY(recorder.requests.first().text.contains(answer));
    }

    void print()
    {
        Page page;
        QVERIFY(page.shown);
        TSummaryForm* summary = page.openSummary();
        QVERIFY(summary);
        QVERIFY(page.open("IRQA") && pickFromList(page.form->IRQBox, QStringLiteral("IRQ5")));
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString pdf = dir.filePath(QStringLiteral("summary.pdf"));
        {
            // Plays a dialog that was accepted with a PDF file as the target. The block around it
            // puts the real dialog back straight after the click.
            const ScopedPrintDialog dialog([&](QPrinter& printer, QWidget*) {
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(pdf);
                return true;
            });
            QTest::mouseClick(summary->PrintButton, Qt::LeftButton);
        }
        // The size is also 0 when the file does not exist, so this covers both cases.
        QVERIFY(QFileInfo(pdf).size() > 0);

        // simplified() turns the page's line breaks and column gaps into single spaces, so a
        // phrase is found however the layout wrapped it.
        const QString text = runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).simplified();
        QVERIFY2(text.contains(QStringLiteral("KPX-360 Series Settings Program")), qPrintable(text));
        const QStringList expected = {
            "Base Address", "200 \u2014 switches A9 OFF, A8 ON, A7 ON, A6 ON, A5 ON",
            "IRQ Level", "IRQ5 \u2014 the IRQ5 jumper closed, the others open",
            "Buffer Enabling", "jumper on TST",
            "Interrupt Enabling", "jumper on INP"};
        int at = 0;
        for (const QString& piece : expected) {
            const int found = text.indexOf(piece, at);
            QVERIFY2(found >= 0, qPrintable(piece + " missing or out of order in: " + text));
            // The next search starts behind this piece, so the lines must come in the expected
            // order and one occurrence cannot serve twice.
            at = found + int(piece.size());
        }

        // The photograph, and a picture of each group's panel.
        const QStringList images = runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                                       .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                       .mid(2);
        // One photograph and four group panels make five; mid(2) above has taken off the two
        // heading lines of the listing.
        QVERIFY2(images.size() >= 5, qPrintable(images.join('\n')));
        // page num type width height color comp bpc enc interp object ID x-ppi y-ppi ...: drawn
        // at the printer's resolution, not screen grabs scaled up.
        for (const QString& line : images) {
            const QStringList image = line.simplified().split(QLatin1Char(' '));
            // Counted from 0, columns 12 and 13 are x-ppi and y-ppi. A line with fewer columns
            // gives an empty value, which converts to 0 and fails.
            QVERIFY2(image.value(12).toInt() >= 300 && image.value(13).toInt() >= 300, qPrintable(line));
        }
        const QStringList photo = images.first().simplified().split(QLatin1Char(' '));
        // The photograph's proportions, to the pixel.
        const int width = photo.value(3).toInt();
        const int height = photo.value(4).toInt();
        // Compares with 600 to 223 without dividing, letting the height be off by one pixel: at
        // width 1200, height 446 gives a difference of 0, 447 gives 600 and passes, 448 gives 1200
        // and fails.
        QVERIFY2(width >= 1200 && std::abs(width * 223 - height * 600) <= 600, qPrintable(images.first()));
    }

    // Before its first entry the IRQ panel is printed with the row it builds then, eleven
    // open jumpers, as the popup shows them after that entry; the page gets no row early.
    void printedRowBeforeEntry()
    {
        Page before;
        QVERIFY(before.shown);
        // Taken before any popup is opened, so the picture has to supply the row itself. The
        // findChild() check after it proves that no jumper stayed behind in the page's panel.
        const QPixmap printed = QPixmap::fromImage(SettingsSummary::panelPicture(before.form->IRQPanel));
        const QPixmap bare = before.form->IRQPanel->grab();
        QVERIFY(!before.form->IRQPanel->findChild<TTwoJumper*>());

        Page after;
        QVERIFY(after.shown);
        QVERIFY(after.open("IRQA"));
        QCOMPARE(after.form->IRQPanel->findChildren<TTwoJumper*>().size(), 11);
        const QPixmap shown = after.form->IRQPanel->grab();
        QCOMPARE(printed.size(), shown.size());

        QRect row;
        for (const TTwoJumper* jumper : after.form->IRQPanel->findChildren<TTwoJumper*>()) {
            QVERIFY(!jumper->Closed());
            // United with an empty QRect, the first geometry is taken as it is; after the loop the
            // rectangle spans the whole row.
            row |= jumper->geometry();
        }
        const qreal ratio = printed.devicePixelRatio();
        // Geometry is in logical pixels but QImage::copy() takes device pixels: at a ratio of 2, x
        // 10 becomes 20.
        const QRect pixels(row.topLeft() * ratio, row.size() * ratio);
        const auto rowOf = [&](const QPixmap& picture) {
            // Images of different formats never compare equal, so both are brought to RGB32, which
            // also leaves transparency out of the comparison.
            return picture.toImage().copy(pixels).convertToFormat(QImage::Format_RGB32);
        };
        const QImage printedRow = rowOf(printed);
        QCOMPARE(printedRow, rowOf(shown));
        // Shows that the area compared really contains the row; otherwise two pictures without
        // jumpers would match as well.
        QVERIFY(printedRow != rowOf(bare));
    }

    // A box's field selected by the focus prints without the selection's colour.
    void printedBoxUnselected()
    {
        Page page;
        QVERIFY(page.shown);
        QVERIFY(page.open("Buffer") && pickFromList(page.form->BufferBox, QStringLiteral("Always Enabled")));
        QLineEdit* field = page.form->BufferBox->lineEdit();
        // Selects explicitly, so the test does not depend on what picking from the list leaves
        // selected.
        field->selectAll();
        QVERIFY(field->hasSelectedText());
        const QColor highlight = field->palette().color(QPalette::Active, QPalette::Highlight);
        const auto highlighted = [&](const QPixmap& picture) {
            const qreal ratio = picture.devicePixelRatio();
            const QRect box(field->mapTo(page.form->BufferPanel, QPoint(0, 0)) * ratio, field->size() * ratio);
            const QImage image = picture.toImage().copy(box);
            int count = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x)
                    count += image.pixelColor(x, y).rgb() == highlight.rgb();
            }
            return count;
        };
        // The control for the next check: an ordinary grab does show the colour, so a count of 0
        // in the printed picture means that the selection was left out and not that the wrong area
        // or colour was counted.
        QVERIFY(highlighted(page.form->BufferPanel->grab()) > 20);
        QCOMPARE(highlighted(QPixmap::fromImage(SettingsSummary::panelPicture(page.form->BufferPanel))), 0);
        // The user's selection is back as it was.
        QCOMPARE(field->selectedText(), QStringLiteral("Always Enabled"));
    }

    // A cancelled print dialog prints nothing and says nothing.
    void printCancelled()
    {
        Page page;
        QVERIFY(page.shown);
        TSummaryForm* summary = page.openSummary();
        QVERIFY(summary);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("summary.pdf"));
        const ScopedPrintDialog dialog([&](QPrinter& printer, QWidget*) {
            // The file name is set although the answer is no, so printing in spite of the cancel
            // would leave a file where the test looks for one.
            printer.setOutputFileName(pdf);
            return false;
        });
        MessageBoxRecorder recorder;
        QTest::mouseClick(summary->PrintButton, Qt::LeftButton);
        QVERIFY(!QFileInfo::exists(pdf));
        QVERIFY(recorder.requests.isEmpty());
    }
};

KPX_TEST_MAIN(TestSettingsSummary)
#include "tst_settingssummary.moc"
