// The editors of the page values Designer keeps as text: the names each reference and event
// may take on a made-up form, the colour and font texts both ways, and the dialog keeping a
// value it was opened with and handing back only what was changed.
#include "DesignPlaceholder.h"
#include "MainForm.h"
#include "PageValueModel.h"
#include "PageValuesDialog.h"
#include "Registration.h"
#include "TestMain.h"
#include "board/BoardHighlight.h"
#include "board/RadioPanel.h"
#include "page/ComponentRegistry.h"
#include "widgets/Form.h"
#include "widgets/Menu.h"

#include <QComboBox>
#include <QMetaProperty>
#include <QtTest>

using namespace PageValues;

// Handlers of every shape, to see that only the right one is offered.
class FakeHandlers : public QObject {
    Q_OBJECT

public:
    // The one shape a TNotifyEvent takes here: void, with the sender alone.
    Q_INVOKABLE void NotifyA(QObject*) {}
    // The key must come by reference for TKeyPressEvent. KeyByValue differs in nothing but that
    // reference and is expected to be left out.
    Q_INVOKABLE void KeyA(QObject*, QChar&) {}
    Q_INVOKABLE void KeyByValue(QObject*, QChar) {}
    // This and the next two each break one part of the notify signature: the return type, a
    // missing sender, one parameter too many.
    Q_INVOKABLE int Returns(QObject*) { return 0; }
    Q_INVOKABLE void NoSender() {}
    Q_INVOKABLE void Twice(QObject*, QObject*) {}
    // Neither invokable nor a slot, so moc leaves it out of the meta-object and a lookup through
    // staticMetaObject cannot see it, although its signature fits.
    void NotInvokable(QObject*) {}

public slots:
    // A slot is in the meta-object without Q_INVOKABLE, so this one is expected beside NotifyA.
    void NotifySlot(QObject*) {}
};

namespace {

// The name must be spelt exactly as in the class: an unknown one gives index -1 and with it an
// invalid type, not a failure at this point.
QMetaType propertyType(const QMetaObject& meta, const char* name)
{
    return meta.property(meta.indexOfProperty(name)).metaType();
}

// Returns a pointer into the caller's list, or null when no entry has the name. The list must
// outlive the pointer and stay unchanged, so never pass a temporary.
const Entry* findEntry(const QList<Entry>& entries, const QByteArray& uiName)
{
    // The loop variable has to be a reference: the address of a copy would dangle as soon as the
    // function returned.
    for (const Entry& entry : entries) {
        if (entry.uiName == uiName)
            return &entry;
    }
    return nullptr;
}

} // namespace

// Qt Test calls init() and cleanup() around every data row, so each row gets a form of its own and
// cannot disturb the next.
class tst_PageValues : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void referenceChoices_data();
    void referenceChoices();
    void entries_data();
    void entries();
    void handlers_data();
    void handlers();
    void cardHandlers_data();
    void cardHandlers();
    void colorTexts_data();
    void colorTexts();
    void notColors_data();
    void notColors();
    void fontTexts_data();
    void fontTexts();
    void fontFromDialog_data();
    void fontFromDialog();
    void dialogKeepsWhatItShows_data();
    void dialogKeepsWhatItShows();
    void dialogHandsBackChanges();

private:
    // A form as the designer holds it: a board with two circles, two radio panels, a main
    // menu with an item, all made in design mode and named as on a page.
    QWidget* m_form = nullptr;
};

void tst_PageValues::initTestCase()
{
    // Must come before the first init(), which creates components by class name, and before the
    // tests that ask the registry for a meta-object.
    registerToolkitComponents();
    registerSetupComponents();
}

void tst_PageValues::init()
{
    m_form = new QWidget;
    m_form->setObjectName(QStringLiteral("MainForm"));
    // Makes one named child. The parent goes in twice, and the result is returned so that further
    // components can be put inside it, as the circles are in the board.
    auto make = [](const char* className, QWidget* parent, const char* name) {
        QWidget* widget = qobject_cast<QWidget*>(
            ComponentRegistry::createForDesign(QString::fromLatin1(className), parent, parent));
        // The cast gives null both when the registry made nothing and when it made something that
        // is no widget. Either way a placeholder takes its place on the form.
        if (!widget)
            widget = createPlaceholder(QString::fromLatin1(className), parent);
        // A class without even a placeholder yields null and stays unnamed, so it shows up later
        // as a missing candidate.
        if (widget)
            widget->setObjectName(QString::fromLatin1(name));
        return widget;
    };
    QWidget* board = make("TBoardImage", m_form, "BoardImage1");
    // The circles, like the radio panels below, are made IRQ first and Base second, while the
    // tests expect Base first. A list in order of creation would therefore fail.
    make("TBoardHighlight", board, "IRQCircle");
    make("TBoardHighlight", board, "BaseCircle");
    make("TRadioPanel", m_form, "IRQPanel");
    make("TRadioPanel", m_form, "BasePanel");
    // A plain panel that must not turn up among the choices for a radio panel.
    make("TPanel", m_form, "Panel1");
    make("TMainMenu", m_form, "MainMenu1");
    // A menu item beside the main menu: the form's Menu is expected to offer MainMenu1 alone.
    make("TMenuItem", m_form, "File1");
    // A failure here skips the row instead of letting it run on a half-made form. The search goes
    // through all descendants by name.
    QVERIFY(m_form->findChild<QWidget*>(QStringLiteral("File1")));
}

