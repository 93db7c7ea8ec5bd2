// The base-address field driven as the user drives it, in its popup: typed in every way a
// keyboard and an input method deliver text, pasted, edited, and entered with Enter.

#include "CardPageFixture.h"
#include "TestMain.h"
#include "drawings/BaseAddress.h"
#include "widgets/StdCtrls.h"

#include <QClipboard>
#include <QInputMethodEvent>

// Drives the address field with real key, clipboard and input-method events on a freshly loaded
// page for each row or test. Opening the circle "Base" shows the popup that holds the field, and
// the bank of switches beside it starts at 200. Typed and committed characters are filtered as
// they arrive, pasted text goes in as it is, and Enter alone turns the text into an address. That
// address passes to the bank, which keeps just the bits it has switches for, and the field then
// shows the bank's address. The checks therefore compare field and bank both before and after
// Enter.
class tst_AddressField : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this once before the first test function, so the message filter is in place
    // before any page is built.
    void initTestCase() { quietPlatformWarnings(); }

    void addressEntry_data();
    void addressEntry();
    void typedAnyWay_data();
    void typedAnyWay();
    void editingKeysAndShortcuts();
    void unchangedAddressLeavesTheDrawing();
    void longPaste();
};

void tst_AddressField::addressEntry_data()
{
    QTest::addColumn<QString>("how");  // typed, Ctrl+V or Shift+Insert
    QTest::addColumn<int>("switches"); // the bank's number of switches
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("shown");   // the field before Enter
    QTest::addColumn<QString>("address"); // the field and the bank after Enter

    // The card's bank has A5 to A9: after Enter the field shows what the switches show.
    const auto typed = [](const char* name, const QString& entry, const char* shown, const char* address) {
        // The entry is a QString because some rows hold backspace characters; the shown text is
        // given apart from it, since the filter changes what is typed.
        QTest::newRow(name) << "typed" << 5 << entry << QString::fromLatin1(shown) << QString::fromLatin1(address);
    };
    typed("2a8: upper case, halves to even", "2a8", "2A8", "2A0");
    typed("2B8 rounds up", "2B8", "2B8", "2C0");
    // 210 is already a multiple of 10 hex, so the snapping leaves it; the bank then drops the 10
    // bit, which is A4, and 200 remains.
    typed("210: A4 is not on the bank", "210", "210", "200");
    typed("3F0: A4 is not on the bank", "3F0", "3F0", "3E0");
    typed("3F7 to the top bound", "3F7", "3F7", "3E0");
    typed("3F8 to the top bound", "3F8", "3F8", "3E0");
    typed("3D8 halves to even", "3d8", "3D8", "3E0");
    typed("3E8 halves to even", "3E8", "3E8", "3E0");
    typed("F8 to the bottom bound", "F8", "F8", "100");
    typed("E8 to the bottom bound", "e8", "E8", "100");
    typed("10 to the bottom bound", "10", "10", "100");
    typed("0 to the bottom bound", "0", "0", "100");
    // Two limits act in turn: the entry is bounded to 3F0, then the bank without A4 makes it 3E0.
    typed("1000 beyond the top", "1000", "1000", "3E0");
    typed("300 stays", "300", "300", "300");
    typed("twelve digits keep eight", "123456789ABC", "123456789ABC", "3E0");
    typed("g, x, blank and punctuation add nothing", "g2x a;8.,-+!?/", "2A8", "2A0");
    // The field goes 2A89, 2A8, 2A and then 2A8 again, as keyClicks sends each \b as the Backspace
    // key.
    typed("Backspace deletes", QStringLiteral("2a89\b\b8"), "2A8", "2A0");
    // The starting text is selected when the key arrives, so one Backspace empties the field.
    typed("nothing left reads as 0", QStringLiteral("\b"), "", "100");

    // A bank with more switches keeps what the snapping gives: nothing here is the card's own.
    const auto wider = [](const char* name, int switches, const char* entry, const char* address) {
        // The entry also serves as the text expected before Enter, so these rows must be written
        // in upper-case hex digits only.
        QTest::newRow(name) << "typed" << switches << QString::fromLatin1(entry) << QString::fromLatin1(entry)
                            << QString::fromLatin1(address);
    };
    wider("6 switches: 3F0 stays", 6, "3F0", "3F0");
    wider("6 switches: 210 stays", 6, "210", "210");
    wider("6 switches: 3F8 to the top bound", 6, "3F8", "3F0");
    // Seven switches reach down to A3, so the bank could show 2A8; 2A0 proves that the snapping
    // comes before the bank.
    wider("7 switches: 2A8 halves to even", 7, "2A8", "2A0");
    // 2A0 is 200 + 80 + 20 in hex, and the 20 is A5, which a bank of four lacks, so 280 is left.
    wider("4 switches: 2A0 keeps A6 to A9", 4, "2A0", "280");

    for (const char* how : {"Ctrl+V", "Shift+Insert"}) {
        const auto pasted = [how](const char* name, const char* entry, const char* address) {
            // The shortcut leads the row's name so that the two rounds of the loop give different
            // names.
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(how), QLatin1String(name))))
                << QString::fromLatin1(how) << 5 << QString::fromLatin1(entry) << QString::fromLatin1(entry)
                << QString::fromLatin1(address);
        };
        pasted("0x2A0: the x removed", "0x2A0", "2A0");
        pasted("3, blank, 00", "3 00", "300");
        pasted("$2A0: the dollar removed", "$2A0", "2A0");
        // The noise and the lower case stay visible until Enter, because a paste does not go
        // through the filter for typed characters.
        pasted("lower case, noise", "zz2a8?", "2A0");
        pasted("twelve digits", "123456789ABC", "3E0");
        pasted("no digit at all", "xyz", "100");
        pasted("eight digits of 80000000", "80000000", "3E0");
    }
}

