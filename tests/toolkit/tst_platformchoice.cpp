// The platform the program asks Qt for, by the session's environment.

#include "runtime/PlatformChoice.h"

#include <QtTest>

// Checks which Qt platform gets requested for a given mix of QT_QPA_PLATFORM, WAYLAND_DISPLAY,
// XDG_SESSION_TYPE and DISPLAY. The table-driven slots pass the values as arguments, so each row
// is a complete environment in miniature. The test of apply() has to work on the real process
// environment instead, so it saves the four variables first and puts them back at the end, which
// keeps the other slots independent of it. An empty expected choice means that no platform is
// named.
class TestPlatformChoice : public QObject {
    Q_OBJECT

private slots:
    void choose_data()
    {
        QTest::addColumn<QByteArray>("qpa");
        QTest::addColumn<QByteArray>("wayland");
        QTest::addColumn<QByteArray>("session");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("expected");

        // DISPLAY alone asks for nothing: with no sign of Wayland the result stays empty.
        QTest::newRow("X11 session") << QByteArray() << QByteArray() << QByteArray("x11") << QByteArray(":0")
                                     << QByteArray();
        QTest::newRow("Wayland with XWayland") << QByteArray() << QByteArray("wayland-0") << QByteArray("wayland")
                                               << QByteArray(":0") << QByteArray("xcb");
        // Either sign of Wayland is enough beside an X display: here the socket name without a
        // session type, in the next row the session type without a socket.
        QTest::newRow("Wayland socket only, X beside") << QByteArray() << QByteArray("wayland-1") << QByteArray()
                                                       << QByteArray(":1") << QByteArray("xcb");
        QTest::newRow("session type only, X beside") << QByteArray() << QByteArray() << QByteArray("wayland")
                                                     << QByteArray(":0") << QByteArray("xcb");
        // Without DISPLAY there is no X server to name, so xcb is not chosen even though both
        // Wayland signs are present.
        QTest::newRow("Wayland without X11") << QByteArray() << QByteArray("wayland-0") << QByteArray("wayland")
                                             << QByteArray() << QByteArray();
        // A platform already set by the user wins. The other three values are those that gave xcb
        // in the second row.
        QTest::newRow("user chose wayland") << QByteArray("wayland") << QByteArray("wayland-0")
                                            << QByteArray("wayland") << QByteArray(":0") << QByteArray();
        QTest::newRow("user chose offscreen") << QByteArray("offscreen") << QByteArray("wayland-0")
                                              << QByteArray("wayland") << QByteArray(":0") << QByteArray();
        QTest::newRow("tty session with X") << QByteArray() << QByteArray() << QByteArray("tty") << QByteArray(":0")
                                            << QByteArray();
        QTest::newRow("session type is case sensitive") << QByteArray() << QByteArray() << QByteArray("Wayland")
                                                        << QByteArray(":0") << QByteArray();
        QTest::newRow("nothing at all") << QByteArray() << QByteArray() << QByteArray() << QByteArray()
                                        << QByteArray();
    }

    void choose()
    {
        QFETCH(QByteArray, qpa);
        QFETCH(QByteArray, wayland);
        QFETCH(QByteArray, session);
        QFETCH(QByteArray, display);
        QFETCH(QByteArray, expected);
        // The values go in by position and share one type, so a swapped pair would still compile
        // and merely test the wrong case.
        QCOMPARE(PlatformChoice::choose({qpa, wayland, session, display}), expected);
    }

    // The choice reaches Qt only through the environment, read when the application starts.
    void applySetsThePlatform()
    {
        // qgetenv() gives a null array for an unset variable, which the restoring loop relies on.
        // The order must match that of names below.
        const QByteArray saved[] = {qgetenv("QT_QPA_PLATFORM"), qgetenv("WAYLAND_DISPLAY"),
                                    qgetenv("XDG_SESSION_TYPE"), qgetenv("DISPLAY")};
        // A value inherited from the caller's shell would count as the user's choice and hide the
        // result under test.
        qunsetenv("QT_QPA_PLATFORM");
        qputenv("WAYLAND_DISPLAY", "wayland-9");
        qunsetenv("XDG_SESSION_TYPE");
        qputenv("DISPLAY", ":9");
        PlatformChoice::apply();
        QCOMPARE(qgetenv("QT_QPA_PLATFORM"), QByteArray("xcb"));

        // The second call runs with the same Wayland and X values, so only the preset platform can
        // explain that "wayland" survives.
        qputenv("QT_QPA_PLATFORM", "wayland");
        PlatformChoice::apply();
        QCOMPARE(qgetenv("QT_QPA_PLATFORM"), QByteArray("wayland"));

        const char* names[] = {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "DISPLAY"};
        for (int i = 0; i < 4; ++i) {
            // Null means the variable was not set before; writing an empty value back would leave
            // it defined.
            if (saved[i].isNull())
                qunsetenv(names[i]);
            else
                qputenv(names[i], saved[i]);
        }
    }

    void displayName_data()
    {
        // There is no session column: displayName() below passes an empty session type for each
        // row.
        QTest::addColumn<QByteArray>("qpa");
        QTest::addColumn<QByteArray>("wayland");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QString>("expected");
        QTest::newRow("X display") << QByteArray() << QByteArray() << QByteArray(":987")
                                   << QStringLiteral("the X display :987 (DISPLAY)");
        QTest::newRow("xcb chosen") << QByteArray("xcb") << QByteArray("wayland-0") << QByteArray(":3")
                                    << QStringLiteral("the X display :3 (DISPLAY)");
        // The chosen platform decides which variable is quoted, so DISPLAY being set as well does
        // not matter here.
        QTest::newRow("Wayland chosen") << QByteArray("wayland") << QByteArray("dead-socket") << QByteArray(":0")
                                        << QStringLiteral("the Wayland display dead-socket (WAYLAND_DISPLAY)");
        QTest::newRow("Wayland without X11") << QByteArray() << QByteArray("wayland-5") << QByteArray()
                                             << QStringLiteral("the Wayland display wayland-5 (WAYLAND_DISPLAY)");
        // With WAYLAND_DISPLAY empty the text falls back to wayland-0, the name Wayland clients
        // try by default.
        QTest::newRow("Wayland's default socket") << QByteArray("wayland") << QByteArray() << QByteArray()
                                                  << QStringLiteral("the Wayland display wayland-0 (WAYLAND_DISPLAY)");
        QTest::newRow("unknown platform") << QByteArray("nosuch") << QByteArray() << QByteArray(":0")
                                          << QStringLiteral("the display of the platform 'nosuch' (QT_QPA_PLATFORM)");
    }

    // The start failure names what Qt tried to open.
    void displayName()
    {
        QFETCH(QByteArray, qpa);
        QFETCH(QByteArray, wayland);
        QFETCH(QByteArray, display);
        QFETCH(QString, expected);
        QCOMPARE(PlatformChoice::displayName({qpa, wayland, QByteArray(), display}), expected);
    }
};

// The GUI-less main creates no QGuiApplication, so the tests need no display and changing the
// platform variable disturbs no running one.
QTEST_GUILESS_MAIN(TestPlatformChoice)
#include "tst_platformchoice.moc"
