#pragma once
// The page values Designer keeps as text ("ref_RadioPanel", "color_Color", "font_Font",
// "resource_Picture", "event_OnClick"): which of them a component takes, the choices each
// offers, and their text both ways. Knows nothing of Designer, so the editor can be tried
// with a made-up form.

#include "base/Types.h"

#include <QByteArray>
#include <QFont>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <optional>

class QObject;
class QWidget;

namespace PageValues {

enum class Kind { Reference,
                  Color,
                  Font,
                  Resource,
                  Event };

struct Entry {
    Kind kind;
    QByteArray name;   // the component's property ("RadioPanel")
    QByteArray uiName; // the text property in Designer ("ref_RadioPanel")
    QMetaType type;    // for references, the pointer type; for events, the event type
};

// The values of meta that travel as text, in the page's order; root: meta is the page's
// own form, whose font travels as text too.
QList<Entry> entriesOf(const QMetaObject* meta, bool root);

// A component of the form that a reference may name.
struct Candidate {
    QString name;
    const QMetaObject* meta;
};
// The form's components by name: the root and every widget under it, a placeholder standing
// for the component it holds.
QList<Candidate> formCandidates(QWidget* root);
// The names a reference of pointer type may take, by name; never self.
QStringList referenceChoices(QMetaType type, const QList<Candidate>& candidates, const QString& self);

// The handlers' methods an event of eventType may call: the signature and return type as
// the page loader binds them.
QStringList handlerChoices(QMetaType eventType, const QMetaObject* handlers);

using NamedColor = TNamedColor;
// The system colours a page may name.
const QList<NamedColor>& namedColors();
// A colour's text: its name where it has one, else 0x00BBGGRR; and back, nothing for a text
// that is no colour.
QString colorText(TColor color);
std::optional<TColor> parseColor(const QString& text);

// A page font's text ("name=MS Sans Serif;height=-11;style=bold"): heights below zero are
// pixels, above zero points; and back onto base, which keeps the family and height the text
// does not give.
QString fontText(const QFont& font);
QFont parseFont(const QString& text, QFont base);

// What a font dialog opened on page's font gives back, as the page writes it: the page's family
// name where the dialog showed the family that name stands for here, and pixels where the page
// gave pixels (the dialog works in points, at dpi dots per inch).
QFont pageFontFrom(const QFont& page, const QString& shownFamily, QFont chosen, int dpi);

} // namespace PageValues
