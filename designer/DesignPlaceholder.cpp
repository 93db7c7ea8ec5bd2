#include "DesignPlaceholder.h"

#include "page/ComponentRegistry.h"

#include <QPainter>

TDesignPlaceholder::TDesignPlaceholder(const QString& className, QWidget* parent)
    : QWidget(parent), m_className(className), m_component(ComponentRegistry::createForDesign(className, nullptr, this))
{
    resize(150, 22);
}

TDesignPlaceholder::~TDesignPlaceholder()
{
    // The component goes while the placeholder is still whole. If it was deleted earlier, the
    // guarded pointer is null and the delete does nothing.
    delete m_component.data();
}

void TDesignPlaceholder::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(254, 248, 214));
    painter.setPen(Qt::darkGray);
    // An outline reaches one pixel past the rectangle's width and height, so both are cut by one
    // to stay inside the box.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(Qt::black);
    const QString label = objectName().isEmpty() ? m_className : objectName() + QStringLiteral(": ") + m_className;
    painter.drawText(QRect(4, 0, width() - 8, 22), Qt::AlignVCenter | Qt::AlignLeft, label);
}

// Each name here must have its own subclass, since Designer tells widgets apart by class name. For
// a class not listed, null makes ComponentWidgetPlugin::createWidget() fail too.
TDesignPlaceholder* createPlaceholder(const QString& className, QWidget* parent)
{
    if (className == QLatin1String("TMainMenu"))
        return new TMainMenuPlaceholder(parent);
    if (className == QLatin1String("TMenuItem"))
        return new TMenuItemPlaceholder(parent);
    if (className == QLatin1String("TSetupSupporter"))
        return new TSetupSupporterPlaceholder(parent);
    return nullptr;
}
