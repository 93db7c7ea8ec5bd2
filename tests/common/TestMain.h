#pragma once
// The main of every suite that needs a QApplication. The suites are written for Qt's offscreen
// platform plugin (no real pointer, no window manager, answers at once), so that plugin is
// chosen unless the caller named one in QT_QPA_PLATFORM: a suite run by hand on a desktop
// behaves as it does under CTest.

#include <QTest>

namespace TestMain {
void chooseOffscreenPlatform();
}

#define KPX_TEST_MAIN(TestObject) \
    QTEST_MAIN_WRAPPER(TestObject, TestMain::chooseOffscreenPlatform(); QTEST_MAIN_SETUP())
