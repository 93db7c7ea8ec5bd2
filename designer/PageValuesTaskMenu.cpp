/*
 * Puts an edit action into a widget's context menu in Designer and turns the accepted dialog into
 * one undoable step. The factory decides which widgets get the menu object; its action runs edit,
 * which builds the dialog from the widget's text properties, runs it modally and hands it to
 * write. Values are set through the form's cursor, while TextPropertyCommand adds or removes the
 * property around them, so both kinds of change sit in the same undo history.
 */
#include "PageValuesTaskMenu.h"

#include "DesignPlaceholder.h"
#include "MainForm.h"
#include "PageValuesDialog.h"
#include "page/ComponentRegistry.h"
#include "widgets/Form.h"

#include <QAction>
#include <QDirIterator>
#include <QUndoCommand>
#include <QUndoStack>
#include <QWidget>
#include <QtDesigner/QDesignerDynamicPropertySheetExtension>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowCursorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QDesignerPropertyEditorInterface>
#include <QtDesigner/QDesignerPropertySheetExtension>
#include <QtDesigner/QExtensionManager>
#include <memory>

namespace {

// The page's form keeps its class as a text property; the components are made in design mode.
bool isPageForm(QWidget* widget)
{
    // Being the form window's main container is required too, so a child widget that happens to
    // have a pageClass property does not count.
    QDesignerFormWindowInterface* form = QDesignerFormWindowInterface::findFormWindow(widget);
    return form && form->mainContainer() == widget && widget->property("pageClass").isValid();
}

// Picks the class whose entries the dialog offers and sets root in every case. The result is null
// only for a placeholder that holds no component.
const QMetaObject* componentMeta(QWidget* widget, bool& root)
{
    root = isPageForm(widget);
    if (root) {
        const QMetaObject* meta = ComponentRegistry::metaObject(widget->property("pageClass").toString());
        // A pageClass the registry does not know, an empty one included, is edited as a plain
        // TForm.
        return meta ? meta : &TForm::staticMetaObject;
    }
    if (auto* placeholder = qobject_cast<TDesignPlaceholder*>(widget))
        return placeholder->component() ? placeholder->component()->metaObject() : nullptr;
    return widget->metaObject();
}

// Gives a widget a text property it did not have, or takes one away, as one step of Designer's
// undo history: a value the dialog gave and Designer undid leaves no empty value behind.
class TextPropertyCommand : public QUndoCommand {
public:
    TextPropertyCommand(QDesignerFormEditorInterface* core, QWidget* widget, const QString& name, bool add)
        : m_core(core), m_widget(widget), m_name(name), m_add(add)
    {
    }

    // QUndoStack::push calls redo at once, so the property is already there, or gone, when push
    // returns.
    void redo() override { change(m_add); }
    void undo() override { change(!m_add); }

private:
    void change(bool add)
    {
        // The command can outlive the widget on the undo stack; the guarded pointer then makes it
        // do nothing.
        if (!m_widget)
            return;
        QExtensionManager* manager = m_core->extensionManager();
        auto* sheet = qt_extension<QDesignerPropertySheetExtension*>(manager, m_widget);
        auto* dynamic = qt_extension<QDesignerDynamicPropertySheetExtension*>(manager, m_widget);
        if (!sheet || !dynamic)
            return;
        // The index is looked up on each run because adding or removing properties can shift it.
        // Together with the checks below, this makes a repeated add or remove harmless.
        const int index = sheet->indexOf(m_name);
        if (add && index < 0 && dynamic->canAddDynamicProperty(m_name))
            dynamic->addDynamicProperty(m_name, QString());
        else if (!add && index >= 0 && dynamic->isDynamicProperty(index))
            dynamic->removeDynamicProperty(index);
        // The property editor lists the widget's properties anew.
        if (QDesignerPropertyEditorInterface* editor = m_core->propertyEditor(); editor && editor->object() == m_widget)
            editor->setObject(m_widget);
    }

    QDesignerFormEditorInterface* m_core;
    QPointer<QWidget> m_widget;
    QString m_name;
    bool m_add;
};

QStringList builtInPictures()
{
    QStringList pictures;
    QDirIterator it(QStringLiteral(":/template"), {QStringLiteral("*.jpg"), QStringLiteral("*.bmp")}, QDir::Files);
    while (it.hasNext())
        pictures.append(it.next());
    // QDirIterator promises no order, so sorting keeps the list the same from run to run.
    pictures.sort();
    return pictures;
}

} // namespace

PageValuesTaskMenu::PageValuesTaskMenu(QDesignerFormEditorInterface* core, QWidget* widget, QObject* parent)
    : QObject(parent), m_core(core), m_widget(widget), m_edit(new QAction(tr("Edit page values..."), this))
{
    connect(m_edit, &QAction::triggered, this, &PageValuesTaskMenu::edit);
}

