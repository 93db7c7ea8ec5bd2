#pragma once
// The fonts the pages name were designed for Windows. Each is mapped to an installed
// font close to its design metrics, so the texts fit the controls the pages sized for them.

#include <QString>
#include <QStringList>

namespace FontSubstitutes {

struct Substitute {
    QString family; // as a page names it
    QStringList standIns; // installed fonts, the first one present used
};

const QList<Substitute>& table();

// Puts the table in force for every font of the application.
void install();

} // namespace FontSubstitutes
