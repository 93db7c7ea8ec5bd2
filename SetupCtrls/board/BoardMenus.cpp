#include "BoardMenus.h"

#include "BoardAccessibility.h"
#include "BoardHighlight.h"
#include "widgets/Control.h"
#include "widgets/Menu.h"
#include "base/NameIndex.h"
#include "PopupForm.h"
#include "Titles.h"

#include <QPointer>

namespace BoardMenus {

QString TypeCaption(THighlightType type)
{
    switch (type) {
    case htOptions: return QStringLiteral("&Options");
    case htSettings: return QStringLiteral("&Settings");
    case htCalibration: return QStringLiteral("&Calibration");
    }
    return {};
}

QString TypeNamePrefix(THighlightType type)
{
    switch (type) {
    case htOptions: return QStringLiteral("Options");
    case htSettings: return QStringLiteral("Settings");
    case htCalibration: return QStringLiteral("Calibration");
    }
    return {};
}

QStringList TypeInsertBefore(THighlightType type)
{
    switch (type) {
    case htSettings: return {QStringLiteral("&Calibration"), QStringLiteral("&Options"), QStringLiteral("&Help")};
    case htCalibration: return {QStringLiteral("&Options"), QStringLiteral("&Help")};
    case htOptions: return {QStringLiteral("&Help")};
    }
    return {};
}

} // namespace BoardMenus

namespace {

QObject* ownerOf(TMainMenu* menu)
{
    return menu->parent() ? menu->parent() : menu;
}

QString freeName(QObject* owner, const QString& prefix)
{
    const NameIndex* names = NameIndex::of(owner);
    return Titles::FreeName(prefix, [names](const QString& name) { return names->contains(name); });
}

// The first top-level item whose caption is the circle's type caption.
TMenuItem* typeMenuOf(const TBoardHighlight* circle)
{
    TMainMenu* menu = circle->Menu();
    const QString caption = BoardMenus::TypeCaption(circle->HighlightType());
    for (int i = 0; i < menu->count(); ++i) {
        TMenuItem* item = menu->item(i);
        if (item && item->Caption() == caption)
            return item;
    }
    return nullptr;
}

int entryIndex(const TMenuItem* typeMenu, const QString& title)
{
    for (int j = 0; j < typeMenu->count(); ++j) {
        if (typeMenu->item(j) && typeMenu->item(j)->Caption() == title)
            return j;
    }
    return -1;
}

void appendEntry(TBoardHighlight* circle, TMenuItem* typeMenu)
{
    QObject* owner = ownerOf(circle->Menu());
    auto* entry = new TMenuItem(owner);
    entry->setCaption(circle->Title());
    entry->setObjectName(freeName(owner, circle->TitleIdent()));
    entry->OnClick = [circle = QPointer<TBoardHighlight>(circle)](QObject* sender) {
        if (circle)
            MenuEntryClick(circle, sender);
    };
    typeMenu->add(entry);
}

// The circle's entry: the first entry captioned with its title in a top-level item captioned
// with its type, walking the menu bar in order.
struct EntryPlace {
    TMenuItem* typeMenu = nullptr;
    int index = -1;
};

EntryPlace findEntry(const TBoardHighlight* circle)
{
    TMainMenu* menu = circle->Menu();
    if (!menu)
        return {};
    const QString caption = BoardMenus::TypeCaption(circle->HighlightType());
    for (int i = 0; i < menu->count(); ++i) {
        TMenuItem* typeMenu = menu->item(i);
        if (!typeMenu || typeMenu->Caption() != caption)
            continue;
        if (const int j = entryIndex(typeMenu, circle->Title()); j >= 0)
            return {typeMenu, j};
    }
    return {};
}

void walkEntries(TBoardHighlight* circle, bool next)
{
    const EntryPlace place = findEntry(circle);
    if (!place.typeMenu)
        return;
    const int n = place.typeMenu->count();
    const int j = place.index;
    const int target = next ? (j == n - 1 ? 0 : j + 1) : (j == 0 ? n - 1 : j - 1);
    // Held before the closing runs any handler that might change the menu.
    const QPointer<TMenuItem> entry = place.typeMenu->item(target);
    if (TPopupForm* popup = circle->Popup())
        popup->Close();
    if (entry)
        fire(entry->OnClick, circle);
}

} // namespace

