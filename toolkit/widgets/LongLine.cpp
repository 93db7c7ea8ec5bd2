/*
 * Takes over painting, keys and mouse of a QLineEdit while its text is longer than Bound, so that
 * Qt never has to lay out the long line. An event filter spots an insertion before Qt performs it
 * and switches the field to NoEcho, where Qt's displayed text is empty but text() still holds
 * everything. From then on paint draws just the stretch around the cursor, and leaves m_first and
 * m_textLeft behind for the mouse code to turn a pixel into a position. The field itself keeps the
 * text, cursor and selection.
 */
#include "widgets/LongLine.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

TLongLine::TLongLine(QLineEdit* edit)
    : QObject(edit), m_edit(edit)
{
    edit->installEventFilter(this);
    // Typing adds a character or an input method's few at a time: one layout at the bound is
    // cheap, so the display follows the text afterwards.
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { follow(text.size()); });
}

// Switches the long display on, never off, and has to be called before the text goes in:
// textChanged arrives when Qt has already laid the text out.
void TLongLine::expect(qsizetype length)
{
    if (length > Bound)
        follow(length);
}

// Acts only when the length crosses Bound; exactly Bound characters still count as short.
// Scrolling restarts at 0 and the next paint moves it to the cursor.
void TLongLine::follow(qsizetype length)
{
    const bool active = length > Bound;
    if (active == m_active)
        return;
    m_active = active;
    m_first = 0;
    m_edit->setEchoMode(active ? QLineEdit::NoEcho : QLineEdit::Normal);
}

// The number of characters the event is about to insert, or -1 when it is not one of the
// insertions watched for.
qsizetype TLongLine::incoming(QEvent* event) const
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        return key == QKeySequence::Paste ? QGuiApplication::clipboard()->text().size() : -1;
    }
    case QEvent::MouseButtonRelease:
        // The X11 selection, pasted by the middle button.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton)
            return QGuiApplication::clipboard()->text(QClipboard::Selection).size();
        return -1;
    case QEvent::Drop: {
        const QMimeData* data = static_cast<QDropEvent*>(event)->mimeData();
        return data ? data->text().size() : -1;
    }
    default:
        return -1;
    }
}

bool TLongLine::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_edit)
        return false;
    if (event->type() == QEvent::ContextMenu)
        return contextMenu(static_cast<QContextMenuEvent*>(event));
    const qsizetype added = incoming(event);
    // The sum ignores a selection that the insertion replaces, so it can be too high. With 10
    // characters, all selected, pasting Bound characters predicts Bound + 10 and switches the
    // display; the field then holds Bound, and the follow below switches it back.
    if (added >= 0 && !m_active && m_edit->text().size() + added > Bound) {
        // Shown by this helper before Qt inserts the text, so Qt never lays out the long line;
        // afterwards the display follows what the field then holds.
        expect(m_edit->text().size() + added);
        // Called directly, the event does not pass through this filter again; returning true
        // afterwards keeps Qt from delivering it a second time.
        static_cast<QObject*>(m_edit)->event(event);
        follow(m_edit->text().size());
        return true;
    }
    if (!m_active)
        return false;
    switch (event->type()) {
    case QEvent::Paint:
        paint();
        return true;
    case QEvent::KeyPress:
        return key(static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return mouse(static_cast<QMouseEvent*>(event));
    default:
        return false;
    }
}

bool TLongLine::contextMenu(QContextMenuEvent* event)
{
    // Qt's own menu, as QLineEdit shows it, with its Paste told to this helper first.
    QMenu* menu = m_edit->createStandardContextMenu();
    if (!menu)
        return false;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // A disconnect that succeeds is what identifies the Paste entry; the other entries keep their
    // connections.
    for (QAction* action : menu->actions()) {
        // Qt connects its entries by name.
        if (!disconnect(action, &QAction::triggered, m_edit, &QLineEdit::paste)
            && !disconnect(action, SIGNAL(triggered()), m_edit, SLOT(paste())))
            continue;
        // Lengths are taken when the entry is chosen, since the menu stays open after this method
        // returns and the text or clipboard may change meanwhile.
        connect(action, &QAction::triggered, m_edit, [this] {
            expect(m_edit->text().size() + QGuiApplication::clipboard()->text().size());
            m_edit->paste();
        });
    }
    menu->popup(event->globalPos());
    return true;
}