void tst_PageValues::cleanup()
{
    // Takes the whole tree along, as every component was made with the form or the board as its
    // parent.
    delete m_form;
    m_form = nullptr;
}

void tst_PageValues::referenceChoices_data()
{
    QTest::addColumn<QByteArray>("className");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QString>("self");
    QTest::addColumn<QStringList>("choices");

    QTest::newRow("circle's panel") << QByteArray("TBoardHighlight") << QByteArray("RadioPanel")
                                    << QStringLiteral("IRQCircle")
                                    << QStringList{QStringLiteral("BasePanel"), QStringLiteral("IRQPanel")};
    QTest::newRow("board's first circle, never itself")
        << QByteArray("TBoardImage") << QByteArray("First") << QStringLiteral("BoardImage1")
        << QStringList{QStringLiteral("BaseCircle"), QStringLiteral("IRQCircle")};
    QTest::newRow("form's menu, through its placeholder")
        << QByteArray("TForm") << QByteArray("Menu") << QStringLiteral("MainForm")
        << QStringList{QStringLiteral("MainMenu1")};
}

void tst_PageValues::referenceChoices()
{
    QFETCH(QByteArray, className);
    QFETCH(QByteArray, property);
    QFETCH(QString, self);
    QFETCH(QStringList, choices);
    // TForm's meta-object is taken from the class itself, the others from the registry. The same
    // comparison tells entriesOf below that this is the root.
    const QMetaObject* meta = className == "TForm" ? &TForm::staticMetaObject
                                                   : ComponentRegistry::metaObject(QString::fromLatin1(className));
    QVERIFY(meta);
    // Kept in a local because the entry found next points into it.
    const QList<Entry> entries = entriesOf(meta, className == "TForm");
    // The name is the kind's prefix and the property, so "First" is looked up as "ref_First".
    const Entry* entry = findEntry(entries, "ref_" + property);
    QVERIFY(entry);
    QCOMPARE(entry->kind, Kind::Reference);
    // The PageValues:: is needed: inside this class the bare name finds the test slot
    // referenceChoices() and the lookup stops there. The comparison includes the order of the
    // names.
    QCOMPARE(PageValues::referenceChoices(entry->type, formCandidates(m_form), self), choices);
}

// The lists name what must be present and need not be complete; further entries do not fail a row.
void tst_PageValues::entries_data()
{
    QTest::addColumn<QByteArray>("className");
    QTest::addColumn<bool>("root");
    QTest::addColumn<QByteArrayList>("uiNames");

    QTest::newRow("circle") << QByteArray("TBoardHighlight") << false << QByteArrayList{"ref_RadioPanel"};
    QTest::newRow("board") << QByteArray("TBoardImage") << false
                           << QByteArrayList{"resource_Picture", "ref_First", "event_OnClick"};
    QTest::newRow("panel, no font of Qt's") << QByteArray("TPanel") << false
                                            << QByteArrayList{"color_Color", "event_OnEnter", "event_OnClick"};
    QTest::newRow("form") << QByteArray("TForm") << true
                          << QByteArrayList{"color_Color", "font_Font", "ref_Menu", "event_OnActivate"};
}

void tst_PageValues::entries()
{
    QFETCH(QByteArray, className);
    QFETCH(bool, root);
    QFETCH(QByteArrayList, uiNames);
    const QMetaObject* meta = root ? &TForm::staticMetaObject : ComponentRegistry::metaObject(QString::fromLatin1(className));
    QVERIFY(meta);
    QByteArrayList found;
    for (const Entry& entry : entriesOf(meta, root))
        found.append(entry.uiName);
    // Every value named is offered; the order is the class's.
    for (const QByteArray& name : uiNames)
        QVERIFY2(found.contains(name), name.constData());
    // QWidget has a "font" property of its own, which must stay out for every class. The form's
    // "font_Font" differs from it only in case, so the comparison has to be case-sensitive.
    QVERIFY(!found.contains("font_font"));
}

