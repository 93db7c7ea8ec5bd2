// An edit field holding a text far beyond what anyone types: it keeps every character and
// passes Enter on as before, while showing, moving, selecting, deleting and copying work
// without Qt's layout of the whole line.

#include "TestMain.h"
#include "widgets/LongLine.h"
#include "widgets/StdCtrls.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QtTest>

namespace {

// Repeats a 17-character pattern until it is long enough, then cuts the surplus: longText(20)
// grows to 34 characters and ends as "0123456789ABCDEF 012". Tests rely on this pattern for the
// characters they expect at either end.
QString longText(qsizetype length)
{
    QString text;
    text.reserve(length);
    while (text.size() < length)
        text += QStringLiteral("0123456789ABCDEF ");
    text.truncate(length);
    return text;
}

// Dark pixels inside the field: how much text it shows.
int ink(QWidget* field)
{
    // grab() renders the field anew, so a call also serves as a paint. The outer three pixels are
    // left out, which keeps a frame from counting as text.
    const QImage image = field->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int dark = 0;
    for (int y = 3; y < image.height() - 3; ++y) {
        for (int x = 3; x < image.width() - 3; ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    }
    return dark;
}

// Lets every text in, noting how the field showed itself when a long one arrived: Qt asks it
// before it lays the new text out.
class EchoAtArrival : public QValidator {
public:
    explicit EchoAtArrival(QLineEdit* edit)
        : m_edit(edit) {}
    // Only the first text beyond the bound is recorded; later calls leave the noted mode alone. A
    // text of exactly Bound characters does not count as long.
    State validate(QString& input, int&) const override
    {
        if (input.size() > TLongLine::Bound && !seen) {
            seen = true;
            echo = m_edit->echoMode();
        }
        return Acceptable;
    }
    mutable bool seen = false;
    // Starts as Normal, so a comparison with NoEcho fails if no long text was ever noted.
    mutable QLineEdit::EchoMode echo = QLineEdit::Normal;

private:
    QLineEdit* m_edit;
};

// A fresh field for one test, shown and given the focus. Activation is only requested here: the
// window system may grant it later, so tests wait for the active window before sending keys.
struct Field {
    Field()
    {
        edit.resize(150, 21);
        edit.show();
        edit.activateWindow();
        edit.setFocus();
    }
    TEdit edit;
};

} // namespace

// Each test builds its own Field, so no text, cursor or validator carries over. The clipboard is
// shared by the whole application, so tests that paste or copy set or clear it first.
class TestLongLine : public QObject {
    Q_OBJECT

private slots:
    void comesInWhole_data();
    void comesInWhole();
    void editingKeys_data();
    void editingKeys();
    void showsAroundTheCursor();
    void copyAndCut();
    void clickPlacesTheCursor();
    void contextMenuPaste();
    void validatorStaysThePages_data();
    void validatorStaysThePages();
};

void TestLongLine::comesInWhole_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("length");

    for (const char* how : {"setText", "paste", "insert"}) {
        QTest::addRow("%s, at the bound", how) << how << TLongLine::Bound;
        QTest::addRow("%s, one beyond", how) << how << TLongLine::Bound + 1;
        // 10 << 20 is 10485760 characters. QLineEdit by default cuts at 32767, so this row passes
        // only if the field lifts that limit.
        QTest::addRow("%s, 10 MiB", how) << how << (10 << 20);
    }
}

// However the text comes in, the field holds all of it and Enter hands all of it on.
void TestLongLine::comesInWhole()
{
    QFETCH(QString, how);
    QFETCH(int, length);
    Field field;
    QVERIFY(QTest::qWaitForWindowActive(&field.edit));
    QString atEnter;
    // Reads the text while the key is being handled. atEnter stays empty if character 13 never
    // reaches the handler, and the comparison after Enter then fails.
    field.edit.OnKeyPress = [&](QObject*, QChar& key) {
        if (key == QChar(13))
            atEnter = field.edit.text();
    };
    const QString text = longText(length);
    if (how == QLatin1String("setText")) {
        field.edit.setText(text);
    } else if (how == QLatin1String("paste")) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(&field.edit, Qt::Key_V, Qt::ControlModifier);
    } else {
        field.edit.insert(text);
    }
    QCOMPARE(field.edit.text().size(), text.size());
    QVERIFY(field.edit.text() == text);
    QVERIFY(ink(&field.edit) > 0);
    QTest::keyClick(&field.edit, Qt::Key_Return);
    QVERIFY(atEnter == text);

    // Emptied, the field is an ordinary one again.
    field.edit.selectAll();
    QTest::keyClick(&field.edit, Qt::Key_Backspace);
    QCOMPARE(field.edit.text(), QString());
    QTest::keyClicks(&field.edit, QStringLiteral("2a0"));
    QCOMPARE(field.edit.text(), QStringLiteral("2a0"));
    // displayText() is empty under NoEcho, so this holds only if the echo mode went back too, not
    // just the text.
    QCOMPARE(field.edit.displayText(), QStringLiteral("2a0"));
}

