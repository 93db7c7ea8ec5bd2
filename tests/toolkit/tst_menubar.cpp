// A top-level entry added to a shown window's menu bar: while the window's first paint is
// under way it is shown by that paint, and no paint of the bar follows; added later, the bar
// is painted again. Either way the window shows the bar as one made with the entry.

#include "TestMain.h"
#include "TestSupport.h"
#include "widgets/Form.h"
#include "widgets/Menu.h"

#include <QPainter>
#include <QScreen>
#include <QtTest>
#include <functional>

namespace {

TMenuItem* item(QObject* owner, const QString& caption)
{
    auto* it = new TMenuItem(owner);
    it->setCaption(caption);
    return it;
}

// "&File" and "&Help"; the "&Settings" menu with one entry goes before "&Help".
void addSettings(TForm* form)
{
    TMenuItem* settings = item(form, QStringLiteral("&Settings"));
    form->Menu()->insert(1, settings);
    settings->add(item(form, QStringLiteral("&Port")));
}

// Runs its reaction at its first paint, as the board's circles add their entries.
class FirstPaint : public QWidget {
public:
    using QWidget::QWidget;
    std::function<void()> reaction;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), Qt::darkCyan);
        if (reaction)
            std::exchange(reaction, nullptr)();
    }
};

struct Window {
    explicit Window(bool withSettings)
    {
        auto* menu = new TMainMenu(&form);
        menu->add(item(&form, QStringLiteral("&File")));
        menu->add(item(&form, QStringLiteral("&Help")));
        form.setMenu(menu);
        if (withSettings)
            addSettings(&form);
        form.setClientSize(300, 120);
        form.move(0, 0);
        child = new FirstPaint(form.client());
        child->setGeometry(10, 10, 100, 50);
    }

    void show()
    {
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
    }

    // The bar as the window system holds it, not painted afresh.
    QImage shownBar()
    {
        QMenuBar* bar = form.Menu()->menuBar();
        const QRect r(bar->mapTo(&form, QPoint()), bar->size());
        return form.screen()->grabWindow(form.winId(), r.x(), r.y(), r.width(), r.height()).toImage();
    }

    TForm form;
    FirstPaint* child = nullptr;
};

class BarPaints : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

} // namespace

class TestMenuBar : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { quietPlatformWarnings(); }

    void entryAdded_data()
    {
        QTest::addColumn<bool>("duringFirstPaint");
        QTest::addColumn<int>("barPaints");
        QTest::newRow("during the first paint") << true << 1;
        QTest::newRow("after it") << false << 2;
    }

    void entryAdded()
    {
        QFETCH(bool, duringFirstPaint);
        QFETCH(int, barPaints);
        Window reference(true);
        reference.show();
        QTest::qWait(50);

        Window window(false);
        BarPaints paints;
        window.form.Menu()->menuBar()->installEventFilter(&paints);
        if (duringFirstPaint)
            window.child->reaction = [&window] { addSettings(&window.form); };
        window.show();
        if (!duringFirstPaint) {
            QTRY_COMPARE(paints.count, 1);
            addSettings(&window.form);
        }
        QTest::qWait(50);
        QCOMPARE(paints.count, barPaints);
        QCOMPARE(window.shownBar(), reference.shownBar());
    }
};

KPX_TEST_MAIN(TestMenuBar)
#include "tst_menubar.moc"
