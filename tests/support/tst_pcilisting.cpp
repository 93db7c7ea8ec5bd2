// The installed-card listing: the File-menu entry, the installed-cards window and the count
// from the driver library. The binding loads the library once per process, so every case that
// needs a fake library runs in a child process of this test with the loader's search path set.

#include "TestMain.h"
#include "TestSupport.h"
#include "runtime/FontSubstitutes.h"
#include "support/DriverLibrary.h"
#include "support/SetupSupporter.h"
#include "widgets/RichEdit.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Used as CardNameA by both the in-process page and the child's probe. The expected headers,
// captions and menu texts below spell the name out, so a change here has to be made in those
// literals too.
const QString cardName = QStringLiteral("KPX-360");

// An in-process page: a main window that owns a supporter set up for listing cards. Nothing is
// activated here, so a test can still add menu entries or change properties before it calls
// Activate.
struct Page {
    explicit Page(bool withMenu = true)
    {
        if (withMenu) {
            menu = new TMainMenu(&main);
            main.setMenu(menu);
        }
        supporter = new TSetupSupporter(&main);
        supporter->setCompanyName(QStringLiteral("Kelvor"));
        supporter->setCardNameA(cardName);
        supporter->setMultiPort(true);
        // Has a text ready for every index, so a listing that reads "No Card Found" on this page
        // comes from the driver's count and not from a missing text.
        supporter->OnGetCardString = [](QObject*, qint32 index) { return QStringLiteral("card %1").arg(index); };
    }
    // Without a parent entry the item goes into the menu bar, so such a call needs a page built
    // with its menu. On a page without one the pointer is null, and the "no menu" row therefore
    // has no captions.
    TMenuItem* addItem(const QString& caption, TMenuItem* under = nullptr)
    {
        auto* item = new TMenuItem(&main);
        item->setCaption(caption);
        if (under)
            under->add(item);
        else
            menu->add(item);
        return item;
    }

    TForm main;
    TMainMenu* menu = nullptr;
    TSetupSupporter* supporter;
};

// Looks through the process's own memory map for the library's file name. The leading slash ties
// the match to a whole file name in whatever directory it lies; a map that cannot be opened counts
// as not mapped.
bool libraryMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/libTrovex.so");
}

// The child's side: a page whose card texts are the comma-separated list (missing entries
// empty; "-" leaves OnGetCardString unassigned; "*" gives every card the text "card n"),
// activated once; what it shows goes to stdout.
int probe(const QString& texts)
{
    // Nothing is judged in the child: it reports what it saw, and listing() in the parent process
    // compares it with the row.
    TForm main;
    auto* supporter = new TSetupSupporter(&main);
    supporter->setCompanyName(QStringLiteral("Kelvor"));
    supporter->setCardNameA(cardName);
    // The handler appends to this by reference while Activate runs, so the array keeps the order
    // of the calls as well as their indices.
    QJsonArray asked;
    if (texts != QLatin1String("-")) {
        // Empty parts are kept, so "a,,b" yields three texts with the second one empty, and ",,"
        // yields three empty ones.
        const QStringList list = texts.split(u',');
        const bool every = texts == QLatin1String("*");
        supporter->OnGetCardString = [&asked, list, every](QObject*, qint32 index) {
            asked.append(index);
            // value() returns an empty string for an index past the end of the list, where
            // operator[] would be out of range.
            return every ? QStringLiteral("card %1").arg(index) : list.value(index);
        };
    }
    supporter->Activate();
    QJsonObject result;
    result[QStringLiteral("header")] = supporter->HeaderLabel()->text();
    result[QStringLiteral("window")] = supporter->PCIForm() != nullptr;
    // Without a window the result has no "lines" at all; the parent checks "window" first, so that
    // case fails with a clear cause.
    if (supporter->PCIForm())
        result[QStringLiteral("lines")] = QJsonArray::fromStringList(supporter->PCIForm()->PCIMemo->Lines());
    result[QStringLiteral("asked")] = asked;
    // Reported apart from "mapped" because the two can differ: a library that lacks some functions
    // is mapped while DriverReady() is false.
    result[QStringLiteral("ready")] = TDriverLibrary::instance().DriverReady();
    result[QStringLiteral("mapped")] = libraryMapped();
    // Compact JSON holds no line breaks, so the whole result is one line and the parent can take
    // the last line of the output. The temporary stream flushes when the statement ends.
    QTextStream(stdout) << QJsonDocument(result).toJson(QJsonDocument::Compact) << '\n';
    return 0;
}

