// The combo box makes its edit field when it is first shown. Whatever the page wrote before
// (items, index, text, in any order) must show in the field as it would have in a box that
// had its field from the start, and the field must behave as the page's boxes need.

#include "TestMain.h"
#include "widgets/StdCtrls.h"

#include <QLineEdit>
#include <QTest>
#include <functional>
#include <memory>

namespace {

using Writes = std::function<void(TComboBox&)>;

struct Shown {
    QString text;
    int index;
};

Shown showAndRead(QWidget& window, TComboBox& box)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window) || !box.lineEdit())
        return {QStringLiteral("<no edit field>"), -2};
    return {box.lineEdit()->text(), box.ItemIndex()};
}

const QStringList irqs{"None", "IRQ2", "IRQ3", "IRQ4", "IRQ5"};

} // namespace

Q_DECLARE_METATYPE(Writes)

class tst_ComboBox : public QObject {
    Q_OBJECT

private slots:
    void writesBeforeTheField_data()
    {
        QTest::addColumn<Writes>("writes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("index");

        QTest::newRow("nothing") << Writes([](TComboBox&) {}) << QString() << -1;
        QTest::newRow("items") << Writes([](TComboBox& b) { b.setItems(irqs); }) << QString() << -1;
        QTest::newRow("items, index") << Writes([](TComboBox& b) {
            b.setItems(irqs);
            b.setItemIndex(4);
        }) << QStringLiteral("IRQ5") << 4;
        QTest::newRow("items, text of an item") << Writes([](TComboBox& b) {
            b.setItems(irqs);
            b.setText(QStringLiteral("IRQ3"));
        }) << QStringLiteral("IRQ3") << 2;
        QTest::newRow("index, then other text") << Writes([](TComboBox& b) {
            b.setItems(irqs);
            b.setItemIndex(2);
            b.setText(QStringLiteral("IRQ9"));
        }) << QStringLiteral("IRQ9") << -1;
        QTest::newRow("text, then index") << Writes([](TComboBox& b) {
            b.setItems(irqs);
            b.setText(QStringLiteral("IRQ9"));
            b.setItemIndex(1);
        }) << QStringLiteral("IRQ2") << 1;
        QTest::newRow("index, then none") << Writes([](TComboBox& b) {
            b.setItems(irqs);
            b.setItemIndex(3);
            b.setItemIndex(-1);
        }) << QString() << -1;
        QTest::newRow("index out of range") << Writes([](TComboBox& b) {
            b.setItems(irqs);
            b.setText(QStringLiteral("IRQ4"));
            b.setItemIndex(9);
        }) << QString() << -1;
        QTest::newRow("text, then items: the text stays") << Writes([](TComboBox& b) {
            b.setText(QStringLiteral("IRQ4"));
            b.setItems(irqs);
        }) << QStringLiteral("IRQ4") << -1;
    }

    void writesBeforeTheField()
    {
        QFETCH(Writes, writes);
        QFETCH(QString, text);
        QFETCH(int, index);

        // Written while hidden, as the page loader writes into a hidden panel.
        QWidget lateWindow;
        auto* late = new TComboBox(&lateWindow);
        writes(*late);
        QCOMPARE(late->Text(), text);
        QCOMPARE(late->ItemIndex(), index);
        const Shown lateShown = showAndRead(lateWindow, *late);

        // Written into a box that already has its field.
        QWidget earlyWindow;
        auto* early = new TComboBox(&earlyWindow);
        earlyWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&earlyWindow));
        writes(*early);
        const Shown earlyShown = showAndRead(earlyWindow, *early);

        QCOMPARE(lateShown.text, text);
        QCOMPARE(lateShown.index, index);
        QCOMPARE(earlyShown.text, text);
        QCOMPARE(earlyShown.index, index);
        QCOMPARE(late->Text(), text);
    }

    void theFieldOnceShown()
    {
        QWidget window;
        auto* box = new TComboBox(&window);
        box->setItems(irqs);
        int changes = 0;
        box->OnChange = [&](QObject*) { ++changes; };
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(box->isEditable());
        QVERIFY(box->lineEdit());
        QVERIFY(!box->completer()); // typing never completes to an item
        QCOMPARE(box->insertPolicy(), QComboBox::NoInsert);
        QCOMPARE(box->maxVisibleItems(), 8);

        // Typing is a change and finds the item typed; Enter adds no item.
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("IRQ4"));
        QCOMPARE(box->Text(), QStringLiteral("IRQ4"));
        QCOMPARE(box->ItemIndex(), 3);
        QCOMPARE(changes, 4);
        QTest::keyClicks(box, QStringLiteral("0"));
        QCOMPARE(box->ItemIndex(), -1);
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(box->count(), irqs.size());

        // Shown again, the field keeps what was typed.
        window.hide();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(box->Text(), QStringLiteral("IRQ40"));
    }
};

KPX_TEST_MAIN(tst_ComboBox)
#include "tst_combobox.moc"
