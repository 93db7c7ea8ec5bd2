#pragma once
// What the program asks of the outside world, behind replaceable functions: the cursor
// position, the screen size, application-modal message boxes, the file dialog that picks a
// file to save and the print dialog. Tests answer through these seams instead of a real
// pointer, screen or blocking dialog.

#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>
#include <functional>

class QPrinter;
class QWidget;

namespace Seams {

enum class MessageIcon { None,
                         Information,
                         Warning,
                         Error,
                         Question };
enum class MessageButton { None,
                           Ok,
                           Cancel,
                           Retry,
                           Yes,
                           No };

struct MessageBoxRequest {
    QString caption;
    QString text;
    MessageIcon icon = MessageIcon::None;
    QList<MessageButton> buttons;
    MessageButton defaultButton = MessageButton::None;
    bool topMost = false; // above every window and brought to the foreground
    // The window that asks: the box stays above it and the program's always-on-top windows.
    // Empty: the program's active window, if it has one.
    QWidget* owner = nullptr;
};

using CursorProvider = std::function<QPoint()>;
using ScreenProvider = std::function<QSize()>;
using MessageBoxProvider = std::function<MessageButton(const MessageBoxRequest&)>;
// The chosen file, or empty when the dialog was cancelled.
using SaveFileProvider = std::function<QString(QWidget* parent, const QString& caption, const QString& suggested,
                                               const QString& filter)>;
// Sets the printer up and answers true to print, false when cancelled.
using PrintDialogProvider = std::function<bool(QPrinter& printer, QWidget* parent)>;

QPoint cursorPos();
QSize screenSize();
// Shows the box modally and returns the button that closed it; MessageButton::None when the
// box was closed without a button (its close box or Escape without a cancel button).
MessageButton messageBox(const MessageBoxRequest& request);
QString saveFileName(QWidget* parent, const QString& caption, const QString& suggested, const QString& filter);
bool printDialog(QPrinter& printer, QWidget* parent);

// Each setter returns the previous provider; an empty provider restores the real one.
CursorProvider setCursorProvider(CursorProvider provider);
ScreenProvider setScreenProvider(ScreenProvider provider);
MessageBoxProvider setMessageBoxProvider(MessageBoxProvider provider);
SaveFileProvider setSaveFileProvider(SaveFileProvider provider);
PrintDialogProvider setPrintDialogProvider(PrintDialogProvider provider);

} // namespace Seams
