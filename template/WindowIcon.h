#pragma once
// The program's window icon. Given with its one size, the file is decoded only when a window
// system asks for the icon, not while the program starts.

#include <QIcon>

inline QIcon windowIcon()
{
    QIcon icon;
    icon.addFile(QStringLiteral(":/app/kpx360-setup.png"), QSize(32, 32));
    return icon;
}
