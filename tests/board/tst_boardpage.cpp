// A board page read from its description, as the program reads its card page: references
// (First, Menu, RadioPanel) resolved by the loader, then the groups at work.

#include "BoardFixture.h"
#include "TestMain.h"

#include "Registration.h"
#include "page/ComponentRegistry.h"
#include "page/PageLoader.h"

// Loads a page description into a fresh form before each test and checks what came of it: menus,
// names, and the links between circles, panels and popups. The component classes are registered
// once, then each test fetches its components by name through get(). A test starts only when the
// form is exposed and a circle reports itself prepared, and the form is dropped afterwards, so no
// popup or pin carries over to the next test.
class TestBoardPage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup() { m_form.reset(); }

    void menusAndNames();
    void hoverOneGroup();
    void tourOpensFirstPinned();

private:
    template <class T>
    T* get(const char* name) const
    {
        return PageLoader::component<T>(m_form.get(), QLatin1String(name));
    }

    ScopedScreen m_screen{QSize(1600, 1200)};
    std::unique_ptr<TForm> m_form;
};

void TestBoardPage::initTestCase()
{
    quietPlatformWarnings();
    registerToolkitComponents();
    registerSetupComponents();
}

void TestBoardPage::init()
{
    m_form = std::make_unique<TForm>();
    PageLoader::load(QStringLiteral(KPX_TEST_DATA "/twogroups.page.xml"), m_form.get(), m_form.get());
    // The pointer is parked off the screen before the form appears; left over a circle, it could
    // open a popup before the test asks for one.
    QCursor::setPos(-1000, -1000);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    QTRY_VERIFY(get<TBoardHighlight>("Beta2")->Prepared());
}

void TestBoardPage::menusAndNames()
{
    auto* menu = get<TMainMenu>("MainMenu1");
    QStringList captions;
    for (int i = 0; i < menu->count(); ++i)
        captions.append(menu->item(i)->Caption());
    QCOMPARE(captions, (QStringList{"&File", "&Settings", "&Help"}));
    TMenuItem* settings = menu->item(1);
    QCOMPARE(settings->objectName(), QStringLiteral("Settings1"));
    QCOMPARE(settings->count(), 2);
    QCOMPARE(settings->item(0)->objectName(), QStringLiteral("Alpha1"));
    QCOMPARE(settings->item(1)->objectName(), QStringLiteral("Beta3")); // the circles are Beta1 and Beta2
    QCOMPARE(settings->item(1)->Caption(), QStringLiteral("&Beta"));
}

void TestBoardPage::hoverOneGroup()
{
    auto* beta1 = get<TBoardHighlight>("Beta1");
    auto* beta2 = get<TBoardHighlight>("Beta2");
    auto* alpha = get<TBoardHighlight>("Alpha");
    auto* panel = get<TRadioPanel>("BetaPanel");
    ScopedCursor cursor;
    cursor.moveTo(beta2->mapToGlobal(QPoint(32, 32)));
    // The pointer position and Qt's move event are set separately, position first, so both agree
    // once the circle is entered.
    QTest::mouseMove(m_form.get(), beta2->mapTo(m_form.get(), QPoint(32, 32)));
    QVERIFY(beta1->Hot() && beta2->Hot());
    QVERIFY(!alpha->Hot());
    TPopupForm* popup = beta2->Popup();
    // Both circles light up, but only the one that was entered holds the popup.
    QVERIFY(popup && !beta1->Popup());
    QCOMPARE(popup->Caption(), QStringLiteral("Beta"));
    QCOMPARE(panel->window(), popup);
    QCOMPARE(popup->ClientHeight(), 70 + 40 + 51);
    // The panel is still the page's component: found by name through the page.
    QCOMPARE(get<TRadioPanel>("BetaPanel"), panel);
}

void TestBoardPage::tourOpensFirstPinned()
{
    auto* alpha = get<TBoardHighlight>("Alpha");
    ScopedCursor cursor;
    QEvent tour(WM_STARTTOUR);
    // sendEvent returns after the event has been handled, so the popup can be checked without
    // waiting.
    QCoreApplication::sendEvent(get<TBoardImage>("BoardImage1"), &tour);
    QVERIFY(alpha->Popup() && alpha->Popup()->isVisible());
    QVERIFY(alpha->Pinned());
    QVERIFY(get<TMenuItem>("Alpha1")->Checked());
    QCOMPARE(get<TEdit>("AlphaEdit")->window(), alpha->Popup());
}

KPX_TEST_MAIN(TestBoardPage)
#include "tst_boardpage.moc"
