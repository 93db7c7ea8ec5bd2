#pragma once
// The program's window icon, given with its one size. Qt reads the file here, at start-up
// (a 32-pixel PNG, a tenth of a millisecond); the image plugins that its reader looks through
// are the ones a menu bar's extension icon loads anyway.

#include <QIcon>

inline QIcon windowIcon()
{
    QIcon icon;
    icon.addFile(QStringLiteral(":/app/kpx360-setup.png"), QSize(32, 32));
    return icon;
}
