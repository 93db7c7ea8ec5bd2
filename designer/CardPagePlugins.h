#pragma once
// The plugin collection Qt Designer loads: every component class a card page may hold.

#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>

class CardPagePlugins : public QObject, public QDesignerCustomWidgetCollectionInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface")
    Q_INTERFACES(QDesignerCustomWidgetCollectionInterface)

public:
    explicit CardPagePlugins(QObject* parent = nullptr);

    QList<QDesignerCustomWidgetInterface*> customWidgets() const override { return m_widgets; }

    // The components' message boxes go to answerer instead of the screen: its method
    // "int answer(QString caption, QString text, QStringList buttons)" gets the buttons by
    // name ("Ok", "Yes", "No") and returns the index of the one pressed. Null restores the
    // real boxes. The plugin has its own copy of the components, so a host reaches their
    // message-box seam only through here.
    Q_INVOKABLE void answerMessageBoxes(QObject* answerer);
    // Whether the plugin's components count object as made for the designer.
    Q_INVOKABLE bool inDesignMode(QObject* object) const;

private:
    QList<QDesignerCustomWidgetInterface*> m_widgets;
};