// Gives the directory of one fake library, not the library file. KPX_FAKE_DRIVERS comes from the
// build as a string literal, and the rows use the result both as a loader path and as a working
// directory.
QString fakeDriver(const char* variant)
{
    return QStringLiteral(KPX_FAKE_DRIVERS "/") + QLatin1String(variant);
}

// The calls expected for a given number of cards, in ascending order: 3 gives 0, 1, 2, and zero
// gives an empty list.
QList<int> indices(int count)
{
    QList<int> list;
    for (int i = 0; i < count; ++i)
        list.append(i);
    return list;
}

// What a page listing every card as "card n" shows for a driver reporting count cards.
QStringList everyCard(int count, const QString& last)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines.append(QStringLiteral("card %1").arg(i));
    // The closing line stands after the cards, so the result has count + 1 lines.
    lines.append(last);
    return lines;
}

} // namespace

// The listing cases run in child processes, each with its own loader path. The other cases run in
// this process, where no library is found and the listing has no cards. Qt Test pairs each test
// slot with its _data slot by name.
class TestPciListing : public QObject {
    Q_OBJECT

private slots:
    void listing_data();
    void listing();
    void pciWindow();
    void fileMenu_data();
    void fileMenu();
    void cardNames_data();
    void cardNames();
};

// Each row holds the child's surroundings first and then everything it must report. listing()
// fetches the columns by these names and types, so the two have to change together.
void TestPciListing::listing_data()
{
    QTest::addColumn<QString>("loaderPath"); // LD_LIBRARY_PATH of the child; empty: unset
    // Empty stands for the temporary directory that listing() creates.
    QTest::addColumn<QString>("workDir");
    // Passed to the child as its one argument after --probe, in the format that probe() reads.
    QTest::addColumn<QString>("texts");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QList<int>>("asked");
    QTest::addColumn<bool>("ready");
    QTest::addColumn<bool>("mapped");
    QTest::addColumn<QStringList>("ran"); // the fake libraries whose constructors ran

    const QString none = QStringLiteral("No KPX-360 Series Card Found");
    const QString found = QStringLiteral("KPX-360 Series Settings Program");
    const QStringList noCard = {QStringLiteral("No Card Found")};
    // The empty second text makes no line in the window, yet its card is still asked for, so two
    // lines go with the indices 0, 1 and 2.
    const QString threeTexts = QStringLiteral("KPX-360 at 300,,KPX-360 at 340");
    const QStringList firstAndThird = {QStringLiteral("KPX-360 at 300"), QStringLiteral("KPX-360 at 340")};
    const QList<int> all = {0, 1, 2};
    const QString three = fakeDriver("three");

    const QStringList threeRan{QStringLiteral("three")};
    const QStringList noneRan;
    QTest::newRow("three cards, second text empty")
        << three << QString() << threeTexts << firstAndThird << found << all << true << true << threeRan;
    // The header follows the lines shown and not the driver's count: three cards are reported and
    // asked, but with no text among them the page says that no card was found.
    QTest::newRow("three cards, every text empty")
        << three << QString() << ",," << noCard << none << all << true << true << threeRan;
    // The library is loaded and complete, but with a count of zero the handler is not called,
    // although texts are there for it.
    QTest::newRow("no card") << fakeDriver("zero") << QString() << threeTexts << noCard << none << QList<int>()
                             << true << true << QStringList{"zero"};
    // A count below zero is treated like zero: no card is asked for.
    QTest::newRow("negative count") << fakeDriver("negative") << QString() << threeTexts << noCard << none
                                    << QList<int>() << true << true << QStringList{"negative"};
    // The loader's path leads to a directory without the library, so nothing is mapped and the
    // page falls back to the empty listing.
    QTest::newRow("library missing") << fakeDriver("empty") << QString() << threeTexts << noCard << none
                                     << QList<int>() << false << false << noneRan;
    // The listing needs only the count: it works here although DriverReady() is false for this
    // library.
    QTest::newRow("incomplete library with GetNumCards")
        << fakeDriver("partial") << QString() << threeTexts << firstAndThird << found << all << false << true
        << QStringList{"partial"};
    // Mapped, and its constructor has run, but there is no count to be had, so the result is the
    // same as for no card.
    QTest::newRow("incomplete library without GetNumCards")
        << fakeDriver("nocount") << QString() << threeTexts << noCard << none << QList<int>() << false << true
        << QStringList{"nocount"};

    // Nothing from the working directory or a relative entry is ever mapped, not even for a
    // moment: its constructor would already have run.
    QTest::newRow("library only in the working directory")
        << QString() << three << threeTexts << noCard << none << QList<int>() << false << false << noneRan;
    // The working directory holds a library with three cards, so taking this entry would show in
    // the lines, in "mapped" and in "ran".
    QTest::newRow("relative entry .")
        << "." << three << threeTexts << noCard << none << QList<int>() << false << false << noneRan;
    // Started in a sibling directory, so the entry leads from there to the library with three
    // cards.
    QTest::newRow("relative entry ../three") << "../three" << fakeDriver("empty") << threeTexts << noCard
                                             << none << QList<int>() << false << false << noneRan;
    // Started in the parent of all the variants, where the bare name is an existing directory with
    // a library in it.
    QTest::newRow("relative entry three") << "three" << QStringLiteral(KPX_FAKE_DRIVERS) << threeTexts
                                          << noCard << none << QList<int>() << false << false << noneRan;
    // The loader reads an empty entry in LD_LIBRARY_PATH as the working directory. Here the
    // leading colon makes one, and the working directory holds a library.
    QTest::newRow("empty entry first")
        << ":" + fakeDriver("empty") << three << threeTexts << noCard << none << QList<int>() << false << false
        << noneRan;
    // Two colons in a row enclose an empty entry, which means the working directory just as a
    // leading colon does.
    QTest::newRow("empty entry between two") << fakeDriver("empty") + "::" + fakeDriver("empty") << three
                                             << threeTexts << noCard << none << QList<int>() << false << false
                                             << noneRan;
    // The loader accepts a semicolon as a separator too. The relative entry is passed over and the
    // absolute one still counts: "zero" alone runs, whereas taking "." would have run "three" and
    // listed its cards.
    QTest::newRow("relative entry before an absolute one")
        << ".;" + fakeDriver("zero") << three << threeTexts << noCard << none << QList<int>() << true << true
        << QStringList{"zero"};
    // What matters is how the entry is written: an absolute path is accepted even when it names
    // the working directory itself.
    QTest::newRow("absolute entry, run from the library's own directory")
        << three << three << threeTexts << firstAndThird << found << all << true << true << threeRan;

    // Lines a window can show: longer ones end in an ellipsis at 1,024 characters, never in
    // half a character.
    const QString fits(1024, u'a');
    // One character too many: 1,023 are kept and the ellipsis makes 1,024.
    const QString over = QString(1025, u'b');
    // The emoji takes two UTF-16 units, at positions 1,022 and 1,023. Keeping 1,023 units would
    // leave its first half behind, so the cut moves back to 1,022 and the line ends at 1,023 with
    // its ellipsis.
    const QString pair = QString(1022, u'd') + QStringLiteral("\U0001F600eee");
    // The commas separate the three texts for probe(), so none of the texts may contain one. The
    // first is exactly 1,024 long and must come through unchanged.
    QTest::newRow("long card lines")
        << three << QString() << fits + "," + over + "," + pair
        << QStringList{fits, QString(1023, u'b') + QChar(0x2026), QString(1022, u'd') + QChar(0x2026)} << found
        << all << true << true << threeRan;

    // A driver's count beyond the bound: the first cards are asked, one line tells the rest.
    const int max = TSetupSupporter::MaxListedCards;
    // The literal fixes the bound as well: 1,000,000 - 999,744 = 256. A different MaxListedCards
    // makes this row fail, while the next row works its remainder out from the constant.
    QTest::newRow("a million cards")
        << fakeDriver("million") << QString() << "*"
        << everyCard(max, QStringLiteral("\u2026 and 999744 more cards reported by the driver")) << found
        << indices(max) << true << true << QStringList{"million"};
    // The largest 32-bit count: the remainder must come out without overflow, and the handler is
    // still asked only for the first cards.
    QTest::newRow("2^31 - 1 cards")
        << fakeDriver("maxint") << QString() << "*"
        << everyCard(max, QStringLiteral("\u2026 and %1 more cards reported by the driver").arg(2147483647 - max))
        << found << indices(max) << true << true << QStringList{"maxint"};
}

