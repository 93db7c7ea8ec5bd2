#include "runtime/FontSubstitutes.h"

#include "base/HelperChild.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QWidget>

namespace FontSubstitutes {

const QList<Substitute>& table()
{
    // "MS Sans Serif" at 8 points has text height 13 and 6-pixel digits at 96 dpi: DejaVu Sans
    // Condensed matches both at 11 pixels, where DejaVu Sans (the fallback) has 7-pixel digits
    // and Liberation Sans is a pixel lower and wider in capitals. Tahoma is as narrow. Verdana
    // shares DejaVu Sans's widths, both being drawn on the same wide design.
    static const QList<Substitute> substitutes{
        {QStringLiteral("MS Sans Serif"), {QStringLiteral("DejaVu Sans Condensed")}},
        {QStringLiteral("Tahoma"), {QStringLiteral("DejaVu Sans Condensed")}},
        {QStringLiteral("Verdana"), {QStringLiteral("DejaVu Sans")}},
    };
    return substitutes;
}

QString standIn(const QString& family)
{
    static QHash<QString, QString> found;
    if (const auto it = found.constFind(family); it != found.cend())
        return *it;
    QString standIn = family;
    for (const Substitute& s : table()) {
        if (s.family.compare(family, Qt::CaseInsensitive) != 0)
            continue;
        // The installed families, not hasFamily(): that resolves each name as an alias through
        // the font system first, a third of a millisecond at start-up for each of them.
        const QStringList installed = QFontDatabase::families();
        for (const QString& candidate : s.standIns) {
            if (installed.contains(candidate, Qt::CaseInsensitive)) {
                standIn = candidate;
                break;
            }
        }
        break;
    }
    found.insert(family, standIn);
    return standIn;
}

QFont resolved(QFont font)
{
    const QString family = font.family();
    const QString drawn = standIn(family);
    if (drawn != family)
        font.setFamily(drawn);
    return font;
}

namespace {

// Kept beside the widget rather than as a dynamic property, which Qt Designer would list and
// save with the form.
struct GivenFamily : QObject {
    using QObject::QObject;
    QString given;
    QString drawn;
};

} // namespace

void setGivenFont(QWidget* widget, const QFont& font)
{
    const QFont drawn = resolved(font);
    auto* record = helperChild<GivenFamily>(widget);
    if (!record)
        record = new GivenFamily(widget);
    record->given = font.family();
    record->drawn = drawn.family();
    widget->setFont(drawn);
}

QFont givenFont(const QWidget* widget)
{
    QFont shown = widget->font();
    const auto* record = helperChild<GivenFamily>(widget);
    if (record && shown.family() == record->drawn)
        shown.setFamily(record->given);
    return shown;
}

void install()
{
    for (const Substitute& s : table())
        QFont::insertSubstitutions(s.family, s.standIns);
    // The design fonts are bitmaps with whole-pixel widths; fully hinted, the stand-ins have
    // them too (two digits are 12 pixels, not 12.56 rounded up).
    QFont font = QGuiApplication::font();
    font.setHintingPreference(QFont::PreferFullHinting);
    QGuiApplication::setFont(font);
}

} // namespace FontSubstitutes