void TestLongLine::editingKeys_data()
{
    QTest::addColumn<int>("start");       // cursor position before the keys
    QTest::addColumn<QList<int>>("keys"); // key | modifiers
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("removed"); // characters gone from the text

    // Lies inside the text of 2 * Bound + 1 characters that editingKeys() sets, away from both
    // ends, so moves in either direction have room.
    const int mid = 6000;
    const int shift = int(Qt::ShiftModifier);
    QTest::newRow("right") << mid << QList<int>{Qt::Key_Right} << mid + 1 << QString() << 0;
    QTest::newRow("left twice") << mid << QList<int>{Qt::Key_Left, Qt::Key_Left} << mid - 2 << QString() << 0;
    QTest::newRow("left at the start") << 0 << QList<int>{Qt::Key_Left} << 0 << QString() << 0;
    QTest::newRow("shift right twice") << 0 << QList<int>{Qt::Key_Right | shift, Qt::Key_Right | shift} << 2
                                       << QStringLiteral("01") << 0;
    // With the 17-character pattern, the last character is F only when 2 * Bound + 1 leaves 16 on
    // division by 17; another Bound or pattern can change the expected letter.
    QTest::newRow("shift left from the end") << -1 << QList<int>{Qt::Key_Left | shift} << -2
                                             << QStringLiteral("F") << 0;
    // Two characters are selected, with the cursor at 2. A plain Right only drops the selection,
    // so the cursor stays at 2 and does not go on to 3.
    QTest::newRow("selection collapses to its end on right")
        << 0 << QList<int>{Qt::Key_Right | shift, Qt::Key_Right | shift, Qt::Key_Right} << 2 << QString() << 0;
    QTest::newRow("delete") << 0 << QList<int>{Qt::Key_Delete} << 0 << QString() << 1;
    QTest::newRow("delete at the end") << -1 << QList<int>{Qt::Key_Delete} << -1 << QString() << 0;
    QTest::newRow("delete a selection") << 0 << QList<int>{Qt::Key_Right | shift, Qt::Key_Right | shift, Qt::Key_Right | shift, Qt::Key_Delete}
                                        << 0 << QString() << 3;
    QTest::newRow("backspace") << mid << QList<int>{Qt::Key_Backspace} << mid - 1 << QString() << 1;
    QTest::newRow("home") << mid << QList<int>{Qt::Key_Home} << 0 << QString() << 0;
    QTest::newRow("end") << mid << QList<int>{Qt::Key_End} << -1 << QString() << 0;
}

void TestLongLine::editingKeys()
{
    QFETCH(int, start);
    QFETCH(QList<int>, keys);
    QFETCH(int, cursor);
    QFETCH(QString, selected);
    QFETCH(int, removed);
    Field field;
    QVERIFY(QTest::qWaitForWindowActive(&field.edit));
    // No row removes more than three characters, so the text stays beyond the bound while the keys
    // are handled.
    const QString text = longText(TLongLine::Bound * 2 + 1);
    field.edit.setText(text);
    const int length = int(text.size());
    // Negative positions count from the end: for a length of 100, -1 gives 100 and -2 gives 99.
    // The expected cursor is resolved below against the shortened length, so -1 still means the
    // end after a deletion.
    field.edit.setCursorPosition(start < 0 ? length + start + 1 : start);
    // Modifiers use the high bits of the number and key codes the lower ones, so one mask splits
    // them again.
    for (int key : keys)
        QTest::keyClick(&field.edit, Qt::Key(key & ~Qt::KeyboardModifierMask),
                        Qt::KeyboardModifiers(key & Qt::KeyboardModifierMask));
    QCOMPARE(field.edit.text().size(), length - removed);
    QCOMPARE(field.edit.cursorPosition(), cursor < 0 ? length - removed + cursor + 1 : cursor);
    QCOMPARE(field.edit.selectedText(), selected);
}

void TestLongLine::showsAroundTheCursor()
{
    Field field;
    QVERIFY(QTest::qWaitForWindowActive(&field.edit));
    // Dots leave little ink and W much, so the amount of ink tells which end is in view.
    field.edit.setText(QString(TLongLine::Bound, QLatin1Char('.')) + QString(1000, QLatin1Char('W')));
    field.edit.setCursorPosition(0);
    const int head = ink(&field.edit);
    QTest::keyClick(&field.edit, Qt::Key_End);
    const int tail = ink(&field.edit);
    QVERIFY2(head > 0 && tail > 2 * head, qPrintable(QStringLiteral("%1 %2").arg(head).arg(tail)));
    // Back to the start, the dots are shown again.
    QTest::keyClick(&field.edit, Qt::Key_Home);
    QCOMPARE(ink(&field.edit), head);
}

