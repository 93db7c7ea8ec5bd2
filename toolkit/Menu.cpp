/*
 * Wraps Qt actions as menu items and keeps two orders in step: the item lists held here and the
 * actions shown in a QMenu or QMenuBar. Inserting and removing change both and set or clear the
 * item's container, which the item's destructor uses to leave its list. The lists own nothing. A
 * menu can be filled before it has a bar; attach() then adds the actions of the items already
 * listed.
 */
#include "Menu.h"

#include "Application.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

TMenuItem::TMenuItem(QObject* owner) : QObject(owner), m_action(new QAction(this))
{
    connect(m_action, &QAction::triggered, this, [this] {
        // Only the program sets check marks. Qt has just toggled a checkable action that was
        // chosen, so that is undone before the click reaction sees it.
        if (m_action->isCheckable())
            m_action->setChecked(!m_action->isChecked());
        guarded([this] { Click(); });
    });
}

TMenuItem::~TMenuItem()
{
    // The action still exists here, since the QObject base deletes it later, so remove() can take
    // it off the menu it is shown in.
    if (auto* menu = qobject_cast<TMainMenu*>(m_container))
        menu->remove(this);
    else if (auto* item = qobject_cast<TMenuItem*>(m_container))
        item->remove(this);
    // Listed children are only detached, not deleted; their lifetime follows their QObject parent.
    for (const QPointer<TMenuItem>& child : std::as_const(m_items)) {
        if (child)
            child->m_container = nullptr;
    }
    // The submenu was made without a parent, so this item has to delete it.
    delete m_submenu;
}

QString TMenuItem::Caption() const
{
    return m_action->isSeparator() ? QStringLiteral("-") : m_action->text();
}

void TMenuItem::setCaption(const QString& caption)
{
    // "-" is the pages' caption for a separator line, which shows no text.
    const bool separator = caption == QLatin1String("-");
    m_action->setSeparator(separator);
    m_action->setText(separator ? QString() : caption);
    if (m_submenu)
        m_submenu->setTitle(caption);
}

bool TMenuItem::Checked() const
{
    return m_action->isChecked();
}

void TMenuItem::setChecked(bool checked)
{
    // Checkable only while checked: Qt draws an empty box beside an unchecked checkable
    // action, where Windows shows nothing.
    m_action->setCheckable(checked);
    m_action->setChecked(checked);
}

bool TMenuItem::Enabled() const
{
    return m_action->isEnabled();
}

void TMenuItem::setEnabled(bool enabled)
{
    m_action->setEnabled(enabled);
}

int TMenuItem::indexOf(const TMenuItem* item) const
{
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items[i] == item)
            return i;
    }
    return -1;
}

void TMenuItem::insert(int index, TMenuItem* item)
{
    if (!item)
        return;
    // Out-of-range positions are clamped: in a list of three, -1 becomes 0 and 9 becomes 3.
    index = qBound(0, index, count());
    // The submenu is made with the first child, so an item without children stays a plain action.
    if (!m_submenu) {
        m_submenu = new QMenu(Caption());
        m_action->setMenu(m_submenu);
    }
    // Looked up before the list changes, while index still names the item to be pushed back. A
    // null action makes Qt append.
    QAction* before = index < count() && m_items[index] ? m_items[index]->action() : nullptr;
    m_submenu->insertAction(before, item->action());
    m_items.insert(index, item);
    item->m_container = this;
}

void TMenuItem::remove(TMenuItem* item)
{
    const int index = indexOf(item);
    if (index < 0)
        return;
    m_items.removeAt(index);
    if (m_submenu)
        m_submenu->removeAction(item->action());
    item->m_container = nullptr;
}

void TMenuItem::Click()
{
    fire(OnClick, this);
}

TMainMenu::TMainMenu(QObject* owner) : QObject(owner) {}

TMainMenu::~TMainMenu()
{
    for (const QPointer<TMenuItem>& item : std::as_const(m_items)) {
        if (item)
            item->m_container = nullptr;
    }
}

int TMainMenu::indexOf(const TMenuItem* item) const
{
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items[i] == item)
            return i;
    }
    return -1;
}

void TMainMenu::insert(int index, TMenuItem* item)
{
    if (!item)
        return;
    index = qBound(0, index, count());
    // Without a bar only the list changes; attach() shows the item later.
    if (m_bar) {
        QAction* before = index < count() && m_items[index] ? m_items[index]->action() : nullptr;
        m_bar->insertAction(before, item->action());
    }
    m_items.insert(index, item);
    item->m_container = this;
}

void TMainMenu::remove(TMenuItem* item)
{
    const int index = indexOf(item);
    if (index < 0)
        return;
    m_items.removeAt(index);
    if (m_bar)
        m_bar->removeAction(item->action());
    item->m_container = nullptr;
}

void TMainMenu::attach(QMenuBar* bar)
{
    m_bar = bar;
    for (const QPointer<TMenuItem>& item : std::as_const(m_items)) {
        if (item)
            bar->addAction(item->action());
    }
}
