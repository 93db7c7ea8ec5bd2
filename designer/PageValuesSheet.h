#pragma once
// Designer's property sheet of a component, without the component's own references, events,
// colours and pictures. Designer has no editor for references and events, and a colour or a
// picture edited there would be saved beside its text property and not read back: the page
// values dialog edits them all, as text properties by kind ("ref_RadioPanel", "event_OnClick").
// Nor does it show the toolkit's mark of a component being read, which Designer found on it.
// Everything else, the indices included, is Designer's own sheet.

#include <QPointer>
#include <QSet>
#include <QtDesigner/QDesignerPropertySheetExtension>
#include <QtDesigner/QExtensionFactory>

class QDesignerFormEditorInterface;

class PageValuesSheet : public QObject, public QDesignerPropertySheetExtension {
    Q_OBJECT
    Q_INTERFACES(QDesignerPropertySheetExtension)

public:
    // sheet: Designer's own sheet of widget.
    PageValuesSheet(QObject* sheet, const QWidget* widget, QObject* parent);

    int count() const override;
    int indexOf(const QString& name) const override;
    QString propertyName(int index) const override;
    QString propertyGroup(int index) const override;
    void setPropertyGroup(int index, const QString& group) override;
    bool hasReset(int index) const override;
    bool reset(int index) override;
    bool isVisible(int index) const override;
    void setVisible(int index, bool visible) override;
    bool isAttribute(int index) const override;
    void setAttribute(int index, bool attribute) override;
    QVariant property(int index) const override;
    void setProperty(int index, const QVariant& value) override;
    bool isChanged(int index) const override;
    void setChanged(int index, bool changed) override;
    bool isEnabled(int index) const override;

private:
    QDesignerPropertySheetExtension* sheet() const;

    QPointer<QObject> m_sheet;
    QSet<QString> m_hidden;
};

class PageValuesSheetFactory : public QExtensionFactory {
    Q_OBJECT

public:
    explicit PageValuesSheetFactory(QExtensionManager* parent);

protected:
    QObject* createExtension(QObject* object, const QString& iid, QObject* parent) const override;

private:
    // While set, the manager is asked for Designer's own sheet, which this factory does not make.
    mutable bool m_asking = false;
};

// Gives the components of every form core edits their page values sheet.
void registerPageValuesSheet(QDesignerFormEditorInterface* core);
