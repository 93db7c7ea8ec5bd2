#pragma once
// Each window remembers its active control: the control inside it that has, or last had, the
// keyboard focus. A panel's OnEnter fires when a window's active control moves into the panel
// from outside it, OnExit when it moves out. Switching between windows changes no window's
// active control, so it is neither an enter nor an exit.

class QWidget;

// A control told when its window's active control moves into it from outside, or out of it:
// a panel's OnEnter and OnExit.
class TFocusArea {
public:
    virtual void activeEntered() = 0;
    virtual void activeLeft() = 0;

protected:
    ~TFocusArea() = default;
};

namespace ActiveControl {

// Connects to the application's focus changes; safe to call more than once.
void install();

// The form's focus-control operation: makes control the active control of its window (firing
// the enter and exit events this causes) and gives it the keyboard focus.
void focusControl(QWidget* control);

QWidget* of(const QWidget* window);

} // namespace ActiveControl
