#include "widgets/Menu.h"

#include "runtime/Application.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

int TMenuItemList::indexOf(const TMenuItem* item) const
{
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items[i] == item)
            return i;
    }
    return -1;
}

void TMenuItemList::insert(int index, TMenuItem* item)
{
    if (!item)
        return;
    index = qBound(0, index, count());
    if (QWidget* shown = shownIn(true)) {
        QAction* before = index < count() && m_items[index] ? m_items[index]->action() : nullptr;
        shown->insertAction(before, item->action());
    }
    m_items.insert(index, item);
    item->m_container = m_self;
    item->m_containerList = this;
}

void TMenuItemList::remove(TMenuItem* item)
{
    const int index = indexOf(item);
    if (index < 0)
        return;
    m_items.removeAt(index);
    if (QWidget* shown = shownIn(false))
        shown->removeAction(item->action());
    item->m_container = nullptr;
    item->m_containerList = nullptr;
}

TMenuItemList::~TMenuItemList()
{
    for (const QPointer<TMenuItem>& child : std::as_const(m_items)) {
        if (child) {
            child->m_container = nullptr;
            child->m_containerList = nullptr;
        }
    }
}

TMenuItem::TMenuItem(QObject* owner) : QObject(owner), TMenuItemList(this), m_action(new QAction(this))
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
    if (m_container)
        m_containerList->remove(this);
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

QWidget* TMenuItem::shownIn(bool make)
{
    if (!m_submenu && make) {
        m_submenu = new QMenu(Caption());
        m_action->setMenu(m_submenu);
    }
    return m_submenu;
}

void TMenuItem::Click()
{
    fire(OnClick, this);
}

TMainMenu::TMainMenu(QObject* owner) : QObject(owner), TMenuItemList(this) {}

TMainMenu::~TMainMenu() = default;

void TMainMenu::attach(QMenuBar* bar)
{
    m_bar = bar;
    for (const QPointer<TMenuItem>& item : items()) {
        if (item)
            bar->addAction(item->action());
    }
}
