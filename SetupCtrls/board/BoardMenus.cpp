/*
 * Links circles to main menu items purely by caption: no pointer or index is kept, so each lookup
 * searches the menu bar again from the circle's current type and title. A circle whose title
 * changes after add therefore no longer finds its old entry. find is the shared search, which
 * placeOf turns into indexes and entryOf into the item. add builds what is missing, taking
 * captions, name prefixes and position from the three type tables.
 */
#include "BoardMenus.h"

#include "BoardHighlight.h"
#include "Titles.h"
#include "base/NameIndex.h"
#include "widgets/Menu.h"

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

// Each list holds the types that must stand to the right, which keeps the order whichever type is
// added first. These strings must match TypeCaption exactly, ampersand included.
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
    // Callers check the menu for null first. With no such caption the index is negative, and add
    // relies on item giving null for it.
    TMainMenu* menu = circle->Menu();
    return menu->item(menu->indexOfCaption(BoardMenus::TypeCaption(circle->HighlightType())));
}

void appendEntry(TBoardHighlight* circle, TMenuItem* typeMenu, const std::function<void(QObject*)>& onClick)
{
    QObject* owner = ownerOf(circle->Menu());
    auto* entry = new TMenuItem(owner);
    entry->setCaption(circle->Title());
    entry->setObjectName(freeName(owner, circle->TitleIdent()));
    entry->OnClick = onClick;
    typeMenu->add(entry);
}

} // namespace

namespace BoardMenus {

// A type menu without the title does not end the search, since a later one with the same caption
// may hold it.
EntryPlace find(const TBoardHighlight* circle)
{
    TMainMenu* menu = circle->Menu();
    if (!menu)
        return {};
    const QString caption = BoardMenus::TypeCaption(circle->HighlightType());
    for (int i = 0; i < menu->count(); ++i) {
        TMenuItem* typeMenu = menu->item(i);
        if (!typeMenu || typeMenu->Caption() != caption)
            continue;
        if (const int j = typeMenu->indexOfCaption(circle->Title()); j >= 0)
            return {typeMenu, j};
    }
    return {};
}

void add(TBoardHighlight* circle, const std::function<void(QObject*)>& onClick)
{
    TMainMenu* menu = circle->Menu();
    if (!menu)
        return;
    if (TMenuItem* typeMenu = typeMenuOf(circle)) {
        if (typeMenu->indexOfCaption(circle->Title()) >= 0)
            return;
        // An untitled circle gets no entry, though its type menu is still created further down.
        if (!circle->Title().isEmpty())
            appendEntry(circle, typeMenu, onClick);
        return;
    }
    const THighlightType type = circle->HighlightType();
    QObject* owner = ownerOf(menu);
    auto* typeMenu = new TMenuItem(owner);
    typeMenu->setCaption(BoardMenus::TypeCaption(type));
    typeMenu->setObjectName(freeName(owner, BoardMenus::TypeNamePrefix(type)));
    const QStringList before = BoardMenus::TypeInsertBefore(type);
    // Without a match the menu goes last. With &File, &Options, &Help in the bar, a new &Settings
    // stops at &Options and gets index 1.
    int at = menu->count();
    for (int i = 0; i < menu->count(); ++i) {
        if (menu->item(i) && before.contains(menu->item(i)->Caption())) {
            at = i;
            break;
        }
    }
    menu->insert(at, typeMenu);
    if (!circle->Title().isEmpty())
        appendEntry(circle, typeMenu, onClick);
}

MenuPlace placeOf(const TBoardHighlight* circle)
{
    const EntryPlace place = find(circle);
    if (!place.typeMenu)
        return {};
    return {circle->Menu()->indexOf(place.typeMenu), place.index};
}

TMenuItem* entryOf(const TBoardHighlight* circle)
{
    const EntryPlace place = find(circle);
    // The index is valid only in the menu found with it, so both come from one search.
    return place.typeMenu ? place.typeMenu->item(place.index) : nullptr;
}

} // namespace BoardMenus
