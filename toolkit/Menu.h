#pragma once
// Main menus and their items. An item has a caption (an "&" marks its accelerator; "-" makes
// the item a separator line), a name, a check mark, an ordered list of child items and a click
// event. Items belong to their owner (a QObject parent) and are shown through a Qt menu bar.

#include "Types.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QMenu;
#include <QMenuBar>

class TMenuItem : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(bool Checked READ Checked WRITE setChecked)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)
    Q_PROPERTY(TNotifyEvent OnClick MEMBER OnClick)

public:
    explicit TMenuItem(QObject* owner = nullptr);
    ~TMenuItem() override;

    QString Caption() const;
    void setCaption(const QString& caption);
    bool Checked() const;
    void setChecked(bool checked);
    bool Enabled() const;
    void setEnabled(bool enabled);

    int count() const { return int(m_items.size()); }
    TMenuItem* item(int index) const { return m_items.value(index); }
    int indexOf(const TMenuItem* item) const;
    void add(TMenuItem* item) { insert(count(), item); }
    void insert(int index, TMenuItem* item);
    void remove(TMenuItem* item);
    // The item or menu that holds this item in its list.
    QObject* container() const { return m_container; }

    // The item's click reaction: raises OnClick with the item as sender.
    void Click();

    QAction* action() const { return m_action; }

    TNotifyEvent OnClick;

private:
    friend class TMainMenu;
    QAction* m_action;
    QMenu* m_submenu = nullptr;
    QList<QPointer<TMenuItem>> m_items;
    QPointer<QObject> m_container;
};

class TMainMenu : public QObject {
    Q_OBJECT

public:
    explicit TMainMenu(QObject* owner = nullptr);
    ~TMainMenu() override;

    int count() const { return int(m_items.size()); }
    TMenuItem* item(int index) const { return m_items.value(index); }
    int indexOf(const TMenuItem* item) const;
    void add(TMenuItem* item) { insert(count(), item); }
    void insert(int index, TMenuItem* item);
    void remove(TMenuItem* item);

    // Shows the top-level items in bar, in order.
    void attach(QMenuBar* bar);
    QMenuBar* menuBar() const { return m_bar; }

private:
    QList<QPointer<TMenuItem>> m_items;
    QPointer<QMenuBar> m_bar;
};
