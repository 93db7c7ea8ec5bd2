#pragma once
// The circles' entries in the main menu: one per highlight group, under a top-level menu per
// highlight type ("&Settings", "&Calibration", "&Options", in that order before "&Help").
// Entries and type menus belong to the page; an entry refers to the circle that added it and
// does nothing once that circle is gone.

#include "SetupTypes.h"

#include <QString>
#include <QStringList>

#include <functional>

class QObject;
class TBoardHighlight;
class TMainMenu;
class TMenuItem;

namespace BoardMenus {

// "&Settings", "&Calibration" or "&Options"; empty for any other value.
QString TypeCaption(THighlightType type);
// Prefix of a new type menu's name ("Settings" makes Settings1).
QString TypeNamePrefix(THighlightType type);
// A new type menu goes before the first top-level item with one of these captions.
QStringList TypeInsertBefore(THighlightType type);

} // namespace BoardMenus

// Where the circle's entry stands: its type menu's index in the menu bar and its own index
// in that menu; -1 for both without an entry.
struct MenuPlace {
    int typeMenu = -1;
    int entry = -1;
};

namespace BoardMenus {

// The circle's entry: the first entry captioned with its title in a top-level item captioned
// with its type, walking the menu bar in order.
struct EntryPlace {
    TMenuItem* typeMenu = nullptr;
    int index = -1;
};
EntryPlace find(const TBoardHighlight* circle);
TMenuItem* entryOf(const TBoardHighlight* circle);
MenuPlace placeOf(const TBoardHighlight* circle);
// Adds the circle's group entry, clicked through onClick, creating the type menu when it is
// missing; nothing when the group has one already.
void add(TBoardHighlight* circle, const std::function<void(QObject*)>& onClick);

} // namespace BoardMenus
