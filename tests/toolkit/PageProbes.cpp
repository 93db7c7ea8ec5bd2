/*
 * Gathers the reports of probe components in one shared journal and runs page text through the
 * loader, handing a page error back as a string. The journal is global and nothing here empties
 * it, so entries pile up across loads until a caller clears it.
 */
#include "PageProbes.h"

#include "page/PageLoader.h"
#include "widgets/Form.h"

#include <algorithm>

namespace PageProbes {

QStringList journal;
const QString pageFile = QStringLiteral("test.page.xml");

namespace {

// The search starts at the object itself, so a form counts as its own form.
bool pageLoading(const QObject* object)
{
    const QObject* form = object;
    while (form && !qobject_cast<const TForm*>(form))
        form = form->parent();
    return Control::isLoading(object) && Control::isLoading(form);
}

} // namespace

void note(const QObject* object, const QString& what)
{
    journal.append(object->objectName() + QLatin1Char('.') + what
                   + (pageLoading(object) ? QStringLiteral(" (loading)") : QString()));
}

QString nameOf(const QObject* object)
{
    return object ? object->objectName() : QStringLiteral("null");
}

QString page(const QString& body)
{
    return QStringLiteral("<page class=\"TForm\" name=\"Form\">\n") + body + QStringLiteral("\n</page>\n");
}

QString loadPage(const QString& xml, TForm* form, QObject* handlers)
{
    try {
        // Only page errors become text; any other exception passes through to the caller.
        PageLoader::loadFromData(xml.toUtf8(), pageFile, form, handlers);
    } catch (const EPageError& error) {
        return error.message();
    }
    return {};
}

bool sameObjects(const QObjectList& a, const QObjectList& b)
{
    // Given both ends, std::equal returns false for lists of different length; the order of the
    // objects matters too.
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

void registerComponents()
{
    registerToolkitComponents();
    ComponentRegistry::add<TProbe>();
    ComponentRegistry::add<TProbeObject>();
    ComponentRegistry::add<TForm>();
}

} // namespace PageProbes
