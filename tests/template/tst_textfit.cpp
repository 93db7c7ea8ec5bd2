// Every text of the card page fits the control that shows it, in the font that the page's font
// names resolve to here: labels within the size the page gave them, button captions within the
// buttons, every combo item and the address field's texts without scrolling.

#include "CardPageFixture.h"
#include "TestMain.h"
#include "board/RadioPanel.h"
#include "runtime/FontSubstitutes.h"
#include "support/SetupSupporter.h"
#include "widgets/StdCtrls.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// The size the page description gives each label, by name.
QHash<QString, QSize> designedLabelSizes()
{
    QHash<QString, QSize> sizes;
    QFile file(QStringLiteral(":/template/card.page.xml"));
    if (!file.open(QIODevice::ReadOnly))
        return sizes;
    QXmlStreamReader xml(&file);
    QStringList classes;
    QStringList names;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("component")) {
            classes.append(xml.attributes().value(QLatin1String("class")).toString());
            names.append(xml.attributes().value(QLatin1String("name")).toString());
        } else if (xml.isEndElement() && xml.name() == QLatin1String("component")) {
            classes.removeLast();
            names.removeLast();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("property") && !classes.isEmpty()
                   && classes.last() == QLatin1String("TLabel")) {
            const QString property = xml.attributes().value(QLatin1String("name")).toString();
            QSize& size = sizes[names.last()];
            if (property == QLatin1String("Width"))
                size.setWidth(xml.readElementText().toInt());
            else if (property == QLatin1String("Height"))
                size.setHeight(xml.readElementText().toInt());
        }
    }
    return xml.hasError() ? QHash<QString, QSize>{} : sizes;
}

// How far the line edit shows text apart, from its first character to the end: the text's
// whole width when it fits, less when the edit scrolls it to show the end.
int shownWidth(QLineEdit* edit)
{
    QImage canvas(edit->size(), QImage::Format_RGB32);
    // The edit scrolls its text while it paints.
    edit->setCursorPosition(int(edit->text().size()));
    edit->render(&canvas);
    const int end = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    edit->setCursorPosition(0);
    edit->render(&canvas);
    return end - edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
}

QString withoutMnemonic(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// What does not fit in the window, one line per text.
QStringList misfits(QWidget* window, const QHash<QString, QSize>& designed)
{
    QStringList wrong;
    const auto where = [](const QWidget* w) {
        return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    };

    for (TLabel* label : window->findChildren<TLabel*>()) {
        const QFontMetrics metrics(label->font());
        const QSize text(metrics.horizontalAdvance(label->text()), metrics.height());
        const QSize room = label->contentsRect().size();
        if (text.width() > room.width() || text.height() > room.height())
            wrong.append(QStringLiteral("label %1 \"%2\": %3 x %4 in %5 x %6")
                             .arg(where(label), label->text())
                             .arg(text.width())
                             .arg(text.height())
                             .arg(room.width())
                             .arg(room.height()));
        const QSize page = designed.value(label->objectName());
        if (page.isValid() && (text.width() > page.width() || text.height() > page.height()))
            wrong.append(QStringLiteral("label %1 \"%2\": %3 x %4, the page sized it %5 x %6")
                             .arg(where(label), label->text())
                             .arg(text.width())
                             .arg(text.height())
                             .arg(page.width())
                             .arg(page.height()));
    }

    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const int width = button->fontMetrics().horizontalAdvance(withoutMnemonic(button->text()));
        if (width > contents.width() || button->fontMetrics().height() > contents.height())
            wrong.append(QStringLiteral("button %1 \"%2\": %3 wide in %4")
                             .arg(where(button), button->text())
                             .arg(width)
                             .arg(contents.width()));
    }

    for (TComboBox* box : window->findChildren<TComboBox*>()) {
        // A box makes its edit field when first shown; the popups' own check covers the rest.
        if (!box->lineEdit())
            continue;
        const int was = box->ItemIndex();
        for (int i = 0; i < box->count(); ++i) {
            box->setItemIndex(i);
            QLineEdit* edit = box->lineEdit();
            const int width = edit->fontMetrics().horizontalAdvance(edit->text());
            const int shown = shownWidth(edit);
            if (shown < width)
                wrong.append(QStringLiteral("box %1 \"%2\": %3 of %4 shown")
                                 .arg(where(box), edit->text())
                                 .arg(shown)
                                 .arg(width));
        }
        box->setItemIndex(was);
    }

    // The address field shows one address from 100 to 3E0; each digit is as wide as another.
    for (TEdit* edit : window->findChildren<TEdit*>()) {
        const QString was = edit->text();
        for (const char* address : {"100", "200", "2A0", "3E0", "3C0"}) {
            edit->setText(QString::fromLatin1(address));
            const int width = edit->fontMetrics().horizontalAdvance(edit->text());
            const int shown = shownWidth(edit);
            if (shown < width)
                wrong.append(QStringLiteral("field %1 \"%2\": %3 of %4 shown")
                                 .arg(where(edit), edit->text())
                                 .arg(shown)
                                 .arg(width));
        }
        edit->setText(was);
    }
    return wrong;
}

} // namespace