void tst_AddressField::addressEntry()
{
    QFETCH(QString, how);
    QFETCH(int, switches);
    QFETCH(QString, entry);
    QFETCH(QString, shown);
    QFETCH(QString, address);

    CardPageFixture page;
    QVERIFY(page.shown);
    // The number of switches is set before the popup opens; the starting 200 needs only A9, so it
    // reads the same on each bank size used here.
    page.form->BaseBA->setNumSwitches(quint8(switches));
    QVERIFY(page.open("Base"));
    TEdit* edit = page.form->BaseEdit;
    QCOMPARE(edit->text(), QStringLiteral("200"));

    // With everything selected, the first character typed or the paste replaces the starting 200
    // instead of adding to it.
    selectAll(edit);
    if (how == QLatin1String("typed")) {
        QTest::keyClicks(edit, entry);
    } else {
        QApplication::clipboard()->setText(entry);
        if (how == QLatin1String("Ctrl+V"))
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        else
            QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
    }
    QCOMPARE(edit->text(), shown);
    QCOMPARE(page.form->BaseBA->BaseAddressStr(), QStringLiteral("200")); // nothing before Enter

    QTest::keyClick(edit, Qt::Key_Return);
    // The bank is checked first and the field against the same value: for 3F0 on five switches
    // both must say 3E0, not what was typed.
    QCOMPARE(page.form->BaseBA->BaseAddressStr(), address);
    QCOMPARE(edit->text(), address);
}

// One typing step: a key press with the text the platform gave it, or an input method's
// preedit and commit strings.
struct Typing {
    // Chooses how the step is sent: false uses key, modifiers and text, true uses text and preedit
    // and leaves the other two unused.
    bool inputMethod = false;
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers;
    QString text; // the key's text, or the commit string
    QString preedit;
};
// The test table stores its values by meta type, so the list type is declared here, ahead of the
// column and the fetch that use it.
Q_DECLARE_METATYPE(QList<Typing>)

