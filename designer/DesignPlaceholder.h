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

// Designer takes a widget's class name for the class of what it saves: each component that is
// no control has a placeholder class of its own name, which the page tools map back.
class TMainMenuPlaceholder : public TDesignPlaceholder {
    Q_OBJECT

public:
    explicit TMainMenuPlaceholder(QWidget* parent)
        : TDesignPlaceholder(QStringLiteral("TMainMenu"), parent) {}
};

class TMenuItemPlaceholder : public TDesignPlaceholder {
    Q_OBJECT

public:
    explicit TMenuItemPlaceholder(QWidget* parent)
        : TDesignPlaceholder(QStringLiteral("TMenuItem"), parent) {}
};

class TSetupSupporterPlaceholder : public TDesignPlaceholder {
    Q_OBJECT

public:
    explicit TSetupSupporterPlaceholder(QWidget* parent)
        : TDesignPlaceholder(QStringLiteral("TSetupSupporter"), parent) {}
};

// The placeholder of a component class, or null for a class that has none.
TDesignPlaceholder* createPlaceholder(const QString& className, QWidget* parent);