void tst_PageValues::handlers_data()
{
    QTest::addColumn<QByteArray>("event");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("notify") << QByteArray("TNotifyEvent")
                            << QStringList{QStringLiteral("NotifyA"), QStringLiteral("NotifySlot")};
    QTest::newRow("key press") << QByteArray("TKeyPressEvent") << QStringList{QStringLiteral("KeyA")};
    // A type that is no event is expected to get an empty list, even though the object has
    // handlers.
    QTest::newRow("no event") << QByteArray("QString") << QStringList{};
}

void tst_PageValues::handlers()
{
    QFETCH(QByteArray, event);
    QFETCH(QStringList, names);
    // The type is found by name at run time, so a misspelt or unregistered event gives an invalid
    // type and no compile error.
    QStringList offered = handlerChoices(QMetaType::fromName(event), &FakeHandlers::staticMetaObject);
    // Both lists are sorted because the order of the offered names is not part of this test.
    offered.sort();
    names.sort();
    QCOMPARE(offered, names);
}

// The first two rows mirror each other: the handler offered to one event is the one refused to the
// other, so ignoring signatures would fail both.
void tst_PageValues::cardHandlers_data()
{
    QTest::addColumn<QByteArray>("className");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QString>("offered");
    QTest::addColumn<QString>("refused");

    QTest::newRow("edit's key press") << QByteArray("TEdit") << QByteArray("OnKeyPress")
                                      << QStringLiteral("BaseEditKeyPress") << QStringLiteral("BaseBAChange");
    QTest::newRow("edit's change") << QByteArray("TEdit") << QByteArray("OnChange") << QStringLiteral("BaseBAChange")
                                   << QStringLiteral("BaseEditKeyPress");
    QTest::newRow("panel's enter") << QByteArray("TRadioPanel") << QByteArray("OnEnter")
                                   << QStringLiteral("IRQPanelEnter") << QStringLiteral("BaseEditKeyPress");
}

void tst_PageValues::cardHandlers()
{
    QFETCH(QByteArray, className);
    QFETCH(QByteArray, property);
    QFETCH(QString, offered);
    QFETCH(QString, refused);
    const QMetaObject* meta = ComponentRegistry::metaObject(QString::fromLatin1(className));
    QVERIFY(meta);
    // Only the class's meta-object is needed, so no main form is created.
    const QStringList names = handlerChoices(propertyType(*meta, property.constData()), &TMainForm::staticMetaObject);
    QVERIFY2(names.contains(offered), qPrintable(names.join(u' ')));
    QVERIFY(!names.contains(refused));
    // The form's own slots are no handlers a page names.
    QVERIFY(!names.contains(QStringLiteral("deleteLater")));
}

void tst_PageValues::colorTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<uint>("color");
    QTest::addColumn<QString>("canonical");

    // Each named colour becomes a row that must come back under its own name, so a colour added to
    // the table is tested without a change here.
    for (const NamedColor& named : namedColors())
        QTest::newRow(named.name) << QString::fromLatin1(named.name) << uint(named.color) << QString::fromLatin1(named.name);
    QTest::newRow("plain hex") << QStringLiteral("0x00336699") << 0x00336699u << QStringLiteral("0x00336699");
    // The Pascal prefix is read but not written: the text comes back with 0x.
    QTest::newRow("pascal hex") << QStringLiteral("$00FF8000") << 0x00FF8000u << QStringLiteral("0x00FF8000");
    // 255 is 0xFF and has no name, so it is written as hex padded to eight digits.
    QTest::newRow("decimal") << QStringLiteral("255") << 255u << QStringLiteral("0x000000FF");
    // 16777215 is 0xFFFFFF. Where a number has a name, the name is what gets written.
    QTest::newRow("white by number") << QStringLiteral("16777215") << 0xFFFFFFu << QStringLiteral("clWhite");
    // The top bit is set, so the value does not fit a signed 32-bit int; the column is uint for
    // that reason.
    QTest::newRow("system colour by number") << QStringLiteral("0x8000000F") << 0x8000000Fu << QStringLiteral("clBtnFace");
    QTest::newRow("spaces") << QStringLiteral(" clWindow ") << 0x80000005u << QStringLiteral("clWindow");
}

