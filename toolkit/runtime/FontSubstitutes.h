#pragma once
// The fonts the pages name were designed for Windows. Each is mapped to an installed
// font close to its design metrics, so the texts fit the controls the pages sized for them.

#include <QFont>
#include <QString>
#include <QStringList>

class QWidget;

namespace FontSubstitutes {

struct Substitute {
    QString family;       // as a page names it
    QStringList standIns; // installed fonts, the first one present used
};

const QList<Substitute>& table();

// Puts the table in force for every font of the application.
void install();

// The installed font that family is drawn with, looked up once per family: its first stand-in
// present, or family itself when it has none.
QString standIn(const QString& family);
// font with its family replaced by the stand-in: the same pixels as through the table, without
// the font system's search for a family it does not have.
QFont resolved(QFont font);

// Gives widget font drawn in its stand-in, and keeps the family as given for givenFont().
void setGivenFont(QWidget* widget, const QFont& font);
// The widget's font under the family it was given, while it still draws with that family's
// stand-in; its font as it is otherwise.
QFont givenFont(const QWidget* widget);

} // namespace FontSubstitutes