void TestLongLine::copyAndCut()
{
    Field field;
    QVERIFY(QTest::qWaitForWindowActive(&field.edit));
    // Even after five characters are cut, 95 remain beyond the bound, so copy and cut both act on
    // a long text.
    const QString text = longText(TLongLine::Bound + 100);
    field.edit.setText(text);
    field.edit.selectAll();
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(&field.edit, Qt::Key_C, Qt::ControlModifier);
    QVERIFY(QGuiApplication::clipboard()->text() == text);
    field.edit.setSelection(0, 5);
    QTest::keyClick(&field.edit, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("01234"));
    QVERIFY(field.edit.text() == text.mid(5));
}

void TestLongLine::clickPlacesTheCursor()
{
    Field field;
    QVERIFY(QTest::qWaitForWindowActive(&field.edit));
    field.edit.setText(QString(TLongLine::Bound + 10, QLatin1Char('0')));
    field.edit.setCursorPosition(0);
    ink(&field.edit); // a paint: what is shown is known
    const int digit = QFontMetrics(field.edit.font()).horizontalAdvance(QLatin1Char('0'));
    // Equal digits turn a pixel into an index by division: at 7 pixels per digit the click lands
    // at x = 74, 70 pixels into text taken to start at 4, so near index 10. One character either
    // way is allowed.
    QTest::mouseClick(&field.edit, Qt::LeftButton, {}, QPoint(4 + 10 * digit, 10));
    QVERIFY(qAbs(field.edit.cursorPosition() - 10) <= 1);
    QTest::mouseClick(&field.edit, Qt::LeftButton, Qt::ShiftModifier, QPoint(4 + 20 * digit, 10));
    QVERIFY(qAbs(field.edit.selectedText().size() - 10) <= 1);
}

// Paste from the field's context menu: the long text comes in shown by this helper.
void TestLongLine::contextMenuPaste()
{
    Field field;
    QVERIFY(QTest::qWaitForWindowActive(&field.edit));
    const QString text = longText(1 << 20);
    QGuiApplication::clipboard()->setText(text);
    EchoAtArrival arrival(&field.edit);
    field.edit.setValidator(&arrival);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), field.edit.mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(&field.edit, &event);
    QMenu* menu = nullptr;
    // The menu pops up without blocking the test and is looked up as a child of the field; the
    // wait covers a menu that appears a little later.
    QTRY_VERIFY((menu = field.edit.findChild<QMenu*>()) != nullptr);
    QAction* paste = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->text().startsWith(QLatin1String("&Paste")))
            paste = action;
    }
    QVERIFY2(paste, "the context menu has no Paste");
    QVERIFY(paste->isEnabled());
    paste->trigger();
    menu->close();
    QVERIFY(field.edit.text() == text);
    QVERIFY(arrival.seen);
    // The mode at arrival is the point: the final mode, checked next, could also have been set
    // after Qt had already laid the text out.
    QCOMPARE(arrival.echo, QLineEdit::NoEcho);
    QCOMPARE(field.edit.echoMode(), QLineEdit::NoEcho);
    QVERIFY(ink(&field.edit) > 0);
}

void TestLongLine::validatorStaysThePages_data()
{
    QTest::addColumn<QString>("how");
    for (const char* how : {"setText", "paste", "insert"})
        QTest::newRow(how) << how;
}

// A field with a validator of its own: the validator refuses what it refuses, and a long text
// it lets in is still shown by the long-line display.
void TestLongLine::validatorStaysThePages()
{
    QFETCH(QString, how);
    Field field;
    QVERIFY(QTest::qWaitForWindowActive(&field.edit));
    // The class holds just the characters of longText(), so the whole long text is acceptable,
    // while lowercase letters such as g and x are refused.
    QRegularExpressionValidator digits(QRegularExpression(QStringLiteral("[0-9A-F ]*")));
    field.edit.setValidator(&digits);
    const TLongLine* line = nullptr;
    for (QObject* child : field.edit.children()) {
        if (auto* found = dynamic_cast<TLongLine*>(child))
            line = found;
    }
    QVERIFY(line);

    QTest::keyClicks(&field.edit, QStringLiteral("2g8"));
    QCOMPARE(field.edit.text(), QStringLiteral("28"));
    // Compares addresses: validator() must give back the caller's own object, even if the field
    // checks texts in some other way inside.
    QCOMPARE(field.edit.validator(), &digits);

    field.edit.clear();
    const QString text = longText(1 << 20);
    if (how == QLatin1String("setText")) {
        field.edit.setText(text);
    } else if (how == QLatin1String("paste")) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(&field.edit, Qt::Key_V, Qt::ControlModifier);
    } else {
        field.edit.insert(text);
    }
    QVERIFY(field.edit.text() == text);
    QVERIFY(line->active());
    QCOMPARE(field.edit.echoMode(), QLineEdit::NoEcho);
    QVERIFY(ink(&field.edit) > 0);

    // Back to a short text, Qt shows it again, and the validator still filters typing.
    field.edit.selectAll();
    QTest::keyClick(&field.edit, Qt::Key_Backspace);
    QVERIFY(!line->active());
    QTest::keyClicks(&field.edit, QStringLiteral("x1"));
    QCOMPARE(field.edit.displayText(), QStringLiteral("1"));
}

KPX_TEST_MAIN(TestLongLine)
#include "tst_longline.moc"
