/*
 * Offers one component class to Qt Designer, either as the real control or, where the class is no
 * QWidget, as a placeholder box. The test against the QWidget meta-object decides this in name(),
 * createWidget() and domXml(), so the three must agree on it. Whatever createWidget() returns gets
 * a DesignBinder, which carries later text values into the component.
 */
#include "ComponentWidgetPlugin.h"

#include "DesignBinder.h"
#include "DesignPlaceholder.h"
#include "PageValuesSheet.h"
#include "PageValuesTaskMenu.h"
#include "page/ComponentRegistry.h"

#include <QWidget>

ComponentWidgetPlugin::ComponentWidgetPlugin(const QString& className, bool container, QObject* parent)
    : QObject(parent), m_className(className), m_container(container)
{
}

QString ComponentWidgetPlugin::name() const
{
    const QMetaObject* meta = ComponentRegistry::metaObject(m_className);
    // A class that is no control takes the name of its placeholder class: "TMainMenu" gives
    // "TMainMenuPlaceholder", the class createPlaceholder() makes for it.
    return meta && meta->inherits(&QWidget::staticMetaObject) ? m_className : m_className + QStringLiteral("Placeholder");
}

void ComponentWidgetPlugin::initialize(QDesignerFormEditorInterface* core)
{
    if (m_initialized)
        return;
    registerPageValuesTaskMenu(core);
    registerPageValuesSheet(core);
    m_initialized = true;
}

QString ComponentWidgetPlugin::group() const
{
    return QStringLiteral("KPX card page");
}

QWidget* ComponentWidgetPlugin::createWidget(QWidget* parent)
{
    const QMetaObject* meta = ComponentRegistry::metaObject(m_className);
    if (meta && meta->inherits(&QWidget::staticMetaObject)) {
        auto* widget = qobject_cast<QWidget*>(ComponentRegistry::createForDesign(m_className, parent, parent));
        if (!widget)
            return nullptr;
        // A designer shows every control, the hidden ones too, so they can be edited; at
        // the size a new component of its class has.
        const QSize size = widget->size();
        widget->show();
        widget->resize(size);
        // A Show event tells the binder that the form is complete, so it is made after show() and
        // does not see an event sent by that call.
        new DesignBinder(widget, widget);
        return widget;
    }
    TDesignPlaceholder* placeholder = createPlaceholder(m_className, parent);
    if (!placeholder)
        return nullptr;
    new DesignBinder(placeholder, placeholder->component() ? placeholder->component() : placeholder);
    return placeholder;
}

QString ComponentWidgetPlugin::domXml() const
{
    QSize size(150, 22);
    const QMetaObject* meta = ComponentRegistry::metaObject(m_className);
    if (meta && meta->inherits(&QWidget::staticMetaObject)) {
        // The sample needs a parent while it is measured. It is deleted before the surface leaves
        // scope, which takes it off the surface's child list.
        QWidget surface;
        if (auto* widget = qobject_cast<QWidget*>(ComponentRegistry::create(m_className, &surface, &surface))) {
            size = widget->size();
            delete widget;
        }
    }
    // Drops the first letter: "TMenuItem" is proposed as "MenuItem".
    const QString objectName = m_className.mid(1);
    return QStringLiteral("<ui language=\"c++\"><widget class=\"%1\" name=\"%2\"><property name=\"geometry\"><rect>"
                          "<x>0</x><y>0</y><width>%3</width><height>%4</height></rect></property></widget></ui>")
        .arg(name(), objectName)
        .arg(size.width())
        .arg(size.height());
}