// Starts this same executable as a child with the row's surroundings, then compares its JSON
// report and the constructors' marks with the row.
void TestPciListing::listing()
{
    QFETCH(QString, loaderPath);
    QFETCH(QString, workDir);
    QFETCH(QString, texts);
    QFETCH(QStringList, lines);
    QFETCH(QString, header);
    QFETCH(QList<int>, asked);
    QFETCH(bool, ready);
    QFETCH(bool, mapped);
    QFETCH(QStringList, ran);

    // Serves twice: it holds the mark file, and it is a working directory without a library for
    // the rows that name none. It is removed when the row ends.
    QTemporaryDir elsewhere;
    const QString mark = elsewhere.filePath(QStringLiteral("mark"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Taken out first, so that a value inherited from the shell cannot reach the child; an empty
    // loaderPath then means unset and not set to nothing.
    environment.remove(QStringLiteral("LD_LIBRARY_PATH"));
    if (!loaderPath.isEmpty())
        environment.insert(QStringLiteral("LD_LIBRARY_PATH"), loaderPath);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Names the file that the fake libraries' constructors leave their names in, one to a line.
    environment.insert(QStringLiteral("FAKE_DRIVER_MARK"), mark);
    QProcess child;
    // The loader reads its search path when a process starts, so the environment has to be
    // complete before start().
    child.setProcessEnvironment(environment);
    child.setWorkingDirectory(workDir.isEmpty() ? elsewhere.path() : workDir);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--probe"), texts});
    // Also false when the child could not be started at all.
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    // Checked after exitStatus(), since the exit code means nothing after a crash.
    QVERIFY2(child.exitCode() == 0, child.readAllStandardError().constData());

    // Trimming takes off the final line break, which would otherwise leave an empty last element.
    // Even empty output splits into one element, so last() is valid and the check below reports
    // the failure.
    const QList<QByteArray> output = child.readAllStandardOutput().trimmed().split('\n');
    const QJsonObject result = QJsonDocument::fromJson(output.last()).object();
    QVERIFY2(!result.isEmpty(), output.last().constData());
    QVERIFY(result[QStringLiteral("window")].toBool());
    QCOMPARE(result[QStringLiteral("lines")].toVariant().toStringList(), lines);
    QCOMPARE(result[QStringLiteral("header")].toString(), header);
    QList<int> askedIndices;
    for (const QJsonValue& index : result[QStringLiteral("asked")].toArray())
        askedIndices.append(index.toInt());
    // Compares order and number too: a card asked twice or out of turn fails.
    QCOMPARE(askedIndices, asked);
    QCOMPARE(result[QStringLiteral("ready")].toBool(), ready);
    QCOMPARE(result[QStringLiteral("mapped")].toBool(), mapped);
    // The file exists only if a constructor ran. When it cannot be opened the list stays empty,
    // which is what the rows without a loaded library expect.
    QFile marks(mark);
    QStringList ranLibraries;
    if (marks.open(QIODevice::ReadOnly))
        ranLibraries = QString::fromLatin1(marks.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // Catches a library that was loaded and dropped again, which "mapped" misses because it is
    // read once at the end.
    QCOMPARE(ranLibraries, ran);
}

// One window is followed through its life: opened by Activate, closed with Escape, opened from the
// menu, closed with its button. The steps build on each other, so their order matters.
void TestPciListing::pciWindow()
{
    // This process never has the library on its path: the listing reads "No Card Found".
    Page page;
    TMenuItem* file = page.addItem(QStringLiteral("&File"));
    page.addItem(QStringLiteral("E&xit"), file);
    page.main.show();
    page.supporter->Activate();

    TPCIForm* pci = page.supporter->PCIForm();
    QVERIFY(pci);
    QCOMPARE(pci->parentWidget(), &page.main);
    QCOMPARE(pci->objectName(), QStringLiteral("PCIForm"));
    QCOMPARE(pci->Caption(), QStringLiteral("KPX-360 Cards installed"));
    QVERIFY(pci->AlwaysOnTop());
    QVERIFY(pci->isVisible());
    // Centred over the main window's frame, clear of its menu bar whatever the manager does.
    const QPoint offset = pci->frameGeometry().center() - page.main.frameGeometry().center();
    // Halving odd sizes can shift a centre by one pixel, hence the tolerance.
    QVERIFY(qAbs(offset.x()) <= 1 && qAbs(offset.y()) <= 1);
    // The help window opens from the timer, and no tick has been handled yet.
    QVERIFY(!page.supporter->HelpForm()->isVisible());
    QCOMPARE(pci->PCIMemo->objectName(), QStringLiteral("PCIMemo"));
    QCOMPARE(FontSubstitutes::givenFont(pci->PCIMemo).family(), QStringLiteral("Tahoma"));
    QCOMPARE(pci->PCIMemo->font().pixelSize(), 13);
    QVERIFY(pci->PCIMemo->font().bold());
    QVERIFY(pci->PCIMemo->isReadOnly());
    QCOMPARE(pci->PCIMemo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(pci->PCIMemo->Lines(), QStringList{QStringLiteral("No Card Found")});
    QCOMPARE(page.supporter->HeaderLabel()->text(), QStringLiteral("No KPX-360 Series Card Found"));
    QCOMPARE(pci->CloseButton->objectName(), QStringLiteral("CloseButton"));
    QCOMPARE(pci->CloseButton->text(), QStringLiteral("Close"));
    QVERIFY(pci->CloseButton->Cancel());

    QCOMPARE(QSize(pci->ClientWidth(), pci->ClientHeight()), QSize(305, 122));
    QCOMPARE(pci->PCIMemo->geometry(), QRect(0, 0, 305, 89));
    QCOMPARE(pci->CloseButton->geometry(), QRect(115, 97, 73, 25));
    // Grown by 100 each way: the memo takes all of it, and the button moves down by 100 and right
    // by half, from 115 to 165.
    pci->setClientSize(405, 222);
    QCOMPARE(pci->PCIMemo->geometry(), QRect(0, 0, 405, 189));
    QCOMPARE(pci->CloseButton->geometry(), QRect(165, 197, 73, 25));

    pci->activateWindow();
    // The focus widget can only be checked once the window is active.
    QVERIFY(QTest::qWaitForWindowActive(pci));
    QCOMPARE(QApplication::focusWidget(), pci->CloseButton);
    QTest::keyClick(pci->CloseButton, Qt::Key_Escape);
    QVERIFY(!pci->isVisible());

    // The File menu's entry shows the same window with the same lines.
    TMenuItem* display = file->item(0);
    QCOMPARE(display->objectName(), QStringLiteral("DisplayPCI"));
    display->Click();
    QVERIFY(pci->isVisible());
    QCOMPARE(pci->PCIMemo->Lines(), QStringList{QStringLiteral("No Card Found")});
    pci->CloseButton->click();
    QVERIFY(!pci->isVisible());

    // The help window still opens by itself afterwards, once.
    QTRY_VERIFY(page.supporter->HelpForm()->isVisible());
    QCOMPARE(page.main.findChildren<TPCIForm*>().size(), 1);
    // The help has opened by now, so this activation must neither build a second window nor add
    // menu entries.
    page.supporter->Activate();
    QCOMPARE(page.main.findChildren<TPCIForm*>().size(), 1);
    // DisplayPCI, the settings summary and its separator, Exit: nothing added again.
    QCOMPARE(file->count(), 4);
}

// The caption has to be exactly "&File", ampersand and case included, and only the first such
// entry receives the listing's item.
void TestPciListing::fileMenu_data()
{
    QTest::addColumn<bool>("withMenu");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<int>("receiver"); // index of the top-level entry that gets DisplayPCI, or -1

    QTest::newRow("&File") << true << QStringList{"&File", "&Help"} << 0;
    QTest::newRow("&File second") << true << QStringList{"&Settings", "&File"} << 1;
    QTest::newRow("two &File entries") << true << QStringList{"&File", "&File"} << 0;
    QTest::newRow("File without ampersand") << true << QStringList{"File", "&Help"} << -1;
    QTest::newRow("lower-case &file") << true << QStringList{"&file"} << -1;
    QTest::newRow("empty menu") << true << QStringList{} << -1;
    // The captions must stay empty here, since addItem() would need the missing menu.
    QTest::newRow("no menu") << false << QStringList{} << -1;
}

void TestPciListing::fileMenu()
{
    QFETCH(bool, withMenu);
    QFETCH(QStringList, captions);
    QFETCH(int, receiver);
    Page page(withMenu);
    QList<TMenuItem*> items;
    for (const QString& caption : captions) {
        items.append(page.addItem(caption));
        // Gives each top-level entry one child, so item(0) exists everywhere and an entry left
        // alone can be told by its count of 1.
        page.addItem(QStringLiteral("E&xit"), items.last());
    }
    page.supporter->Activate();

    for (int i = 0; i < items.size(); ++i) {
        TMenuItem* first = items[i]->item(0);
        if (i == receiver) {
            // The listing's entry stays first; the settings summary stands above Exit.
            QCOMPARE(items[i]->count(), 4);
            QCOMPARE(items[i]->item(1)->Caption(), QStringLiteral("Settings &Summary..."));
            QCOMPARE(items[i]->item(2)->Caption(), QStringLiteral("-"));
            QCOMPARE(items[i]->item(3)->Caption(), QStringLiteral("E&xit"));
            QCOMPARE(first->objectName(), QStringLiteral("DisplayPCI"));
            QCOMPARE(first->Caption(), QStringLiteral("Display KPX-360 Cards Installed"));
            QCOMPARE(first->parent(), items[i]);
        } else {
            QCOMPARE(items[i]->count(), 1);
        }
    }
    // Checked in every row: the window opens whether or not a menu had a place for its entry.
    QVERIFY(page.supporter->PCIForm());
    QVERIFY(page.supporter->PCIForm()->isVisible());
}

// The chosen name goes into all the texts, while bSeries only decides whether the header has the
// word "Series".
void TestPciListing::cardNames_data()
{
    QTest::addColumn<bool>("useB");
    QTest::addColumn<bool>("series");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("header");

    QTest::newRow("CardNameA") << false << true << "KPX-360"
                               << "No KPX-360 Series Card Found";
    QTest::newRow("UseCardNameB") << true << true << "KPX-360B"
                                  << "No KPX-360B Series Card Found";
    QTest::newRow("bSeries false") << false << false << "KPX-360"
                                   << "No KPX-360 Found";
}

// Follows one name through the four places that show it: header, window caption, menu entry and
// help text.
void TestPciListing::cardNames()
{
    QFETCH(bool, useB);
    QFETCH(bool, series);
    QFETCH(QString, name);
    QFETCH(QString, header);
    Page page;
    TMenuItem* file = page.addItem(QStringLiteral("&File"));
    // Set in every row, so only UseCardNameB decides which name is shown.
    page.supporter->setCardNameB(QStringLiteral("KPX-360B"));
    // All properties are set before Activate, which builds the texts from them.
    page.supporter->setUseCardNameB(useB);
    page.supporter->setBSeries(series);
    page.supporter->Activate();
    QCOMPARE(page.supporter->HeaderLabel()->text(), header);
    QCOMPARE(page.supporter->PCIForm()->Caption(), name + " Cards installed");
    QCOMPARE(file->item(0)->Caption(), "Display " + name + " Cards Installed");
    const QString plain = page.supporter->HelpForm()->HelpRich->toPlainText();
    QVERIFY(plain.contains("To see a list of " + name + " cards installed, click \"Display " + name
                           + " Cards Installed\" under the File menu."));
}

int main(int argc, char** argv)
{
    // Has to come before QApplication, which loads the platform plugin when it is constructed.
    TestMain::chooseOffscreenPlatform();
    QApplication app(argc, argv);
    // The child's way in. It has to branch off before qExec(), which would refuse --probe as an
    // unknown option.
    if (argc == 3 && qstrcmp(argv[1], "--probe") == 0)
        return probe(QString::fromLocal8Bit(argv[2]));
    TestPciListing test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pcilisting.moc"
