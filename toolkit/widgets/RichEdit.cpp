/*
 * Shows RTF in a read-only QTextEdit and swallows plain Enter twice, first as a shortcut override
 * and then as a key press.
 */
#include "widgets/RichEdit.h"

#include "rtf/RtfReader.h"

#include <QKeyEvent>
#include <QTextCursor>

namespace {

// The keypad's Enter carries KeypadModifier, so that is masked out; Ctrl+Enter and Shift+Enter do
// not count.
bool isEnter(const QKeyEvent* event)
{
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

TRichEdit::TRichEdit(QWidget* parent)
    : QTextEdit(parent)
{
    setReadOnly(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void TRichEdit::loadRtf(const QByteArray& rtf)
{
    if (!readRtf(rtf, *document()))
        clear();
    moveCursor(QTextCursor::Start);
}

bool TRichEdit::event(QEvent* event)
{
    // Claiming Enter before shortcuts see it keeps a window-wide Enter shortcut away too.
    if (event->type() == QEvent::ShortcutOverride && isEnter(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QTextEdit::event(event);
}

void TRichEdit::keyPressEvent(QKeyEvent* event)
{
    if (isEnter(event)) {
        // Accepting without calling QTextEdit keeps the key from going on to the parent widget.
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}
