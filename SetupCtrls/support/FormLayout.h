#pragma once
// Layout helpers shared by the supporter's windows.

#include <QFont>
#include <QString>

class TButton;
class TForm;
class TMemo;
class QWidget;

namespace FormLayout {

// Gives widget a font of the given point size at 96 dpi, rounded to whole pixels as Windows
// does, drawn in the family's stand-in (FontSubstitutes::givenFont reads the family back).
void setPointFont(QWidget* widget, const QString& family, int points, bool bold);

// Fits the client area to the union of its child controls and moves them so that the union
// starts at the client area's top-left corner. A top-aligned label
// counts with its height only.
void fitToChildren(TForm* form);

// The read-only memo above a "Close" button (cancel button, first in the focus chain) of the
// supporter's list windows, in their first places: the memo at 8, 8 of 305 x 89, the button of
// 73 x 25 at top 105 centred on the new window's outer width.
struct MemoWithClose {
    TMemo* memo;
    TButton* close;
};
MemoWithClose addMemoWithClose(TForm* form, const QString& memoName);

// Fits the window to a memo and its Close button, centres the button again when asked, and
// anchors them: the memo to all edges, the button to the bottom only.
void fitMemoWithClose(TForm* form, const MemoWithClose& controls, bool centreClose);

} // namespace FormLayout
