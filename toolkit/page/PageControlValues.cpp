/*
 * Applies one property element to a component: Tag for every object, the rest for widgets only.
 * The name and the kind of value are checked before anything is read, then the branch for the name
 * reads the value through the reader and sets it on the object. The tab order goes into tabOrder
 * instead of the widget.
 */
#include "page/PageControlValues.h"

#include "page/PageEnums.h"
#include "page/PageValues.h"
#include "widgets/Anchors.h"
#include "widgets/Control.h"

#include <QMetaEnum>
#include <QStringList>
#include <QWidget>

namespace PageLoader {

void applyControlValue(PageReader& reader, QObject* object, const QString& name, bool refOrResource,
                       PageTabOrder& tabOrder, const Where& where)
{
    static const QStringList widgetOnly{
        QStringLiteral("Left"),
        QStringLiteral("Top"),
        QStringLiteral("Width"),
        QStringLiteral("Height"),
        QStringLiteral("Visible"),
        QStringLiteral("Enabled"),
        QStringLiteral("TabOrder"),
        QStringLiteral("Anchors"),
        QStringLiteral("Hint"),
    };
    auto* widget = qobject_cast<QWidget*>(object);
    // Any name but Tag passes only together with a widget, which is why the branches below use
    // widget without a null check. They rely on fail not returning.
    const bool known = name == QLatin1String("Tag") || (widget && widgetOnly.contains(name));
    if (!known)
        reader.fail(where, QStringLiteral("unknown property"));
    if (refOrResource)
        reader.fail(where, QStringLiteral("takes a value, not a reference or a resource"));

    if (name == QLatin1String("Tag")) {
        Control::setTag(object, readInt(reader, where));
    } else if (name == QLatin1String("Left") || name == QLatin1String("Top") || name == QLatin1String("Width")
               || name == QLatin1String("Height")) {
        // A control's bounds; a form publishes its own outer bounds and never comes here.
        const int value = readInt(reader, where);
        if (isExtent(name))
            checkExtent(reader, value, where);
        // Each bound arrives as its own element, so the other three are kept: from 100 x 30 at
        // (10, 20), Left 50 gives 100 x 30 at (50, 20), and Width 80 then gives 80 x 30 there. The
        // move calls keep the size, where setLeft would move one edge and change the width.
        QRect bounds = widget->geometry();
        if (name == QLatin1String("Left"))
            bounds.moveLeft(value);
        else if (name == QLatin1String("Top"))
            bounds.moveTop(value);
        else if (name == QLatin1String("Width"))
            bounds.setWidth(value);
        else
            bounds.setHeight(value);
        widget->setGeometry(bounds);
    } else if (name == QLatin1String("Visible")) {
        widget->setVisible(readBool(reader, where));
    } else if (name == QLatin1String("Enabled")) {
        widget->setEnabled(readBool(reader, where));
    } else if (name == QLatin1String("TabOrder")) {
        tabOrder.set(widget, readInt(reader, where));
    } else if (name == QLatin1String("Anchors")) {
        // Trimmed because parseFlags takes only a truly empty text as the empty set; a lone blank
        // would be refused as an unknown flag.
        const QString text = reader.readText(where).trimmed();
        Anchors::set(widget, TAnchors(QFlag(int(parseFlags(reader, QMetaEnum::fromType<TAnchors>(), text, where)))));
    } else if (name == QLatin1String("Hint")) {
        widget->setToolTip(reader.readText(where));
    }
}

} // namespace PageLoader
