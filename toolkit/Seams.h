#pragma once
// What the program asks of the outside world, behind replaceable functions: the cursor
// position, the screen size and application-modal message boxes. Tests answer through these
// seams instead of a real pointer, screen or blocking dialog.

#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>
#include <functional>

namespace Seams {

enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageButton { None, Ok, Cancel, Retry, Yes, No };

struct MessageBoxRequest {
    QString caption;
    QString text;
    MessageIcon icon = MessageIcon::None;
    QList<MessageButton> buttons;
    MessageButton defaultButton = MessageButton::None;
    bool topMost = false; // above every window and brought to the foreground
};

using CursorProvider = std::function<QPoint()>;
using ScreenProvider = std::function<QSize()>;
using MessageBoxProvider = std::function<MessageButton(const MessageBoxRequest&)>;

QPoint cursorPos();
QSize screenSize();
// Shows the box modally and returns the button that closed it; MessageButton::None when the
// box was closed without a button (its close box or Escape without a cancel button).
MessageButton messageBox(const MessageBoxRequest& request);

// Each setter returns the previous provider; an empty provider restores the real one.
CursorProvider setCursorProvider(CursorProvider provider);
ScreenProvider setScreenProvider(ScreenProvider provider);
MessageBoxProvider setMessageBoxProvider(MessageBoxProvider provider);

} // namespace Seams
