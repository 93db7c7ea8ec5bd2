#pragma once
// The page's settings in words, one line per option group: its plain title and the setting
// its panel's drawings show, as the drawings say it. A field or box holding text the page has
// not applied yet is mentioned after the setting, never taken for it.

#include "SetupTypes.h"

#include <QHash>
#include <QImage>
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

// Panels' words kept from one look to the next: a panel is told again only after it is
// marked changed, so that a refresh after one drawing's change tells one panel, not all.
class Words {
public:
    QString of(const TRadioPanel* panel);
    // The panel, or something inside it, changed or went away.
    void changed(const QObject* panel) { m_words.remove(panel); }
    void clear() { m_words.clear(); }

private:
    QHash<const QObject*, QString> m_words;
};

// The option groups of every board image inside root, in the order of their entries in the
// type menus ("&Settings", "&Calibration", "&Options"); groups without an entry follow their
// type's entries in the board's child order. With words, the panels unchanged since its last
// look keep the words it holds.
QList<Group> groups(const QWidget* root, Words* words = nullptr);

// The drawings' settings and words, "2A0 — switches A9 OFF, …", then what the fields and
// boxes hold unapplied: "(3C8 typed but not entered: …)". Two-pin jumpers that share a parent
// are told as one row, with the closed one's name or "None" first. A panel without drawings
// is told by its fields' texts.
QString panelWords(const TRadioPanel* panel);

// A panel that builds a row of two-pin jumpers when first entered stands for that row, all
// open, until then: in its words and its picture. places are the jumpers' rectangles in it.
void setRowBeforeEntry(QWidget* panel, const QList<QRect>& places, TOrientationType orientation);

// A widget drawn into an image of ratio device pixels per page pixel, as a screen of that
// scale shows it.
QImage picture(QWidget* widget, qreal ratio);

// The panel as the popup shows it, without the focus's selection in its fields, and with
// the row it is to build drawn in.
QImage panelPicture(TRadioPanel* panel, qreal ratio = 1.0);

// "Base Address: 2A0 — switches A9 OFF, …"; a group with nothing to tell is "not set".
QString line(const Group& group);

// The heading, an empty line and one line per group, each line ended by a line feed.
QString text(const QString& heading, const QList<Group>& groups);

} // namespace SettingsSummary
