#pragma once
// The circles' entries in the main menu: one per highlight group, under a top-level menu per
// highlight type ("&Settings", "&Calibration", "&Options", in that order before "&Help").
// Entries and type menus belong to the page; an entry refers to the circle that added it and
// does nothing once that circle is gone.

#include "SetupTypes.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <utility>

class QObject;
class TBoardHighlight;

namespace BoardMenus {

// "&Settings", "&Calibration" or "&Options"; empty for any other value.
QString TypeCaption(THighlightType type);
// Prefix of a new type menu's name ("Settings" makes Settings1).
QString TypeNamePrefix(THighlightType type);
// A new type menu goes before the first top-level item with one of these captions.
QStringList TypeInsertBefore(THighlightType type);

} // namespace BoardMenus

// Adds the circle's group entry at its first paint, creating the type menu when it is missing.
void AddMenuEntry(TBoardHighlight* circle);
// Sets or clears the check mark of the circle's entry.
void CheckMenuEntry(TBoardHighlight* circle, bool checked);
// An entry with the check mark closes its popup; anything else opens it pinned.
void MenuEntryClick(TBoardHighlight* circle, QObject* sender);
// Where the circle's entry stands: its type menu's index in the menu bar and its own index
// in that menu; -1 for both without an entry.
struct MenuPlace {
    int typeMenu = -1;
    int entry = -1;
};
MenuPlace MenuPlaceOf(const TBoardHighlight* circle);
class TMainMenu;
// The places of all entries of one menu, found in one walk of it, for asking about many
// circles: the same answers as MenuPlaceOf while the menu does not change.
class MenuPlaces {
public:
    explicit MenuPlaces(const TMainMenu* menu);
    MenuPlace of(const TBoardHighlight* circle) const;

private:
    const TMainMenu* m_menu;
    QHash<std::pair<QString, QString>, MenuPlace> m_places;
};
// The circle's entry; none without one.
class TMenuItem;
TMenuItem* MenuEntryOf(const TBoardHighlight* circle);
// Walk the entries of the circle's type menu, wrapping around at both ends.
void PreviousClick(TBoardHighlight* circle);
void NextClick(TBoardHighlight* circle);
