#pragma once
// A small page for the board tests: a form with a "&File" and a "&Help" menu, a board image
// showing a picture whose every pixel differs from its neighbours (so a copy from the wrong
// place shows), and helpers to add circles and radio panels and to drive the pointer.

#include "TestSupport.h"
#include "board/BoardHighlight.h"
#include "board/BoardImage.h"
#include "board/PopupForm.h"
#include "board/RadioPanel.h"
#include "image/Graphic.h"
#include "widgets/Form.h"
#include "widgets/Menu.h"

#include <QApplication>
#include <QtTest>
#include <memory>

inline QImage testPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 7) & 255, (y * 5) & 255, (x + y) & 255));
    }
    return image;
}

class TestPage {
public:
    TestPage()
        : form(std::make_unique<TForm>())
    {
        form->setObjectName(QStringLiteral("TestForm"));
        form->setCaption(QStringLiteral("Board test"));
        menu = new TMainMenu(form.get());
        menu->setObjectName(QStringLiteral("MainMenu1"));
        menu->add(item(QStringLiteral("File1"), QStringLiteral("&File")));
        menu->add(item(QStringLiteral("Help1"), QStringLiteral("&Help")));
        form->setMenu(menu);
        form->setClientSize(831, 600);
        form->move(0, 0);
        board = new TBoardImage(form->client());
        board->setObjectName(QStringLiteral("BoardImage1"));
        board->move(166, 234);
        board->Picture().setGraphic(std::make_unique<TBitmapGraphic>(testPicture(600, 223)));
        board->setMenu(menu);
    }

    TMenuItem* item(const QString& name, const QString& caption)
    {
        auto* it = new TMenuItem(form.get());
        it->setObjectName(name);
        it->setCaption(caption);
        return it;
    }

    TBoardHighlight* circle(const QString& name, const QString& title, THighlightType type, QPoint pos,
                            TRadioPanel* panel = nullptr)
    {
        auto* c = new TBoardHighlight(board);
        c->setObjectName(name);
        c->setTitle(title);
        c->setHighlightType(type);
        c->move(pos);
        c->setRadioPanel(panel);
        return c;
    }

    TRadioPanel* panel(const QString& name, QRect geometry, const QStringList& lines = {}, int memoHeight = 58)
    {
        auto* p = new TRadioPanel(form->client());
        p->setObjectName(name);
        p->setGeometry(geometry);
        p->setLines(lines);
        p->setMemoHeight(memoHeight);
        return p;
    }

    // Shows the page and waits until every circle has had its first paint.
    bool show()
    {
        // Qt enters whatever lies under the pointer when a window appears; the pointer of an
        // earlier test must not light a circle of this one.
        QCursor::setPos(-1000, -1000);
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            return false;
        const auto circles = board->findChildren<TBoardHighlight*>(Qt::FindDirectChildrenOnly);
        return QTest::qWaitFor([&] {
            for (TBoardHighlight* c : circles) {
                if (!c->Prepared())
                    return false;
            }
            return true;
        });
    }

    TMenuItem* topItem(const QString& caption) const
    {
        for (int i = 0; i < menu->count(); ++i) {
            if (menu->item(i)->Caption() == caption)
                return menu->item(i);
        }
        return nullptr;
    }

    QStringList topCaptions() const
    {
        QStringList captions;
        for (int i = 0; i < menu->count(); ++i)
            captions.append(menu->item(i)->Caption());
        return captions;
    }

    TMenuItem* entry(const QString& typeCaption, const QString& title) const
    {
        TMenuItem* type = topItem(typeCaption);
        for (int i = 0; type && i < type->count(); ++i) {
            if (type->item(i)->Caption() == title)
                return type->item(i);
        }
        return nullptr;
    }

    // Moves the real pointer over the page (and the cursor seam with it): the widgets get
    // their enter and leave events from Qt.
    void hover(ScopedCursor& cursor, QWidget* over, QPoint local)
    {
        cursor.moveTo(over->mapToGlobal(local));
        QTest::mouseMove(form.get(), over->mapTo(form.get(), local));
    }
    void hover(ScopedCursor& cursor, TBoardHighlight* c) { hover(cursor, c, QPoint(32, 32)); }
    // A spot of the photograph outside every circle of these tests.
    void hoverAway(ScopedCursor& cursor) { hover(cursor, board, QPoint(590, 215)); }

    // Chooses a menu item the way the menu bar does, through its Qt action; a test that
    // found no item fails here.
    static void choose(TMenuItem* item)
    {
        QVERIFY2(item, "no such menu entry to choose");
        item->action()->trigger();
    }

    static QList<TPopupForm*> popups()
    {
        QList<TPopupForm*> found;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* p = qobject_cast<TPopupForm*>(w))
                found.append(p);
        }
        return found;
    }

    std::unique_ptr<TForm> form;
    TMainMenu* menu = nullptr;
    TBoardImage* board = nullptr;
};

// One group of two circles sharing a panel that sits at (500, 10) on the page, so that its
// popup opens well away from the circles.
struct OneGroup {
    explicit OneGroup(QRect panelGeometry = {500, 10, 250, 120}, int memoHeight = 40)
    {
        panel = page.panel(QStringLiteral("P"), panelGeometry, {QStringLiteral("First line"), QStringLiteral("Second line")},
                           memoHeight);
        a = page.circle(QStringLiteral("A"), QStringLiteral("Base &Address"), htSettings, {10, 10}, panel);
        b = page.circle(QStringLiteral("B"), QStringLiteral("Base &Address"), htSettings, {80, 10}, panel);
    }
    TestPage page;
    TRadioPanel* panel;
    TBoardHighlight* a;
    TBoardHighlight* b;
};
