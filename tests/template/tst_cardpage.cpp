// The card page as loaded into the main window: what it shows, its components and their
// values, and its handlers driven through the real controls.

#include "CardPage.h"
#include "MainForm.h"
#include "TestMain.h"
#include "TestSupport.h"
#include "board/BoardHighlight.h"
#include "board/BoardImage.h"
#include "board/PopupForm.h"
#include "board/RadioPanel.h"
#include "drawings/BaseAddress.h"
#include "drawings/ThreeJumper.h"
#include "drawings/TwoJumper.h"
#include "widgets/Menu.h"
#include "widgets/StdCtrls.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <algorithm>
#include <memory>

namespace {

struct Page {
    Page()
    {
        form = std::make_unique<TMainForm>();
        CardPage::load(form.get());
    }
    ~Page()
    {
        form.reset();
    }
    void show()
    {
        form->showInState();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QTest::qWait(50);
    }
    TBoardHighlight* circle(const char* name) const
    {
        return form->component<TBoardHighlight>(QString::fromLatin1(name));
    }
    ScopedCursor cursor;
    std::unique_ptr<TMainForm> form;
};

TPopupForm* visiblePopup()
{
    TPopupForm* found = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* popup = qobject_cast<TPopupForm*>(window);
        if (popup && popup->isVisible()) {
            if (found)
                return nullptr; // more than one
            found = popup;
        }
    }
    return found;
}

QImage cardPhoto()
{
    QImage photo(QStringLiteral(KPX_SOURCE_DIR "/template/card.jpg"));
    return photo.convertToFormat(QImage::Format_RGB32);
}

} // namespace

