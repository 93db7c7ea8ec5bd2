#pragma once
// "Edit page values..." in the context menu of every component and of the page's form: the
// values Designer keeps as text, edited each by its kind and written back through the form's
// cursor, so Designer saves them and undoes them as its own.

#include <QPointer>
#include <QtDesigner/QDesignerTaskMenuExtension>
#include <QtDesigner/QExtensionFactory>

class QDesignerFormEditorInterface;
class QDesignerFormWindowInterface;
class PageValuesDialog;

class PageValuesTaskMenu : public QObject, public QDesignerTaskMenuExtension {
    Q_OBJECT
    Q_INTERFACES(QDesignerTaskMenuExtension)

public:
    PageValuesTaskMenu(QDesignerFormEditorInterface* core, QWidget* widget, QObject* parent);

    QList<QAction*> taskActions() const override { return {m_edit}; }

    // The dialog for the widget's values, not yet shown; null outside a form.
    PageValuesDialog* createDialog(QWidget* parent);
    // Writes the dialog's changes into the widget's text properties.
    void write(const PageValuesDialog& dialog);

private:
    void edit();

    QDesignerFormEditorInterface* m_core;
    QPointer<QWidget> m_widget;
    QAction* m_edit;
};

class PageValuesTaskMenuFactory : public QExtensionFactory {
    Q_OBJECT

public:
    PageValuesTaskMenuFactory(QDesignerFormEditorInterface* core, QExtensionManager* parent);

protected:
    QObject* createExtension(QObject* object, const QString& iid, QObject* parent) const override;

private:
    QDesignerFormEditorInterface* m_core;
};

// Adds the menu entry to the components of every form core edits.
void registerPageValuesTaskMenu(QDesignerFormEditorInterface* core);
