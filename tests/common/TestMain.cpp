/*
 * Names Qt's offscreen platform when QT_QPA_PLATFORM is unset or empty.
 */
#include "TestMain.h"

#include <QByteArray>

void TestMain::chooseOffscreenPlatform()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
}