void tst_AddressField::typedAnyWay_data()
{
    QTest::addColumn<QList<Typing>>("typing");
    QTest::addColumn<QString>("field"); // the field afterwards, typed into an emptied one

    const auto key = [](Qt::Key k, Qt::KeyboardModifiers m, const char* text) {
        // The text is given separately from the key because the layout decides it: the Q key with
        // AltGr yields @, not q.
        return Typing{false, k, m, QString::fromUtf8(text), {}};
    };
    const auto commit = [](const char* text, const char* preedit = "") {
        return Typing{true, Qt::Key_unknown, {}, QString::fromUtf8(text), QString::fromUtf8(preedit)};
    };
    // AltGr reaches Qt with the group-switch modifier on X11 and as Control+Alt elsewhere.
    QTest::newRow("AltGr+Q, AltGr+E: @ and euro") << QList<Typing>{key(Qt::Key_Q, Qt::GroupSwitchModifier, "@"),
                                                                   key(Qt::Key_E, Qt::GroupSwitchModifier, "€")}
                                                  << "";
    // Control and Alt together must not turn the key into a shortcut: its text is still treated as
    // typing, and the filter drops the @.
    QTest::newRow("AltGr as Control+Alt") << QList<Typing>{key(Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier, "@")}
                                          << "";
    QTest::newRow("AltGr+2: superscript two") << QList<Typing>{key(Qt::Key_2, Qt::GroupSwitchModifier, "²")} << "";
    QTest::newRow("AltGr letters are upper-cased")
        << QList<Typing>{key(Qt::Key_A, Qt::GroupSwitchModifier, "a"), key(Qt::Key_F, Qt::GroupSwitchModifier, "f")}
        << "AF";
    QTest::newRow("Alt with a letter types it") << QList<Typing>{key(Qt::Key_B, Qt::AltModifier, "b"),
                                                                 key(Qt::Key_X, Qt::AltModifier, "x")}
                                                << "B";
    // The filter works on each character of the key's text, so g and @ fall out and the digits
    // around them stay.
    QTest::newRow("one key, several characters") << QList<Typing>{key(Qt::Key_unknown, {}, "2g@a8")} << "2A8";
    QTest::newRow("keypad digits") << QList<Typing>{key(Qt::Key_3, Qt::KeypadModifier, "3"),
                                                    key(Qt::Key_0, Qt::KeypadModifier, "0")}
                                   << "30";
    // The composed é is one character and no hex digit; taking it apart into e and an accent would
    // wrongly leave an E.
    QTest::newRow("dead acute, then e: composed") << QList<Typing>{commit("", "´"), commit("é")} << "";
    QTest::newRow("compose: e, quote") << QList<Typing>{commit("ë")} << "";
    QTest::newRow("a commit string mixing digits and noise") << QList<Typing>{commit("2x€a 8")} << "2A8";
    QTest::newRow("a commit of hex letters") << QList<Typing>{commit("abc")} << "ABC";
    QTest::newRow("a preedit inserts nothing") << QList<Typing>{commit("", "あ")} << "";
    // Both routes insert at the same caret, so 2, a and 8 join up in the order sent while ñ and @
    // leave no trace.
    QTest::newRow("keys and commits in turn")
        << QList<Typing>{key(Qt::Key_2, {}, "2"), commit("ñ"), key(Qt::Key_A, {}, "a"), commit("8"),
                         key(Qt::Key_At, Qt::GroupSwitchModifier, "@")}
        << "2A8";
}

void tst_AddressField::typedAnyWay()
{
    QFETCH(QList<Typing>, typing);
    QFETCH(QString, field);

    CardPageFixture page;
    QVERIFY(page.shown);
    QVERIFY(page.open("Base"));
    TEdit* edit = page.form->BaseEdit;
    // Emptying the field first means that the text at the end comes from the row's steps alone.
    selectAll(edit);
    QTest::keyClick(edit, Qt::Key_Delete);
    QCOMPARE(edit->text(), QString());

    for (const Typing& t : std::as_const(typing)) {
        if (t.inputMethod) {
            QList<QInputMethodEvent::Attribute> attributes;
            // The cursor goes behind the last preedit character; the length of 1 makes it visible,
            // where 0 would hide it.
            attributes.append({QInputMethodEvent::Cursor, int(t.preedit.size()), 1, QVariant()});
            QInputMethodEvent event(t.preedit, attributes);
            // Preedit and commit string travel in one event, and a row with only a preedit sends
            // an empty commit string.
            event.setCommitString(t.text);
            QApplication::sendEvent(edit, &event);
        } else {
            // sendKeyEvent passes on the row's own text, whereas keyClick would work the text out
            // from the key.
            QTest::sendKeyEvent(QTest::Press, edit, t.key, t.text, t.modifiers);
            QTest::sendKeyEvent(QTest::Release, edit, t.key, t.text, t.modifiers);
        }
    }
    // A preedit is shown but not yet the field's text.
    QCOMPARE(edit->text(), field);
    QCOMPARE(page.form->BaseBA->BaseAddressStr(), QStringLiteral("200"));
}

