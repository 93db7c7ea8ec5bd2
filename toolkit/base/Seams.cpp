/*
 * Routes each question to the outside world through a replaceable function. Every public call
 * looks first at the provider held for its seam and turns to Qt only when that is empty. The
 * setters swap providers through install(), and the holders are static, so a replacement stays in
 * force for the whole process until another is set.
 */
#include "base/Seams.h"

#include <QApplication>
#include <QCursor>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <utility>

namespace Seams {
namespace {

// The provider a test put in for one seam, empty while the real service answers. Each seam's
// provider has a type of its own, so the type picks the holder.
template <typename Provider>
Provider& held()
{
    // One instance for each provider type: a new seam with the same std::function signature as an
    // existing one would share its holder.
    static Provider instance;
    return instance;
}

template <typename Provider>
Provider install(Provider replacement)
{
    // Hands back the former provider, so a test can restore it by passing it to the setter again.
    return std::exchange(held<Provider>(), std::move(replacement));
}

QMessageBox::StandardButton standardButton(MessageButton button)
{
    switch (button) {
    case MessageButton::Ok: return QMessageBox::Ok;
    case MessageButton::Cancel: return QMessageBox::Cancel;
    case MessageButton::Retry: return QMessageBox::Retry;
    case MessageButton::Yes: return QMessageBox::Yes;
    case MessageButton::No: return QMessageBox::No;
    case MessageButton::None: break;
    }
    return QMessageBox::NoButton;
}

QMessageBox::Icon standardIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

// The asking window, else the program's active window: a box of its own may be stacked below
// the program's always-on-top windows. While another program is active a box stands alone,
// so that closing it gives no window of ours an activation it did not have.
QWidget* boxOwner(QWidget* asked)
{
    if (asked)
        return asked->window();
    return QApplication::activeWindow();
}

MessageButton realMessageBox(const MessageBoxRequest& request)
{
    QMessageBox box(standardIcon(request.icon), request.caption, request.text, QMessageBox::NoButton,
                    boxOwner(request.owner));
    // Set explicitly because the topMost path calls show() before exec(), and show() alone would
    // not make the box modal.
    box.setWindowModality(Qt::ApplicationModal);
    // Changing a window flag hides a visible widget, so this comes before show().
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    for (MessageButton button : request.buttons)
        box.addButton(standardButton(button));
    // The default and escape buttons are looked up among those already in the box, so both calls
    // must follow the loop that adds them.
    if (request.defaultButton != MessageButton::None)
        box.setDefaultButton(standardButton(request.defaultButton));
    if (request.buttons.contains(MessageButton::Cancel))
        box.setEscapeButton(standardButton(MessageButton::Cancel));
    // exec() blocks until the box closes, so raising and activating have to come first, on a box
    // already shown.
    if (request.topMost) {
        box.show();
        box.raise();
        box.activateWindow();
    }
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    if (!clicked)
        return MessageButton::None;
    // Maps the clicked button back by comparing pointers: for a request of Yes and No, a click on
    // No fails the first comparison and returns MessageButton::No.
    for (MessageButton button : request.buttons) {
        if (box.button(standardButton(button)) == clicked)
            return button;
    }
    // Reached when the request lists no buttons: Qt then adds an OK button of its own, which
    // matches nothing here.
    return MessageButton::None;
}

} // namespace

QPoint cursorPos()
{
    return held<CursorProvider>() ? held<CursorProvider>()() : QCursor::pos();
}

QSize screenSize()
{
    if (held<ScreenProvider>())
        return held<ScreenProvider>()();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        return screen->size();
    // A default QSize is -1 × -1, not 0 × 0; callers can test it with isValid().
    return {};
}

MessageButton messageBox(const MessageBoxRequest& request)
{
    // A provider gets the request as it stands; the fallback to the active window belongs to
    // realMessageBox() alone.
    return held<MessageBoxProvider>() ? held<MessageBoxProvider>()(request) : realMessageBox(request);
}

CursorProvider setCursorProvider(CursorProvider provider)
{
    return install(std::move(provider));
}

ScreenProvider setScreenProvider(ScreenProvider provider)
{
    return install(std::move(provider));
}

MessageBoxProvider setMessageBoxProvider(MessageBoxProvider provider)
{
    return install(std::move(provider));
}

QString saveFileName(QWidget* parent, const QString& caption, const QString& suggested, const QString& filter)
{
    if (held<SaveFileProvider>())
        return held<SaveFileProvider>()(parent, caption, suggested, filter);
    return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
}

bool printDialog(QPrinter& printer, QWidget* parent)
{
    if (held<PrintDialogProvider>())
        return held<PrintDialogProvider>()(printer, parent);
    QPrintDialog dialog(&printer, parent);
    // The dialog works on the caller's printer, so the accepted settings are in it on return.
    return dialog.exec() == QDialog::Accepted;
}

SaveFileProvider setSaveFileProvider(SaveFileProvider provider)
{
    return install(std::move(provider));
}

PrintDialogProvider setPrintDialogProvider(PrintDialogProvider provider)
{
    return install(std::move(provider));
}

} // namespace Seams