class tst_CardPage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { quietPlatformWarnings(); }

    // Only the photograph with its circles shows; the panels and their controls wait hidden
    // for their popups.
    void onlyThePhotographShows()
    {
        Page page;
        page.show();
        QWidget* client = page.form->client();
        QStringList visible;
        for (QObject* child : client->children()) {
            auto* widget = qobject_cast<QWidget*>(child);
            if (widget && !widget->isWindow() && widget->isVisible())
                visible << widget->objectName();
        }
        visible.removeAll(QStringLiteral("HeaderLabel"));
        QCOMPARE(visible, QStringList{QStringLiteral("BoardImage1")});
        for (const char* name : {"BasePanel", "IRQPanel", "BufferPanel", "IEnablePanel"})
            QVERIFY2(!page.form->component<QWidget>(QString::fromLatin1(name))->isVisible(), name);
        const QList<TBoardHighlight*> circles = page.form->BoardImage1->findChildren<TBoardHighlight*>();
        QCOMPARE(circles.size(), 10);
        for (TBoardHighlight* circle : circles)
            QVERIFY(circle->isVisible());
    }

    // The photograph is drawn whole at the centre of the window.
    void photographDrawnCentred()
    {
        Page page;
        page.show();
        TBoardImage* board = page.form->BoardImage1;
        QCOMPARE(board->size(), QSize(600, 223));
        QCOMPARE(board->DesignedLeft(), 166);
        QCOMPARE(board->DesignedTop(), 234);
        const QSize outer = page.form->frameGeometry().size();
        QCOMPARE(board->pos(), QPoint((outer.width() - 600) / 2, (outer.height() - 223) / 2));
        const QImage shown = page.form->client()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage photo = cardPhoto();
        // Points well away from every circle.
        for (const QPoint p : {QPoint(300, 100), QPoint(20, 200), QPoint(580, 120), QPoint(100, 80)}) {
            const QColor expected = photo.pixelColor(p);
            const QColor seen = shown.pixelColor(board->pos() + p);
            QVERIFY2(qAbs(expected.red() - seen.red()) <= 2 && qAbs(expected.green() - seen.green()) <= 2
                         && qAbs(expected.blue() - seen.blue()) <= 2,
                     qPrintable(QStringLiteral("at %1,%2").arg(p.x()).arg(p.y())));
        }
    }

    void boardImageKeepsItsSize()
    {
        Page page;
        QCOMPARE(page.form->BoardImage1->size(), QSize(600, 223));
        QVERIFY(!page.form->BoardImage1->AutoSize());
        page.show();
        page.form->resize(700, 500);
        QTest::qWait(20);
        QCOMPARE(page.form->BoardImage1->size(), QSize(600, 223));
    }

    // The first paint gives the ten circles one "&Settings" menu between "&File" and "&Help",
    // one entry per group; each entry opens its own group's popup.
    void settingsMenuAfterFirstPaint()
    {
        Page page;
        TMainMenu* menu = page.form->MainMenu1;
        QCOMPARE(menu->count(), 2); // nothing before the first paint
        page.show();
        const QList<TBoardHighlight*> circles = page.form->BoardImage1->findChildren<TBoardHighlight*>();
        QCOMPARE(circles.size(), 10);
        QTRY_VERIFY(std::all_of(circles.begin(), circles.end(), [](TBoardHighlight* c) { return c->Prepared(); }));
        for (TBoardHighlight* circle : circles)
            QCOMPARE(circle->Menu(), menu);

        QStringList top;
        for (int i = 0; i < menu->count(); ++i)
            top << menu->item(i)->Caption();
        QCOMPARE(top, (QStringList{"&File", "&Settings", "&Help"}));
        TMenuItem* settings = menu->item(1);
        QCOMPARE(settings->objectName(), QStringLiteral("Settings1"));
        QCOMPARE(settings->parent(), page.form.get());

        const QStringList captions{"Base &Address", "&IRQ Level", "&Buffer Enabling", "Interrupt &Enabling"};
        const QStringList names{"BaseAddress1", "IRQLevel1", "BufferEnabling1", "InterruptEnabling1"};
        QCOMPARE(settings->count(), 4);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(settings->item(i)->Caption(), captions.at(i));
            QCOMPARE(settings->item(i)->objectName(), names.at(i));
            QCOMPARE(settings->item(i)->count(), 0);
        }
        // The menu bar shows the same.
        QStringList bar;
        for (QAction* action : page.form->menuBar()->actions())
            bar << action->text();
        QCOMPARE(bar, top);
        QStringList shownEntries;
        for (QAction* action : settings->action()->menu()->actions())
            shownEntries << action->text();
        QCOMPARE(shownEntries, captions);

        // Choosing an entry opens that group's popup pinned; choosing it again closes it.
        for (int i = 0; i < 4; ++i) {
            TMenuItem* entry = settings->item(i);
            entry->action()->trigger();
            TPopupForm* popup = visiblePopup();
            QVERIFY2(popup, qPrintable(captions.at(i)));
            QCOMPARE(popup->Caption(), QString(captions.at(i)).remove(QLatin1Char('&')));
            QVERIFY(entry->Checked());
            entry->action()->trigger();
            QVERIFY(!popup->isVisible());
            QVERIFY(!entry->Checked());
        }
    }

    // Done pressed from the keyboard closes the popup with the pointer still on the circle; a
    // click there then finds a closed popup, which it must not pin: the entry would carry the
    // check mark with nothing shown, and choosing it would only "close" it.
    void clickAfterTheKeyboardClosedThePopup()
    {
        Page page;
        page.show();
        TBoardHighlight* buffer = page.circle("Buffer");
        QTRY_VERIFY(buffer->Prepared());
        TMenuItem* entry = page.form->MainMenu1->item(1)->item(2);
        QCOMPARE(entry->Caption(), QStringLiteral("&Buffer Enabling"));
        const QPoint at = buffer->mapTo(page.form.get(), buffer->rect().center());

        QTest::mouseMove(page.form.get(), at);
        TPopupForm* popup = buffer->Popup();
        QVERIFY(popup && popup->isVisible());
        // QTest hands a click to the widget it names, not to the child under the point.
        QTest::mouseClick(buffer, Qt::LeftButton, {}, buffer->rect().center());
        QVERIFY(buffer->Pinned());
        QVERIFY(entry->Checked());

        QTest::keyClick(popup->findChild<TButton*>(QStringLiteral("DoneButton")), Qt::Key_Space);
        QVERIFY(!popup->isVisible());
        QVERIFY(!entry->Checked());
        QVERIFY(!buffer->Hot());

        QTest::mouseClick(buffer, Qt::LeftButton, {}, buffer->rect().center());
        QVERIFY(!popup->isVisible());
        QVERIFY(!entry->Checked());
        // The entry opens it at once, pinned.
        entry->action()->trigger();
        QVERIFY(popup->isVisible());
        QVERIFY(entry->Checked());
        QVERIFY(buffer->Hot());
    }

    void irqBoxItems()
    {
        Page page;
        TComboBox* box = page.form->IRQBox;
        QCOMPARE(box->Items(),
                 (QStringList{"None", "IRQ2", "IRQ3", "IRQ4", "IRQ5", "IRQ6", "IRQ7", "IRQ10", "IRQ11",
                              "IRQ12", "IRQ14", "IRQ15"}));
        for (TComboBox* combo : {page.form->IRQBox.data(), page.form->BufferBox.data(), page.form->IEnableBox.data()}) {
            QCOMPARE(combo->ItemIndex(), -1);
            QCOMPARE(combo->Text(), QString());
            QCOMPARE(combo->maxVisibleItems(), 8);
        }
        // Each box gets its edit field when its popup first shows it; the field shows the item
        // the panel's handlers chose.
        page.show();
        for (const char* name : {"IRQA", "Buffer", "IEnableA"}) {
            TBoardHighlight* circle = page.circle(name);
            auto* combo = circle->RadioPanel()->findChild<TComboBox*>();
            circle->MouseEnter(0);
            QVERIFY(combo->isVisible());
            QVERIFY(combo->isEditable());
            const int index = combo->ItemIndex();
            QCOMPARE(combo->lineEdit()->text(), index < 0 ? QString() : combo->itemText(index));
            QCOMPARE(combo->Text(), combo->lineEdit()->text());
            circle->MouseLeave(0);
        }
    }
};

KPX_TEST_MAIN(tst_CardPage)
#include "tst_cardpage.moc"
