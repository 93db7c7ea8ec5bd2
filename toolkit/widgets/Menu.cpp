#include "widgets/Menu.h"

#include "runtime/Application.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>

namespace {

// Entries added while a shown bar has not been painted yet, such as those the page's first
// paint adds, are shown by the bar's first paint. Asked to paint itself as well, the bar would
// push a second image of the window right after the first.
class QuietBar {
public:
    explicit QuietBar(QObject* list)
    {
        auto* menu = qobject_cast<TMainMenu*>(list);
        if (!menu) {
            if (auto* item = qobject_cast<TMenuItem*>(list))
                menu = qobject_cast<TMainMenu*>(item->container());
        }
        QMenuBar* bar = menu ? menu->menuBar() : nullptr;
        if (bar && bar->isVisible() && bar->updatesEnabled() && !menu->barPainted()) {
            m_bar = bar;
            bar->setAttribute(Qt::WA_UpdatesDisabled);
        }
    }
    ~QuietBar()
    {
        if (m_bar)
            m_bar->setAttribute(Qt::WA_UpdatesDisabled, false);
    }
    QuietBar(const QuietBar&) = delete;
    QuietBar& operator=(const QuietBar&) = delete;

private:
    QPointer<QMenuBar> m_bar;
};

} // namespace

int TMenuItemList::indexOf(const TMenuItem* item) const
{
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items[i] == item)
            return i;
    }
    return -1;
}

int TMenuItemList::indexOfCaption(const QString& caption) const
{
    if (!m_captionsKnown) {
        m_captionIndex.clear();
        for (int i = 0; i < m_items.size(); ++i) {
            if (m_items[i] && !m_captionIndex.contains(m_items[i]->Caption()))
                m_captionIndex.insert(m_items[i]->Caption(), i);
        }
        m_captionsKnown = true;
    }
    return m_captionIndex.value(caption, -1);
}

void TMenuItemList::insert(int index, TMenuItem* item)
{
    if (!item)
        return;
    index = qBound(0, index, count());
    const QuietBar quiet(m_self);
    if (QWidget* shown = shownIn(true)) {
        QAction* before = index < count() && m_items[index] ? m_items[index]->action() : nullptr;
        shown->insertAction(before, item->action());
    }
    if (m_captionsKnown && index == count() && !m_captionIndex.contains(item->Caption()))
        m_captionIndex.insert(item->Caption(), index);
    else if (index != count())
        m_captionsKnown = false;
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
    m_captionsKnown = false;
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

TMenuItem::TMenuItem(QObject* owner)
    : QObject(owner), TMenuItemList(this), m_action(new QAction(this))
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
    if (m_containerList)
        m_containerList->captionsChanged();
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

TMainMenu::TMainMenu(QObject* owner)
    : QObject(owner), TMenuItemList(this) {}

TMainMenu::~TMainMenu() = default;

void TMainMenu::attach(QMenuBar* bar)
{
    if (m_bar)
        m_bar->removeEventFilter(this);
    m_bar = bar;
    m_barPainted = false;
    if (bar)
        bar->installEventFilter(this);
    for (const QPointer<TMenuItem>& item : items()) {
        if (item && bar)
            bar->addAction(item->action());
    }
}

bool TMainMenu::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_bar && event->type() == QEvent::Paint)
        m_barPainted = true;
    return QObject::eventFilter(watched, event);
}
