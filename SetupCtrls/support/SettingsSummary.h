#pragma once
// The page's settings in words, one line per option group: its plain title, the texts of its
// panel's edit fields and combo boxes, and what its drawings show, as the drawings say it.

#include <QList>
#include <QPointer>
#include <QString>

class QWidget;
class TRadioPanel;

namespace SettingsSummary {

struct Group {
    QString title;
    QString words;
    QPointer<TRadioPanel> panel;
};

// The option groups of every board image inside root, in the order of their entries in the
// type menus ("&Settings", "&Calibration", "&Options"); groups without an entry follow their
// type's entries in the board's child order.
QList<Group> groups(const QWidget* root);

// The fields' texts, then the drawings' words: "2A0 — switches A9 OFF, …". Two-pin jumpers
// that share a parent are told as one row.
QString panelWords(const TRadioPanel* panel);

// "Base Address: 2A0 — switches A9 OFF, …"; a group with nothing to tell is "not set".
QString line(const Group& group);

// The heading, an empty line and one line per group, each line ended by a line feed.
QString text(const QString& heading, const QList<Group>& groups);

} // namespace SettingsSummary