// Only typed characters meet the filter: the editing keys and the standard shortcuts act as
// in any edit field.
void tst_AddressField::editingKeysAndShortcuts()
{
    // The steps below build on each other: each expected text depends on the text, caret and
    // selection left by the step before, so none can be moved or dropped alone.
    CardPageFixture page;
    QVERIFY(page.shown);
    QVERIFY(page.open("Base"));
    TEdit* edit = page.form->BaseEdit;
    QClipboard* clipboard = QApplication::clipboard();
    // A known text on the clipboard shows later that the copy really replaced it.
    clipboard->setText(QStringLiteral("untouched"));

    selectAll(edit);
    QTest::keyClicks(edit, QStringLiteral("2a8"));
    QCOMPARE(edit->text(), QStringLiteral("2A8"));

    QTest::keyClick(edit, Qt::Key_Home);
    QCOMPARE(edit->cursorPosition(), 0);
    QTest::keyClicks(edit, QStringLiteral("1"));
    QCOMPARE(edit->text(), QStringLiteral("12A8"));
    // The caret stands behind the new 1, so Delete takes the 2 after it.
    QTest::keyClick(edit, Qt::Key_Delete);
    QCOMPARE(edit->text(), QStringLiteral("1A8"));
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Left);
    QCOMPARE(edit->cursorPosition(), 2);
    // With the caret at 2 in 1A8, Backspace takes the A and leaves the caret between 1 and 8,
    // which is why Right comes before the next digit.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), QStringLiteral("18"));
    QTest::keyClick(edit, Qt::Key_Right);
    QTest::keyClicks(edit, QStringLiteral("0"));
    QCOMPARE(edit->text(), QStringLiteral("180"));
    // Shift with an arrow selects; a typed digit replaces the selection.
    QTest::keyClick(edit, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(edit->selectedText(), QStringLiteral("0"));
    QTest::keyClicks(edit, QStringLiteral("c"));
    QCOMPARE(edit->text(), QStringLiteral("18C"));

    selectAll(edit);
    QCOMPARE(edit->selectedText(), QStringLiteral("18C"));
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), QStringLiteral("18C"));
    QCOMPARE(edit->text(), QStringLiteral("18C"));

    // The clipboard still holds 18C from the copy; without this reset the check after the cut
    // would pass even if the cut put nothing there.
    clipboard->setText(QStringLiteral("untouched"));
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(edit->text(), QString());
    QCOMPARE(clipboard->text(), QStringLiteral("18C"));
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edit->text(), QStringLiteral("18C"));

    // Home drops any selection that the undo left, so the paste goes in front of the text instead
    // of replacing it.
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), QStringLiteral("18C18C"));

    // None of it entered the address.
    QCOMPARE(page.form->BaseBA->BaseAddressStr(), QStringLiteral("200"));
    QTest::keyClick(edit, Qt::Key_Enter); // the keypad's Enter enters too
    // 18C18C lies far beyond the top, so it is bounded to 3F0 and the bank without A4 makes it
    // 3E0.
    QCOMPARE(edit->text(), QStringLiteral("3E0"));
    QCOMPARE(page.form->BaseBA->BaseAddressStr(), QStringLiteral("3E0"));
}

// The bank ignores an address that it already shows, so Enter on the starting "200" repaints
// nothing; a new address does repaint it.
void tst_AddressField::unchangedAddressLeavesTheDrawing()
{
    CardPageFixture page;
    QVERIFY(page.shown);
    QVERIFY(page.open("Base"));
    TBaseAddress* bank = page.form->BaseBA;
    QTRY_VERIFY(bank->PaintedOnce());
    QTest::qWait(50); // let the popup's first paints settle
    // Taken only after the waits above, as a late first paint would otherwise count as a repaint
    // caused by Enter.
    const int paints = bank->paintCount();
    const quint32 bits = bank->AddressBits();

    QTest::keyClick(page.form->BaseEdit, Qt::Key_Return);
    QCOMPARE(page.form->BaseEdit->text(), QStringLiteral("200"));
    // Repaints are delivered through the event loop, so time must pass before an unchanged count
    // means anything.
    QTest::qWait(50);
    QCOMPARE(bank->paintCount(), paints);
    QCOMPARE(bank->AddressBits(), bits);
    QCOMPARE(bank->BaseAddressStr(), QStringLiteral("200"));

    selectAll(page.form->BaseEdit);
    // The \r is sent as the Return key, so this one call both types and enters the address.
    QTest::keyClicks(page.form->BaseEdit, QStringLiteral("2a8\r"));
    QCOMPARE(bank->AddressBits(), 0x2A0u);
    // Polls because the bits change at once but the paint follows later from the event loop.
    QTRY_VERIFY(bank->paintCount() > paints);
}

// A pasted megabyte comes in whole (no length cap) and Enter still finds its address.
void tst_AddressField::longPaste()
{
    CardPageFixture page;
    QVERIFY(page.shown);
    QVERIFY(page.open("Base"));
    TEdit* edit = page.form->BaseEdit;
    // The 2 stands at the front and a8 at the very end, with no hex digit in the noise between; a
    // cut-off paste would leave just the 2, which enters as 100.
    QString text = QStringLiteral("zz 2");
    const QString noise = QStringLiteral("-x. ");
    while (text.size() < (1 << 20))
        text += noise;
    text += QStringLiteral("a8");

    QApplication::clipboard()->setText(text);
    selectAll(edit);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    // The loop stops at exactly 1048576 characters, as it starts at 4 and adds 4 each time, and a8
    // makes it 1048578.
    QCOMPARE(edit->text().size(), text.size());
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(edit->text(), QStringLiteral("2A0"));
    QCOMPARE(page.form->BaseBA->BaseAddressStr(), QStringLiteral("2A0"));
}

KPX_TEST_MAIN(tst_AddressField)
#include "tst_addressfield.moc"
