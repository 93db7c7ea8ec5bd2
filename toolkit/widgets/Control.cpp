/*
 * Keeps small values on any QObject as Qt properties, so the objects need no common base class,
 * and finds the parent a control counts as its own. Both outer-bounds helpers go through
 * logicalParent, so a form's client area never answers in place of the form.
 */
#include "widgets/Control.h"

#include "widgets/Form.h"

#include <QWidget>

namespace Control {

int tag(const QObject* object)
{
    return object ? object->property("Tag").toInt() : 0;
}

void setTag(QObject* object, int tag)
{
    if (auto* form = qobject_cast<TForm*>(object)) {
        form->setTag(tag);
        return;
    }
    object->setProperty("Tag", tag);
}

bool isLoading(const QObject* object)
{
    return object && object->property("tkLoading").toBool();
}

void setLoading(QObject* object, bool loading)
{
    // An invalid QVariant removes the dynamic property instead of storing false; isLoading reads
    // both as false.
    object->setProperty("tkLoading", loading ? QVariant(true) : QVariant());
}

QWidget* logicalParent(const QWidget* control)
{
    QWidget* parent = control ? control->parentWidget() : nullptr;
    if (!parent)
        return nullptr;
    if (auto* form = qobject_cast<TForm*>(parent->parentWidget()); form && form->client() == parent)
        return form;
    return parent;
}

QSize parentOuterSize(const QWidget* control)
{
    QWidget* parent = logicalParent(control);
    if (!parent)
        return {};
    return parent->isWindow() ? parent->frameGeometry().size() : parent->size();
}

QPoint parentPosition(const QWidget* control)
{
    QWidget* parent = logicalParent(control);
    if (!parent)
        return {};
    return parent->isWindow() ? parent->frameGeometry().topLeft() : parent->pos();
}

} // namespace Control
