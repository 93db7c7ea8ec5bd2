#pragma once
// How a component that is no control shows on the design surface: a small box with its
// class name, holding the component itself in design mode. Menus hold their items.

#include <QObject>
#include <QPointer>
#include <QWidget>

class TDesignPlaceholder : public QWidget {
    Q_OBJECT

public:
    TDesignPlaceholder(const QString& className, QWidget* parent);
    ~TDesignPlaceholder() override;

    QString componentClass() const { return m_className; }
    // The component in design mode; its values follow the placeholder's page values.
    QObject* component() const { return m_component; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_className;
    QPointer<QObject> m_component;
};
