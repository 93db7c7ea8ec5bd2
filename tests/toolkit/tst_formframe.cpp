// A window sized by its outer size before it is framed: whether its frame was known then,
// could not be known yet (a window manager slow to answer), or was estimated otherwise than
// the window manager then frames it, the framed window ends with the outer size it was given;
// shown maximised, it keeps the size of the screen.

#include "TestMain.h"
#include "widgets/Form.h"
#include "x11/FrameExtents.h"

#include <QScreen>
#include <QTest>

class TestFormFrame : public QObject {
    Q_OBJECT

private slots:
    void outerSizeByRealFrame_data();
    void outerSizeByRealFrame();
};

namespace {

enum class Estimate { Right,
                      None,
                      Off };

} // namespace

Q_DECLARE_METATYPE(Estimate)

void TestFormFrame::outerSizeByRealFrame_data()
{
    QTest::addColumn<Estimate>("estimate");
    QTest::addColumn<bool>("maximised");
    QTest::newRow("frame known before showing") << Estimate::Right << false;
    QTest::newRow("frame learnt only once framed") << Estimate::None << false;
    QTest::newRow("frame estimated otherwise") << Estimate::Off << false;
    QTest::newRow("maximised, frame learnt once framed") << Estimate::None << true;
    QTest::newRow("maximised, frame estimated otherwise") << Estimate::Off << true;
}

void TestFormFrame::outerSizeByRealFrame()
{
    QFETCH(Estimate, estimate);
    QFETCH(bool, maximised);
    const bool asked = FrameExtents::setAskWindowManager(estimate != Estimate::None);
    TForm form;
    if (estimate == Estimate::Off)
        FrameExtents::remember(form.windowFlags(), QMargins(5, 30, 5, 9));
    form.move(40, 40);
    form.setWidth(400);
    form.setHeight(300);
    if (maximised)
        form.setWindowState(wsMaximized);
    form.showInState();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_VERIFY(form.frameGeometry() != form.geometry());
    if (maximised) {
        QTRY_COMPARE(form.frameGeometry().size(), form.screen()->availableGeometry().size());
        QTest::qWait(50);
        QCOMPARE(form.windowState(), Qt::WindowMaximized);
        QCOMPARE(form.frameGeometry().size(), form.screen()->availableGeometry().size());
    } else {
        QTRY_COMPARE(form.frameGeometry().size(), QSize(400, 300));
        QCOMPARE(form.Width(), 400);
        QCOMPARE(form.Height(), 300);
    }
    FrameExtents::setAskWindowManager(asked);
}

KPX_TEST_MAIN(TestFormFrame)
#include "tst_formframe.moc"
