// The card page as loaded into the main window: what it shows, its components and their
// values, and its handlers driven through the real controls.

#include "CardPage.h"
#include "MainForm.h"
#include "Menu.h"
#include "StdCtrls.h"
#include "TestSupport.h"
#include "board/BoardHighlight.h"
#include "board/BoardImage.h"
#include "board/PopupForm.h"
#include "board/RadioPanel.h"
#include "drawings/BaseAddress.h"
#include "drawings/ThreeJumper.h"
#include "drawings/TwoJumper.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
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

QImage cardPhoto()
{
    QImage photo(QStringLiteral(KPX_SOURCE_DIR "/template/card.jpg"));
    return photo.convertToFormat(QImage::Format_RGB32);
}

} // namespace

class tst_CardPage : public QObject {
    Q_OBJECT

private slots:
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

    void irqBoxItems()
    {
        Page page;
        TComboBox* box = page.form->IRQBox;
        QCOMPARE(box->Items(),
                 (QStringList{"None", "IRQ2", "IRQ3", "IRQ4", "IRQ5", "IRQ6", "IRQ7", "IRQ10", "IRQ11",
                              "IRQ12", "IRQ14", "IRQ15"}));
        for (TComboBox* combo : {page.form->IRQBox.data(), page.form->BufferBox.data(), page.form->IEnableBox.data()}) {
            QCOMPARE(combo->ItemIndex(), -1);
            QCOMPARE(combo->currentText(), QString());
            QVERIFY(combo->isEditable());
            QCOMPARE(combo->maxVisibleItems(), 8);
        }
    }
};

QTEST_MAIN(tst_CardPage)
#include "tst_cardpage.moc"
