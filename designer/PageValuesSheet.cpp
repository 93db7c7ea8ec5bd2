/*
 * Puts a wrapper around Designer's property sheet so that properties edited as page values do not
 * show a second time in the property editor. The factory asks the extension manager for the
 * ordinary sheet of a component in design mode and hands out a PageValuesSheet over it. The
 * wrapper forwards calls with their indexes unchanged and alters just the answer of isVisible().
 * Registration is done once for each Designer core.
 */
#include "PageValuesSheet.h"

#include "PageValueModel.h"
#include "page/ComponentRegistry.h"

#include <QVariant>
#include <QWidget>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QExtensionManager>

PageValuesSheet::PageValuesSheet(QObject* sheet, const QWidget* widget, QObject* parent)
    : QObject(parent), m_sheet(sheet)
{
    // Passing false for root leaves font properties out of the entries, so they are not hidden
    // here. The widget is read during construction and not kept.
    for (const PageValues::Entry& entry : PageValues::entriesOf(widget->metaObject(), false))
        m_hidden.insert(QString::fromLatin1(entry.name));
    // The mark of a component being read is the toolkit's, no value of the page.
    m_hidden.insert(QStringLiteral("tkLoading"));
}

QDesignerPropertySheetExtension* PageValuesSheet::sheet() const
{
    // Gives null when the wrapped object is gone or is no property sheet. The forwarding methods
    // therefore ask afresh on each call and fall back to a neutral answer: 0, -1, false or an
    // empty value.
    return qobject_cast<QDesignerPropertySheetExtension*>(m_sheet.data());
}

int PageValuesSheet::count() const
{
    QDesignerPropertySheetExtension* s = sheet();
    return s ? s->count() : 0;
}

int PageValuesSheet::indexOf(const QString& name) const
{
    QDesignerPropertySheetExtension* s = sheet();
    return s ? s->indexOf(name) : -1;
}

QString PageValuesSheet::propertyName(int index) const
{
    QDesignerPropertySheetExtension* s = sheet();
    return s ? s->propertyName(index) : QString();
}

QString PageValuesSheet::propertyGroup(int index) const
{
    QDesignerPropertySheetExtension* s = sheet();
    return s ? s->propertyGroup(index) : QString();
}

void PageValuesSheet::setPropertyGroup(int index, const QString& group)
{
    if (QDesignerPropertySheetExtension* s = sheet())
        s->setPropertyGroup(index, group);
}

bool PageValuesSheet::hasReset(int index) const
{
    QDesignerPropertySheetExtension* s = sheet();
    return s && s->hasReset(index);
}

bool PageValuesSheet::reset(int index)
{
    QDesignerPropertySheetExtension* s = sheet();
    return s && s->reset(index);
}

bool PageValuesSheet::isVisible(int index) const
{
    QDesignerPropertySheetExtension* s = sheet();
    // A hidden property keeps its index and can still be read and written through the sheet.
    // Taking it out of count() instead would shift the indexes behind it away from those of the
    // wrapped sheet.
    return s && s->isVisible(index) && !m_hidden.contains(s->propertyName(index));
}

void PageValuesSheet::setVisible(int index, bool visible)
{
    if (QDesignerPropertySheetExtension* s = sheet())
        s->setVisible(index, visible);
}

bool PageValuesSheet::isAttribute(int index) const
{
    QDesignerPropertySheetExtension* s = sheet();
    return s && s->isAttribute(index);
}

void PageValuesSheet::setAttribute(int index, bool attribute)
{
    if (QDesignerPropertySheetExtension* s = sheet())
        s->setAttribute(index, attribute);
}

QVariant PageValuesSheet::property(int index) const
{
    QDesignerPropertySheetExtension* s = sheet();
    return s ? s->property(index) : QVariant();
}

void PageValuesSheet::setProperty(int index, const QVariant& value)
{
    if (QDesignerPropertySheetExtension* s = sheet())
        s->setProperty(index, value);
}

bool PageValuesSheet::isChanged(int index) const
{
    QDesignerPropertySheetExtension* s = sheet();
    return s && s->isChanged(index);
}

void PageValuesSheet::setChanged(int index, bool changed)
{
    if (QDesignerPropertySheetExtension* s = sheet())
        s->setChanged(index, changed);
}

bool PageValuesSheet::isEnabled(int index) const
{
    QDesignerPropertySheetExtension* s = sheet();
    return s && s->isEnabled(index);
}

PageValuesSheetFactory::PageValuesSheetFactory(QExtensionManager* parent)
    : QExtensionFactory(parent)
{
}

QObject* PageValuesSheetFactory::createExtension(QObject* object, const QString& iid, QObject* parent) const
{
    // While m_asking is set, the request comes from the extension() call below. Answering null
    // lets the manager go on to another factory; without this the factory would keep calling
    // itself.
    if (m_asking || iid != QLatin1String(Q_TYPEID(QDesignerPropertySheetExtension)))
        return nullptr;
    auto* widget = qobject_cast<QWidget*>(object);
    // Objects that are no widget, and widgets not in design mode, are left to the other factories
    // and keep their ordinary sheet.
    if (!widget || !ComponentRegistry::inDesignMode(widget))
        return nullptr;
    m_asking = true;
    QObject* own = extensionManager()->extension(object, iid);
    m_asking = false;
    // With no sheet to wrap there is nothing to forward to, so none is offered.
    return own ? new PageValuesSheet(own, widget, parent) : nullptr;
}

void registerPageValuesSheet(QDesignerFormEditorInterface* core)
{
    static const char* const registered = "kpxPageValuesSheet";
    // Every component plugin calls this from initialize(), each with its own m_initialized flag.
    // The mark is kept on the core, which they share, so a second call does not register another
    // factory that would wrap the sheet again.
    if (!core || !core->extensionManager() || core->property(registered).toBool())
        return;
    core->setProperty(registered, true);
    QExtensionManager* manager = core->extensionManager();
    // The manager is the factory's parent and deletes it.
    manager->registerExtensions(new PageValuesSheetFactory(manager), Q_TYPEID(QDesignerPropertySheetExtension));
}