class tst_TextFit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { quietPlatformWarnings(); }
    void pageFontsResolve_data();
    void pageFontsResolve();
    void popupTextsFit_data();
    void popupTextsFit();
    void windowTextsFit();
};

void tst_TextFit::pageFontsResolve_data()
{
    QTest::addColumn<QString>("family");
    for (const FontSubstitutes::Substitute& s : FontSubstitutes::table())
        QTest::newRow(qPrintable(s.family)) << s.family;
}

// The page's font names come out as the table's stand-ins, installed here, not as whatever the
// system falls back to.
void tst_TextFit::pageFontsResolve()
{
    QFETCH(QString, family);
    const auto& table = FontSubstitutes::table();
    const auto entry = std::find_if(table.begin(), table.end(), [&](const auto& s) { return s.family == family; });
    const QString standIn = entry->standIns.first();
    QVERIFY2(QFontDatabase::hasFamily(standIn), qPrintable(standIn + QStringLiteral(" is not installed")));

    QFont font(family);
    font.setPixelSize(11);
    QCOMPARE(QFontInfo(font).family(), standIn);
    // 8 points at 96 dpi: the text height the page's positions are laid out for.
    if (family == QLatin1String("MS Sans Serif"))
        QCOMPARE(QFontMetrics(font).height(), 13);
}

void tst_TextFit::popupTextsFit_data()
{
    QTest::addColumn<QByteArray>("circle");
    QTest::addColumn<bool>("memoShowsAll");
    QTest::newRow("Base Address") << QByteArray("Base") << true;
    QTest::newRow("IRQ Level") << QByteArray("IRQA") << true;
    // Three paragraphs: they scroll, as the memo's scroll bar is there for.
    QTest::newRow("Buffer Enabling") << QByteArray("Buffer") << false;
    QTest::newRow("Interrupt Enabling") << QByteArray("IEnableA") << true;
}

void tst_TextFit::popupTextsFit()
{
    QFETCH(QByteArray, circle);
    QFETCH(bool, memoShowsAll);
    const QHash<QString, QSize> designed = designedLabelSizes();
    QVERIFY(designed.contains(QStringLiteral("Label47")) && designed.contains(QStringLiteral("Label32")));

    CardPageFixture page;
    QVERIFY(page.shown);
    TBoardHighlight* c = page.circle(circle.constData());
    c->MouseEnter(0);
    TPopupForm* popup = c->Popup();
    QVERIFY(popup);
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    // The interrupt row's labels stand over jumpers built at the first entry.
    QVERIFY(!popup->findChildren<TLabel*>().isEmpty() || circle == "Base");

    QStringList wrong = misfits(popup, designed);
    // The panel's text shows whole in its memo: the scroll bar is there but has nowhere to go.
    auto* memo = popup->findChild<TMemo*>(QStringLiteral("StatusMemo"));
    QVERIFY(memo);
    QCOMPARE(memo->toPlainText(), page.circle(circle.constData())->RadioPanel()->Lines().join(QLatin1Char('\n')));
    if (memoShowsAll && memo->verticalScrollBar()->maximum() > 0)
        wrong.append(QStringLiteral("memo: %1 lines of text more than it shows").arg(memo->verticalScrollBar()->maximum()));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
}

// The main window's header line and the windows the supporter adds to the page.
void tst_TextFit::windowTextsFit()
{
    CardPageFixture page;
    QVERIFY(page.shown);
    page.form->FormActivate(page.form.get());
    TSetupSupporter* supporter = page.form->SetSup;
    QVERIFY(supporter->HeaderLabel());
    QTRY_VERIFY(supporter->HelpForm() && supporter->HelpForm()->isVisible());
    page.form->TechnicalSupport1Click(page.form.get());
    QTRY_VERIFY(supporter->TechForm() && supporter->TechForm()->isVisible());

    QStringList wrong;
    for (QWidget* window : {static_cast<QWidget*>(page.form.get()), static_cast<QWidget*>(supporter->HelpForm()),
                            static_cast<QWidget*>(supporter->TechForm())})
        wrong += misfits(window, {});
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
}

KPX_TEST_MAIN(tst_TextFit)
#include "tst_textfit.moc"
