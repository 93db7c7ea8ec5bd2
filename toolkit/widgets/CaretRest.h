#pragma once
// A text caret blinks while the user works and rests, shown steadily, once the keyboard and the
// mouse have been left alone for a few seconds: a blinking caret wakes the program twice a
// second for as long as it is left open.

namespace CaretRest {

// How long the caret keeps blinking after the last key press or mouse button.
constexpr int BlinkMs = 5000;

// Watches the application's input; safe to call more than once.
void install();

} // namespace CaretRest