PageValuesDialog* PageValuesTaskMenu::createDialog(QWidget* parent)
{
    QDesignerFormWindowInterface* form = m_widget ? QDesignerFormWindowInterface::findFormWindow(m_widget) : nullptr;
    if (!form)
        return nullptr;
    bool root = false;
    PageValuesDialog::Subject subject;
    subject.objectName = m_widget->objectName();
    const QMetaObject* meta = componentMeta(m_widget, root);
    subject.entries = PageValues::entriesOf(meta, root);
    // A property the widget lacks reads as an invalid QVariant and so becomes empty text: the
    // dialog gets the same text for an absent value as for an empty one.
    for (const PageValues::Entry& entry : std::as_const(subject.entries))
        subject.texts.insert(entry.uiName, m_widget->property(entry.uiName.constData()).toString());
    subject.candidates = PageValues::formCandidates(form->mainContainer());
    subject.handlers = &TMainForm::staticMetaObject;
    subject.formDir = form->absoluteDir();
    subject.resources = builtInPictures();
    return new PageValuesDialog(std::move(subject), parent);
}

void PageValuesTaskMenu::write(const PageValuesDialog& dialog)
{
    QDesignerFormWindowInterface* form = m_widget ? QDesignerFormWindowInterface::findFormWindow(m_widget) : nullptr;
    const QHash<QByteArray, QString> changes = dialog.changes();
    // Leaving before beginCommand keeps an unchanged dialog from adding an empty step to the undo
    // history.
    if (!form || changes.isEmpty())
        return;
    auto* sheet = qt_extension<QDesignerPropertySheetExtension*>(m_core->extensionManager(), m_widget);
    if (!sheet)
        return;
    form->beginCommand(tr("Edit page values of %1").arg(m_widget->objectName()));
    for (auto it = changes.constBegin(); it != changes.constEnd(); ++it) {
        const QString name = QString::fromLatin1(it.key());
        // Must be read before the push below, which creates the property. New text on a missing
        // property is added, then set; emptied text on an existing one is set, then removed.
        const bool had = sheet->indexOf(name) >= 0;
        // A value the component did not give becomes a text property first; a value emptied
        // is no value, as the page has none.
        if (!had && it.value().isEmpty())
            continue;
        if (!had)
            form->commandHistory()->push(new TextPropertyCommand(m_core, m_widget, name, true));
        // Setting the empty text before the removal lets undo, which runs backwards, restore the
        // old value: the property comes back empty first, then the cursor's step is undone and
        // refills it.
        form->cursor()->setWidgetProperty(m_widget, name, it.value());
        if (it.value().isEmpty())
            form->commandHistory()->push(new TextPropertyCommand(m_core, m_widget, name, false));
    }
    form->endCommand();
}

void PageValuesTaskMenu::edit()
{
    // The dialog has a parent, yet the unique_ptr deletes it on return; deletion also takes it off
    // its parent, so it is not freed twice.
    const std::unique_ptr<PageValuesDialog> dialog(createDialog(m_core->topLevel()));
    if (dialog && dialog->exec() == QDialog::Accepted)
        write(*dialog);
}

void registerPageValuesTaskMenu(QDesignerFormEditorInterface* core)
{
    // Every class's plugin is initialised; the factory serves them all once.
    static const char* const registered = "kpxPageValuesTaskMenu";
    // The mark is a dynamic property on the core itself, so a second core would still get its own
    // factory.
    if (!core || core->property(registered).toBool())
        return;
    core->setProperty(registered, true);
    QExtensionManager* manager = core->extensionManager();
    manager->registerExtensions(new PageValuesTaskMenuFactory(core, manager), Q_TYPEID(QDesignerTaskMenuExtension));
}

PageValuesTaskMenuFactory::PageValuesTaskMenuFactory(QDesignerFormEditorInterface* core, QExtensionManager* parent)
    : QExtensionFactory(parent), m_core(core)
{
}

QObject* PageValuesTaskMenuFactory::createExtension(QObject* object, const QString& iid, QObject* parent) const
{
    if (iid != QLatin1String(Q_TYPEID(QDesignerTaskMenuExtension)))
        return nullptr;
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    // A null result means no menu entry, so other widgets on the form keep only the entries they
    // have from elsewhere.
    if (ComponentRegistry::inDesignMode(widget) || qobject_cast<TDesignPlaceholder*>(widget) || isPageForm(widget))
        return new PageValuesTaskMenu(m_core, widget, parent);
    return nullptr;
}
