/*
 * Listens to one widget on the design surface and turns its prefixed text properties into typed
 * values on the target component. Colours and resources are applied as soon as their text changes,
 * while references wait for the first Show event, when the page font is set, the stored references
 * are resolved and the loading mark is taken off. From then on a reference also applies at once.
 * Binders on the same board touch each other through showLinks(), which uses m_showing to keep its
 * own writes from coming back as edits.
 */
#include "DesignBinder.h"

#include "PageValueModel.h"
#include "board/BoardHighlight.h"
#include "widgets/Control.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QMetaProperty>
#include <QWidget>
#include <QtDesigner/QDesignerFormWindowInterface>

DesignBinder::DesignBinder(QWidget* widget, QObject* target)
    : QObject(widget), m_widget(widget), m_target(target)
{
    // The binder is a child of the widget it watches and goes with it. The target stays marked as
    // loading from here until the first Show event.
    widget->installEventFilter(this);
    Control::setLoading(target, true);
}

bool DesignBinder::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_widget && event->type() == QEvent::DynamicPropertyChange && !m_showing) {
        const QByteArray name = static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName();
        if (m_complete || !name.startsWith("ref_"))
            apply(name);
    } else if (watched == m_widget && event->type() == QEvent::Show && !m_complete) {
        // The form is complete when it is first shown: every name a reference may give exists.
        m_complete = true;
        // The font comes first, while the target still counts as loading; the references follow,
        // and the mark is cleared last, so the component sees them all as part of its loading.
        applyPageFont();
        for (const QByteArray& name : m_widget->dynamicPropertyNames()) {
            if (name.startsWith("ref_"))
                apply(name);
        }
        Control::setLoading(m_target, false);
    }
    return QObject::eventFilter(watched, event);
}

void DesignBinder::applyPageFont()
{
    // Inside Designer the page is the form window's main container; without a form window the
    // widget's top-level window stands in for it.
    QDesignerFormWindowInterface* form = QDesignerFormWindowInterface::findFormWindow(m_widget);
    QWidget* root = form ? form->mainContainer() : m_widget->window();
    if (!root)
        return;
    const QString text = root->property("font_Font").toString();
    if (text.isEmpty())
        return;
    const QFont font = PageValues::parseFont(text, root->font());
    // Each binder comes here at its widget's first show. Once the root has the font, the
    // comparison spares it being set again.
    if (font != root->font())
        root->setFont(font);
}

void DesignBinder::apply(const QByteArray& name)
{
    const QString text = m_widget->property(name.constData()).toString();
    // The first underscore splits the name: "color_Color" gives kind "color" and property "Color".
    // Names with no underscore, or with one at the start, are left alone, and so are the kinds
    // "font" and "event", which match no branch below.
    const qsizetype underscore = name.indexOf('_');
    if (underscore <= 0)
        return;
    const QString property = QString::fromLatin1(name.mid(underscore + 1));
    const QByteArray kind = name.left(underscore);
    if (kind == "ref")
        applyReference(property, text);
    else if (kind == "resource")
        applyResource(property, text);
    else if (kind == "color")
        applyColor(property, text);
}

void DesignBinder::applyReference(const QString& property, const QString& target)
{
    const QMetaObject* meta = m_target->metaObject();
    const int index = meta->indexOfProperty(property.toUtf8().constData());
    if (index < 0)
        return;
    const QMetaProperty meta_property = meta->property(index);
    QObject* found = nullptr;
    if (!target.trimmed().isEmpty()) {
        // findChild() looks below the window but not at the window itself, so a reference to the
        // page's own form needs the second test. An empty text leaves found null, which clears the
        // reference.
        found = m_widget->window()->findChild<QObject*>(target.trimmed());
        if (!found && m_widget->window()->objectName() == target.trimmed())
            found = m_widget->window();
    }
    const QMetaObject* wanted = meta_property.metaType().metaObject();
    // An object of the wrong class counts as not found, so the property is set to null instead of
    // to a pointer of another type.
    if (found && wanted && !found->metaObject()->inherits(wanted))
        found = nullptr;
    // The variant is built with the property's own pointer type and the address is put into its
    // storage, so write() gets exactly the type it expects. This relies on the property being a
    // pointer to a QObject class, the kind entriesOf() gives the "ref_" prefix.
    QVariant value(meta_property.metaType());
    *static_cast<QObject**>(value.data()) = found;
    meta_property.write(m_target, value);
    if (property == QLatin1String("RadioPanel"))
        showLinks();
}

void DesignBinder::showLinks()
{
    QWidget* board = m_widget->parentWidget();
    if (!board)
        return;
    // Looks at the direct children of the board, the one just written among them, because a write
    // to one circle can change the link of another.
    for (QObject* child : board->children()) {
        auto* circle = qobject_cast<TBoardHighlight*>(child);
        if (!circle)
            continue;
        const QString shown = circle->RadioPanel() ? circle->RadioPanel()->objectName() : QString();
        // A circle whose text is already right is skipped, so it gets no needless property change.
        // No panel compares as an empty text.
        if (circle->property("ref_RadioPanel").toString() == shown)
            continue;
        // The binder of that circle must not take its own text for a new link.
        for (auto* binder : circle->findChildren<DesignBinder*>(Qt::FindDirectChildrenOnly))
            binder->m_showing = true;
        circle->setProperty("ref_RadioPanel", shown);
        for (auto* binder : circle->findChildren<DesignBinder*>(Qt::FindDirectChildrenOnly))
            binder->m_showing = false;
    }
}

void DesignBinder::applyResource(const QString& property, const QString& path)
{
    QString file = path;
    // A relative path starts at the form's directory, while absolute paths and those beginning
    // with ':' are opened as they stand.
    if (QDir::isRelativePath(path) && !path.startsWith(QLatin1Char(':'))) {
        if (QDesignerFormWindowInterface* form = QDesignerFormWindowInterface::findFormWindow(m_widget))
            file = form->absoluteDir().filePath(path);
    }
    QFile device(file);
    // Designer shows what it can; the page tools report a resource that cannot be read.
    if (!device.open(QIODevice::ReadOnly) || device.size() > 64 * 1024 * 1024)
        return;
    // Reached for a file that opened and holds at most 64 MiB; otherwise the component keeps the
    // data it had.
    m_target->setProperty(property.toUtf8().constData(), device.readAll());
}

void DesignBinder::applyColor(const QString& property, const QString& text)
{
    // A text that is no colour, such as one half typed, leaves the component's colour as it was.
    if (const std::optional<TColor> color = PageValues::parseColor(text))
        m_target->setProperty(property.toUtf8().constData(), *color);
}
