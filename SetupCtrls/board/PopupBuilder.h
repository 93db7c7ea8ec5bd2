#pragma once
// What a highlight group's popup holds: the group's radio panel moved in on top, its text in a
// read-only memo, Previous, Next and Done, and an empty status bar; sized and placed once.

#include <QPoint>
#include <functional>

class TBoardHighlight;
class TPopupForm;
class TRadioPanel;

namespace PopupBuilder {

struct Contents {
    TRadioPanel* panel = nullptr;
    // The circle stands on a board image, which the page placed at designed.
    bool onBoardImage = false;
    QPoint designed;
    std::function<void()> previous;
    std::function<void()> next;
    std::function<void()> done;
};

// Fills the new popup of circle, shows it and focuses the panel's first field, or Done.
void build(TPopupForm* popup, TBoardHighlight* circle, const Contents& contents);
// Shows the popup in front, active, as the Start button, the menu and the mouse expect.
void show(TPopupForm* popup);

} // namespace PopupBuilder
