#pragma once
// Main menus and their items. An item has a caption (an "&" marks its accelerator; "-" makes
// the item a separator line), a name, a check mark, an ordered list of child items and a click
// event. Items belong to their owner (a QObject parent) and are shown through a Qt menu bar.

#include "base/Types.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QMenu;
#include <QMenuBar>

class TMenuItem;

// The ordered child items of a menu item or of a main menu, shown as actions of a Qt menu or
// menu bar. An item stands in at most one list.
class TMenuItemList {
public:
    int count() const { return int(m_items.size()); }
    TMenuItem* item(int index) const { return m_items.value(index); }
    int indexOf(const TMenuItem* item) const;
    // The place of the first item with this caption, or -1. Constant time: menus with an entry
    // per option are searched by caption once per option.
    int indexOfCaption(const QString& caption) const;
    void add(TMenuItem* item) { insert(count(), item); }
    void insert(int index, TMenuItem* item);
    void remove(TMenuItem* item);

protected:
    explicit TMenuItemList(QObject* self)
        : m_self(self) {}
    // Leaves the children without a container.
    ~TMenuItemList();
    TMenuItemList(const TMenuItemList&) = delete;
    TMenuItemList& operator=(const TMenuItemList&) = delete;

    // Where the list's actions are shown; made first when make is set, or none yet.
    virtual QWidget* shownIn(bool make) = 0;
    const QList<QPointer<TMenuItem>>& items() const { return m_items; }

private:
    friend class TMenuItem;
    void captionsChanged() { m_captionsKnown = false; }

    QObject* m_self;
    QList<QPointer<TMenuItem>> m_items;
    // Kept while items are appended, built again after any other change.
    mutable QHash<QString, int> m_captionIndex;
    mutable bool m_captionsKnown = false;
};

class TMenuItem : public QObject, public TMenuItemList {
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

    // The item or menu that holds this item in its list.
    QObject* container() const { return m_container; }

    // The item's click reaction: raises OnClick with the item as sender.
    void Click();

    QAction* action() const { return m_action; }

    TNotifyEvent OnClick;

protected:
    QWidget* shownIn(bool make) override;

private:
    friend class TMenuItemList;
    QAction* m_action;
    QMenu* m_submenu = nullptr;
    QPointer<QObject> m_container;
    TMenuItemList* m_containerList = nullptr;
};

class TMainMenu : public QObject, public TMenuItemList {
    Q_OBJECT

public:
    explicit TMainMenu(QObject* owner = nullptr);
    ~TMainMenu() override;

    // Shows the top-level items in bar, in order.
    void attach(QMenuBar* bar);
    QMenuBar* menuBar() const { return m_bar; }
    // Until then the bar's first paint is still to come, and shows every change made before it.
    bool barPainted() const { return m_barPainted; }

protected:
    QWidget* shownIn(bool) override { return m_bar; }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QMenuBar> m_bar;
    bool m_barPainted = false;
};