void TLongLine::paint()
{
    QPainter painter(m_edit);
    QStyleOptionFrame panel;
    panel.initFrom(m_edit);
    panel.rect = m_edit->rect();
    panel.lineWidth = m_edit->hasFrame() ? m_edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, m_edit) : 0;
    panel.midLineWidth = 0;
    panel.state |= QStyle::State_Sunken;
    if (m_edit->isReadOnly())
        panel.state |= QStyle::State_ReadOnly;
    m_edit->style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, m_edit);

    // The margins QLineEdit keeps inside its contents rectangle.
    const QRect area = m_edit->style()
                           ->subElementRect(QStyle::SE_LineEditContents, &panel, m_edit)
                           .marginsRemoved(m_edit->textMargins())
                           .adjusted(2, 1, -2, -1);
    painter.setClipRect(area);
    const QFontMetrics metrics(m_edit->font());
    const QString& text = m_edit->text();
    const int cursor = m_edit->cursorPosition();
    const int room = std::max(1, area.width() - 1);

    // Scroll as little as keeps the cursor in view; a character is at least a pixel wide, so
    // room characters always fill the field.
    m_first = std::clamp(m_first, 0, cursor);
    m_first = std::max(m_first, cursor - room);
    // At most room characters are measured here, however long the text. With room 200 and the
    // cursor at 50000, m_first is at least 49800. If the stretch is 230 pixels wide in 7 pixel
    // characters, the loop drops five and stops at 195.
    int width = metrics.horizontalAdvance(text.mid(m_first, cursor - m_first));
    while (m_first < cursor && width > room)
        width -= metrics.horizontalAdvance(text.at(m_first++));
    // Starting on the second half of a surrogate pair would draw a broken character.
    if (m_first > 0 && m_first < text.size() && text.at(m_first).isLowSurrogate())
        ++m_first;

    const QString shown = text.mid(m_first, room + 1);
    m_textLeft = area.left();
    const int baseline = area.top() + (area.height() - metrics.height() + 1) / 2 + metrics.ascent();
    const QPalette& palette = m_edit->palette();
    painter.setPen(palette.color(QPalette::Text));
    painter.drawText(m_textLeft, baseline, shown);

    if (m_edit->hasSelectedText()) {
        // Selection ends become offsets into the shown part. With m_first 120 and 201 characters
        // shown, a selection from 100 to 5000 becomes 0 to 201; one wholly out of view becomes
        // empty and is skipped.
        const int start = std::clamp(m_edit->selectionStart() - m_first, 0, int(shown.size()));
        const int end = std::clamp(m_edit->selectionEnd() - m_first, 0, int(shown.size()));
        if (end > start) {
            const int left = m_textLeft + metrics.horizontalAdvance(shown.left(start));
            const QString part = shown.mid(start, end - start);
            const QRect band(left, area.top(), metrics.horizontalAdvance(part), area.height());
            painter.fillRect(band, palette.color(QPalette::Highlight));
            painter.setPen(palette.color(QPalette::HighlightedText));
            painter.drawText(left, baseline, part);
        }
    }
    if (m_edit->hasFocus() && !m_edit->isReadOnly()) {
        // A steady cursor: blinking would repaint for nothing.
        const int x = m_textLeft + metrics.horizontalAdvance(shown.left(cursor - m_first));
        painter.fillRect(QRect(x, area.top(), 1, area.height()), palette.color(QPalette::Text));
    }
}

// The end of the selection that stays put while the other follows the cursor. For a selection from
// 3 to 8 with the cursor at 3 it is 8; without a selection it is the cursor itself.
int TLongLine::anchor() const
{
    if (!m_edit->hasSelectedText())
        return m_edit->cursorPosition();
    const int start = m_edit->selectionStart();
    return m_edit->cursorPosition() == start ? m_edit->selectionEnd() : start;
}