void AddMenuEntry(TBoardHighlight* circle)
{
    TMainMenu* menu = circle->Menu();
    if (!menu)
        return;
    if (TMenuItem* typeMenu = typeMenuOf(circle)) {
        if (entryIndex(typeMenu, circle->Title()) >= 0)
            return;
        if (!circle->Title().isEmpty())
            appendEntry(circle, typeMenu);
        return;
    }
    const THighlightType type = circle->HighlightType();
    QObject* owner = ownerOf(menu);
    auto* typeMenu = new TMenuItem(owner);
    typeMenu->setCaption(BoardMenus::TypeCaption(type));
    typeMenu->setObjectName(freeName(owner, BoardMenus::TypeNamePrefix(type)));
    const QStringList before = BoardMenus::TypeInsertBefore(type);
    int at = menu->count();
    for (int i = 0; i < menu->count(); ++i) {
        if (menu->item(i) && before.contains(menu->item(i)->Caption())) {
            at = i;
            break;
        }
    }
    menu->insert(at, typeMenu);
    if (!circle->Title().isEmpty())
        appendEntry(circle, typeMenu);
}

void CheckMenuEntry(TBoardHighlight* circle, bool checked)
{
    // Pinning and closing come through here, with a menu or without.
    BoardAccessibility::popupStateChanged(circle);
    const EntryPlace place = findEntry(circle);
    if (place.typeMenu)
        place.typeMenu->item(place.index)->setChecked(checked);
}

void MenuEntryClick(TBoardHighlight* circle, QObject* sender)
{
    if (Control::isExactly<TMenuItem>(sender) && static_cast<TMenuItem*>(sender)->Checked()) {
        if (TPopupForm* popup = circle->Popup()) {
            popup->Close();
            return;
        }
        if (circle->onBoardImage()) {
            for (const QPointer<TBoardHighlight>& member : circle->group()) {
                if (member && member->Popup())
                    MenuEntryClick(member, sender);
            }
        }
        return;
    }
    const QPointer<TBoardHighlight> guard(circle);
    circle->MouseEnter(0);
    if (guard)
        PinPopup(circle);
    if (guard)
        circle->MouseLeave(0);
}

MenuPlace MenuPlaceOf(const TBoardHighlight* circle)
{
    const EntryPlace place = findEntry(circle);
    if (!place.typeMenu)
        return {};
    return {circle->Menu()->indexOf(place.typeMenu), place.index};
}

MenuPlaces::MenuPlaces(const TMainMenu* menu) : m_menu(menu)
{
    if (!menu)
        return;
    // The first entry of a title in the first type menu that has one, as findEntry walks.
    for (int i = 0; i < menu->count(); ++i) {
        const TMenuItem* typeMenu = menu->item(i);
        if (!typeMenu)
            continue;
        const QString caption = typeMenu->Caption();
        for (int j = 0; j < typeMenu->count(); ++j) {
            const TMenuItem* entry = typeMenu->item(j);
            if (!entry)
                continue;
            const std::pair<QString, QString> key{caption, entry->Caption()};
            if (!m_places.contains(key))
                m_places.insert(key, {i, j});
        }
    }
}

MenuPlace MenuPlaces::of(const TBoardHighlight* circle) const
{
    if (!m_menu || circle->Menu() != m_menu)
        return MenuPlaceOf(circle);
    return m_places.value({BoardMenus::TypeCaption(circle->HighlightType()), circle->Title()});
}

TMenuItem* MenuEntryOf(const TBoardHighlight* circle)
{
    const EntryPlace place = findEntry(circle);
    return place.typeMenu ? place.typeMenu->item(place.index) : nullptr;
}

void PreviousClick(TBoardHighlight* circle)
{
    walkEntries(circle, false);
}

void NextClick(TBoardHighlight* circle)
{
    walkEntries(circle, true);
}
