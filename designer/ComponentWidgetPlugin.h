#pragma once
// One component class in Qt Designer's widget box: made in design mode, with the size a new
// component of its class has.

#include <QtUiPlugin/QDesignerCustomWidgetInterface>

class ComponentWidgetPlugin : public QObject, public QDesignerCustomWidgetInterface {
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    ComponentWidgetPlugin(const QString& className, bool container, QObject* parent);

    // Components that are no control show as placeholders named after them.
    QString name() const override;
    QString group() const override;
    QString toolTip() const override { return m_className; }
    QString whatsThis() const override { return m_className; }
    QString includeFile() const override { return m_className.mid(1) + QStringLiteral(".h"); }
    QIcon icon() const override { return {}; }
    bool isContainer() const override { return m_container; }
    QWidget* createWidget(QWidget* parent) override;
    QString domXml() const override;
    bool isInitialized() const override { return m_initialized; }
    void initialize(QDesignerFormEditorInterface* core) override;

private:
    QString m_className;
    bool m_container;
    bool m_initialized = false;
};