void tst_PageValues::colorTexts()
{
    QFETCH(QString, text);
    QFETCH(uint, color);
    QFETCH(QString, canonical);
    const std::optional<TColor> parsed = parseColor(text);
    QVERIFY(parsed);
    QCOMPARE(uint(*parsed), color);
    QCOMPARE(colorText(*parsed), canonical);
    // Closes the circle: the canonical text must parse to the same colour. An empty result would
    // differ from the parsed value and fail as well.
    QCOMPARE(parseColor(canonical), parsed);
}

void tst_PageValues::notColors_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("unknown name") << QStringLiteral("clRed");
    // Names are case-sensitive; clBtnFace is the spelling that parses.
    QTest::newRow("wrong case") << QStringLiteral("clbtnface");
    QTest::newRow("negative") << QStringLiteral("-1");
    // This is 2 to the power of 32, one more than 32 bits hold. It must be refused, not cut down
    // to 0.
    QTest::newRow("too large") << QStringLiteral("0x100000000");
    QTest::newRow("bare prefix") << QStringLiteral("0x");
    QTest::newRow("word") << QStringLiteral("white");
}

void tst_PageValues::notColors()
{
    QFETCH(QString, text);
    // Tests for an empty optional, not for a zero colour: a text that parsed as 0 would hold a
    // value and fail here.
    QVERIFY(!parseColor(text));
}

void tst_PageValues::fontTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");

    // The sign of the height picks the unit: -11 is 11 pixels, while 10 in the next row is 10
    // points. A -1 in the pixels or points column means that the size is in the other unit.
    QTest::newRow("card page") << QStringLiteral("name=MS Sans Serif;height=-11") << QStringLiteral("MS Sans Serif") << 11
                               << -1 << false << false;
    QTest::newRow("points") << QStringLiteral("name=Arial;height=10") << QStringLiteral("Arial") << -1 << 10 << false << false;
    // The styles stand in the order in which fontText must write them, since the text is compared
    // as a whole.
    QTest::newRow("styles") << QStringLiteral("name=Arial;height=-13;style=bold,italic") << QStringLiteral("Arial") << 13 << -1
                            << true << true;
}

void tst_PageValues::fontTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, family);
    QFETCH(int, pixels);
    QFETCH(int, points);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFont base;
    // The base has the opposite weight of the one expected, so a parser that merely kept the
    // base's weight would fail. "name=Arial;height=10" has to clear the bold, not leave it alone.
    base.setBold(!bold);
    const QFont font = parseFont(text, base);
    QCOMPARE(font.family(), family);
    if (pixels > 0)
        QCOMPARE(font.pixelSize(), pixels);
    if (points > 0)
        QCOMPARE(font.pointSize(), points);
    QCOMPARE(font.bold(), bold);
    QCOMPARE(font.italic(), italic);
    // Writing the font back must give the very text it was read from, including the sign that
    // carries the unit.
    QCOMPARE(fontText(font), text);
}

// Points become pixels by 96 / 72: 8.25 points are 11 pixels, so accepting the first row unchanged
// gives back -11. The page's family survives as long as the chosen one equals the family shown.
void tst_PageValues::fontFromDialog_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("chosenFamily");
    QTest::addColumn<double>("chosenPoints");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("text");

    // The dialog shows "Sans Serif" for the page's MS Sans Serif, at 96 dots per inch.
    QTest::newRow("accepted unchanged") << QStringLiteral("name=MS Sans Serif;height=-11") << QStringLiteral("Sans Serif")
                                        << 8.25 << false << QStringLiteral("name=MS Sans Serif;height=-11");
    // 12 * 96 / 72 = 16 pixels. The page's own family name stays, since only size and weight were
    // changed.
    QTest::newRow("larger, in pixels still") << QStringLiteral("name=MS Sans Serif;height=-11") << QStringLiteral("Sans Serif")
                                             << 12.0 << true << QStringLiteral("name=MS Sans Serif;height=-16;style=bold");
    // The chosen family is not the one shown, so it replaces the page's; 9 * 96 / 72 = 12 pixels.
    QTest::newRow("another family") << QStringLiteral("name=MS Sans Serif;height=-11") << QStringLiteral("Serif") << 9.0
                                    << false << QStringLiteral("name=Serif;height=-12");
    // The page's height is positive, so the size stays in points and 10 is written without
    // conversion.
    QTest::newRow("points stay points") << QStringLiteral("name=MS Sans Serif;height=8") << QStringLiteral("Sans Serif") << 10.0
                                        << false << QStringLiteral("name=MS Sans Serif;height=10");
}