void TLongLine::moveTo(int position, bool extend)
{
    position = std::clamp(position, 0, int(m_edit->text().size()));
    if (extend) {
        const int from = anchor();
        // A negative length selects backwards and leaves the cursor at the left end: anchor 8 and
        // position 3 give a length of -5 and the cursor at 3.
        m_edit->setSelection(from, position - from);
    } else {
        m_edit->setCursorPosition(position);
    }
    m_edit->update();
}

// Steps are worked out from the text itself, as Qt's layout is empty in NoEcho mode. Returning
// false leaves the key to Qt, which is how ordinary typing still reaches the field.
bool TLongLine::key(QKeyEvent* event)
{
    const QString& text = m_edit->text();
    const int cursor = m_edit->cursorPosition();
    auto step = [&](int direction) {
        int to = cursor + direction;
        // Never stops inside a surrogate pair: with a pair at 4 and 5, a step right from 4 gives 6
        // and a step left from 6 gives 4. The result may be -1 or one past the end, which moveTo
        // clamps.
        if (to > 0 && to < text.size() && text.at(to).isLowSurrogate())
            to += direction;
        return to;
    };
    if (event == QKeySequence::MoveToPreviousChar || event == QKeySequence::MoveToNextChar) {
        const bool back = event == QKeySequence::MoveToPreviousChar;
        // With a selection the cursor goes to its edge, as Qt does.
        if (m_edit->hasSelectedText())
            moveTo(back ? m_edit->selectionStart() : m_edit->selectionEnd(), false);
        else
            moveTo(step(back ? -1 : 1), false);
        return true;
    }
    if (event == QKeySequence::SelectPreviousChar || event == QKeySequence::SelectNextChar) {
        moveTo(step(event == QKeySequence::SelectPreviousChar ? -1 : 1), true);
        return true;
    }
    if (event == QKeySequence::Delete) {
        if (m_edit->isReadOnly())
            return true;
        // Selecting the next character first makes del remove both halves of a surrogate pair.
        if (!m_edit->hasSelectedText() && cursor < text.size())
            m_edit->setSelection(cursor, step(1) - cursor);
        m_edit->del();
        return true;
    }
    if (event == QKeySequence::Copy || event == QKeySequence::Cut) {
        // Qt copies nothing from a field that does not show its text.
        if (m_edit->hasSelectedText())
            QGuiApplication::clipboard()->setText(m_edit->selectedText());
        if (event == QKeySequence::Cut && !m_edit->isReadOnly())
            m_edit->del();
        return true;
    }
    return false;
}

// Finds the gap between characters nearest to x, using the scroll position and left edge of the
// last paint. With text starting at pixel 5 and characters 8 wide, x 20 is past the middle of the
// second (17) but before that of the third (25), giving m_first + 2. The walk ends beyond the
// field's right edge, so the hidden rest costs nothing.
int TLongLine::positionAt(int x) const
{
    const QFontMetrics metrics(m_edit->font());
    const QString& text = m_edit->text();
    int position = m_first;
    int left = m_textLeft;
    while (position < text.size()) {
        const int advance = metrics.horizontalAdvance(text.at(position));
        if (x < left + advance / 2 || left > m_edit->width())
            break;
        left += advance;
        ++position;
    }
    return position;
}

bool TLongLine::mouse(QMouseEvent* event)
{
    const int x = int(event->position().x());
    if (event->type() == QEvent::MouseMove) {
        // A negative anchor means no press was handled here, so there is nothing to drag from.
        if (!(event->buttons() & Qt::LeftButton) || m_pressAnchor < 0)
            return false;
        m_edit->setSelection(m_pressAnchor, positionAt(x) - m_pressAnchor);
        m_edit->update();
        return true;
    }
    if (event->button() != Qt::LeftButton)
        return false;
    m_edit->setFocus(Qt::MouseFocusReason);
    const int position = positionAt(x);
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    // Read before moveTo changes the selection. Later moves select from this point, and with Shift
    // it is the far end of the existing selection, so a drag goes on extending that.
    m_pressAnchor = extend ? anchor() : position;
    moveTo(position, extend);
    return true;
}