void tst_PageValues::fontFromDialog()
{
    QFETCH(QString, page);
    QFETCH(QString, chosenFamily);
    QFETCH(double, chosenPoints);
    QFETCH(bool, bold);
    QFETCH(QString, text);
    QFont chosen(chosenFamily);
    // The size needs the fractional setter, as 8.25 would not survive an integer one.
    chosen.setPointSizeF(chosenPoints);
    chosen.setBold(bold);
    QCOMPARE(fontText(pageFontFrom(parseFont(page, QFont()), QStringLiteral("Sans Serif"), chosen, 96)), text);
}

void tst_PageValues::dialogKeepsWhatItShows_data()
{
    QTest::addColumn<QByteArray>("uiName");
    QTest::addColumn<QString>("text");

    QTest::newRow("reference") << QByteArray("ref_First") << QStringLiteral("BaseCircle");
    // No object on the form has this name. The dialog must still show it and must not report it as
    // changed.
    QTest::newRow("dangling reference") << QByteArray("ref_First") << QStringLiteral("Gone1");
    QTest::newRow("no reference") << QByteArray("ref_First") << QString();
    QTest::newRow("event") << QByteArray("event_OnClick") << QStringLiteral("IRQJumperClick");
    QTest::newRow("unknown handler") << QByteArray("event_OnClick") << QStringLiteral("Missing1Click");
    QTest::newRow("picture") << QByteArray("resource_Picture") << QStringLiteral(":/template/card.jpg");
    // Not among the resources the test hands over, so the editor has to show a text outside its
    // offered list.
    QTest::newRow("picture file") << QByteArray("resource_Picture") << QStringLiteral("photos/other.jpg");
}

void tst_PageValues::dialogKeepsWhatItShows()
{
    QFETCH(QByteArray, uiName);
    QFETCH(QString, text);
    PageValuesDialog::Subject subject;
    subject.objectName = QStringLiteral("BoardImage1");
    subject.entries = entriesOf(ComponentRegistry::metaObject(QStringLiteral("TBoardImage")), false);
    // Only the entry under test gets a text. The board's others have none, and they too must stay
    // out of the changes.
    subject.texts.insert(uiName, text);
    subject.candidates = formCandidates(m_form);
    subject.handlers = &TMainForm::staticMetaObject;
    subject.resources = {QStringLiteral(":/template/card.jpg")};
    PageValuesDialog dialog(subject);
    QComboBox* editor = dialog.editor(uiName);
    QVERIFY(editor);
    QCOMPARE(editor->currentText(), text);
    // Nothing was touched since opening, so even a value the dialog could not offer must not count
    // as an edit.
    QVERIFY(dialog.changes().isEmpty());
}

void tst_PageValues::dialogHandsBackChanges()
{
    PageValuesDialog::Subject subject;
    subject.objectName = QStringLiteral("IRQCircle");
    subject.entries = entriesOf(&TForm::staticMetaObject, true);
    // The form's entries and the circle's are put into one subject, so that a single dialog has a
    // colour and two references to change.
    subject.entries.append(entriesOf(ComponentRegistry::metaObject(QStringLiteral("TBoardHighlight")), false));
    subject.texts.insert("ref_RadioPanel", QStringLiteral("IRQPanel"));
    // Menu gets no starting text, so choosing one below also covers the step from empty to a
    // value.
    subject.texts.insert("color_Color", QStringLiteral("clWhite"));
    subject.candidates = formCandidates(m_form);
    subject.handlers = &TMainForm::staticMetaObject;
    PageValuesDialog dialog(subject);

    QComboBox* panel = dialog.editor("ref_RadioPanel");
    QVERIFY(panel);
    QCOMPARE(panel->findText(QStringLiteral("Panel1")), -1); // a plain panel is no radio panel
    // findText gives -1 for a missing name, which would clear the box; the final comparison would
    // then fail.
    panel->setCurrentIndex(panel->findText(QStringLiteral("BasePanel")));
    QComboBox* color = dialog.editor("color_Color");
    QVERIFY(color);
    QVERIFY(color->findText(QStringLiteral("clBtnFace")) >= 0);
    color->setCurrentIndex(color->findText(QStringLiteral("clBtnFace")));
    QComboBox* menu = dialog.editor("ref_Menu");
    QVERIFY(menu);
    menu->setCurrentIndex(menu->findText(QStringLiteral("MainMenu1")));

    const QHash<QByteArray, QString> expected{{"ref_RadioPanel", QStringLiteral("BasePanel")},
                                              {"color_Color", QStringLiteral("clBtnFace")},
                                              {"ref_Menu", QStringLiteral("MainMenu1")}};
    // The hashes must match exactly, so an untouched entry such as the font turning up among the
    // changes fails the test too.
    QCOMPARE(dialog.changes(), expected);
}

KPX_TEST_MAIN(tst_PageValues)
#include "tst_pagevalues.moc"
