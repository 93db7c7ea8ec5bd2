/*
 * Gives Qt's standard widgets the properties and events that the pages use. User actions arrive
 * through Qt signals or overridden event handlers, and the control's own state is updated before
 * its event is raised through guarded(), so a handler reads current values. In an edit field with
 * OnKeyPress set, typed text passes that handler before it is inserted. Labels work out their
 * geometry in fit(), and the combo box keeps its own item index and, until it has an editor, its
 * own text.
 */
#include "widgets/StdCtrls.h"

#include "base/DesignMode.h"
#include "runtime/Application.h"
#include "widgets/Control.h"
#include "widgets/LongLine.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>
#include <limits>

TLabel::TLabel(QWidget* parent)
    : QLabel(parent)
{
    setAlignment(taLeftJustify);
    setFontColor(clWindowText);
}

void TLabel::setCaption(const QString& caption)
{
    setText(caption);
    // A designer reading a form keeps the sizes the page gives; edits there fit as here.
    if (!(DesignMode::of(this) && Control::isLoading(this)))
        fit();
}

// Always aligns to the top, where QLabel alone would centre vertically. The geometry stays as it
// is; the next fit() uses the new alignment.
void TLabel::setAlignment(TAlignment alignment)
{
    m_alignment = alignment;
    const Qt::Alignment horizontal = alignment == taRightJustify ? Qt::AlignRight
        : alignment == taCenter                                  ? Qt::AlignHCenter
                                                                 : Qt::AlignLeft;
    QLabel::setAlignment(horizontal | Qt::AlignTop);
}

void TLabel::setAutoSize(bool autoSize)
{
    m_autoSize = autoSize;
    fit();
}

void TLabel::setAlign(TAlign align)
{
    if (align == m_align)
        return;
    // The filter is taken off first whatever the old value was, so the parent is watched only
    // while the label is alTop.
    if (parentWidget())
        parentWidget()->removeEventFilter(this);
    m_align = align;
    if (align == alTop && parentWidget())
        parentWidget()->installEventFilter(this);
    fit();
}

void TLabel::setFontColor(TColor color)
{
    m_fontColor = color;
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, toQColor(color));
    setPalette(palette);
}

void TLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange && !DesignMode::of(this))
        fit();
    // At this point parentWidget() is still the old parent, the last chance to stop watching it;
    // ParentChange below then starts on the new one.
    if (event->type() == QEvent::ParentAboutToChange && parentWidget())
        parentWidget()->removeEventFilter(this);
    if (event->type() == QEvent::ParentChange && m_align == alTop && parentWidget()) {
        parentWidget()->installEventFilter(this);
        fit();
    }
}

bool TLabel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        fit();
    return QLabel::eventFilter(watched, event);
}

// alTop takes precedence over AutoSize: the label spans the parent's width even when AutoSize is
// off. Without either, the geometry is left alone.
void TLabel::fit()
{
    const QFontMetrics metrics(font());
    const int textHeight = metrics.height();
    if (m_align == alTop && parentWidget()) {
        setGeometry(0, 0, parentWidget()->width(), textHeight);
        return;
    }
    if (!m_autoSize)
        return;
    // For a right-justified label at x 100 and 50 wide, a text 80 wide gives x = 100 + 50 - 80 =
    // 70, so the right edge stays at 150.
    const int newWidth = metrics.horizontalAdvance(text());
    // A right-justified label grows and shrinks to the left, keeping its right edge.
    if (m_alignment == taRightJustify)
        setGeometry(x() + width() - newWidth, y(), newWidth, textHeight);
    else
        resize(newWidth, textHeight);
}

TEdit::TEdit(QWidget* parent)
    : QLineEdit(parent)
{
    // No length limit: pasted text of any length comes in whole, and stays cheap to show.
    setMaxLength(std::numeric_limits<int>::max());
    m_longLine = new TLongLine(this);
    connect(this, &QLineEdit::textChanged, this, [this] { guarded([this] { fire(OnChange, this); }); });
}

void TEdit::setText(const QString& text)
{
    // Must come before QLineEdit gets the text, or Qt would already have laid out a long one.
    m_longLine->expect(text.size());
    QLineEdit::setText(text);
}

void TEdit::insert(const QString& text)
{
    // Counts the whole present text, selected or not, so the length announced is an upper bound.
    m_longLine->expect(this->text().size() + text.size());
    QLineEdit::insert(text);
}

namespace {

// Whether the key event carries text that an edit field inserts: Control alone (or with Shift)
// makes a shortcut, but AltGr and Alt still type, AltGr reaching some platforms as Control+Alt.
bool typesText(const QKeyEvent* event)
{
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    // A single control character, such as the one Tab or Escape carries, makes the whole event not
    // text. Surrogates are let in by name because half of a pair does not count as printable.
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.isPrint() || c.isSurrogate() || c.category() == QChar::Other_Format
            || c.category() == QChar::Other_PrivateUse;
    });
}

} // namespace

// Needs OnKeyPress to be set, which both event handlers check first. An empty result means the
// handler threw; a null character means it cancelled the key.
std::optional<QChar> TEdit::filterKey(QChar typed)
{
    QChar key = typed;
    try {
        OnKeyPress(this, key);
    } catch (const std::exception& error) {
        ErrorReport::showException(error);
        return std::nullopt;
    }
    return key;
}

// Asks the handler once per UTF-16 unit, so a character outside the basic plane is two calls. With
// a handler that zeroes digits, "a1b" becomes "ab". One failure drops the whole text.
std::optional<QString> TEdit::filterTyped(const QString& typed)
{
    QString kept;
    for (QChar c : typed) {
        const std::optional<QChar> key = filterKey(c);
        if (!key)
            return std::nullopt;
        // Backspace and Enter act only as their own keys.
        if (!key->isNull() && *key != QChar(8) && *key != QChar(13))
            kept += *key;
    }
    return kept;
}

void TEdit::keyPressEvent(QKeyEvent* event)
{
    if (!OnKeyPress) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Shift is ignored here, so Shift+Backspace still meets the handler as character 8, while
    // Ctrl+Backspace goes straight to Qt.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    const bool backspace = event->key() == Qt::Key_Backspace && modifiers == Qt::NoModifier;
    const bool enter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier;
    if (backspace || enter) {
        const QChar typed = backspace ? QChar(8) : QChar(13);
        const std::optional<QChar> key = filterKey(typed);
        // An unchanged key keeps Qt's own handling. A changed one acts as what it became: Enter
        // turned into 8 deletes, Backspace turned into "x" inserts "x". A cancelled or failed one
        // does nothing.
        if (key == typed)
            QLineEdit::keyPressEvent(event);
        else if (key == QChar(8))
            this->backspace();
        else if (key && !key->isNull() && *key != QChar(13))
            insert(QString(*key));
        event->accept();
        return;
    }
    // Every character that typing delivers meets the filter, whatever keys produced it.
    if (!typesText(event)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const std::optional<QString> kept = filterTyped(event->text());
    if (kept && *kept == event->text()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Nothing is inserted when all was cancelled, which also leaves a selection in place.
    if (kept && !kept->isEmpty())
        insert(*kept);
    event->accept();
}

void TEdit::inputMethodEvent(QInputMethodEvent* event)
{
    // Dead keys, compose sequences and input methods deliver their text here, not as keys.
    if (!OnKeyPress || event->commitString().isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    const std::optional<QString> kept = filterTyped(event->commitString());
    if (kept && *kept == event->commitString()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // Sent even when no text is left to commit, because the event also updates the text still
    // being composed and may replace a range.
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(kept.value_or(QString()), event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
    event->accept();
}

TComboBox::TComboBox(QWidget* parent)
    : QComboBox(parent)
{
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(8);
    connect(this, &QComboBox::activated, this, [this](int index) {
        // activated comes only from the user's choice, so setting the index from code raises no
        // OnChange.
        m_itemIndex = index;
        guarded([this] { fire(OnChange, this); });
    });
}

void TComboBox::makeEditor()
{
    if (isEditable())
        return;
    // Becoming editable makes Qt fill the field from its current item, so the kept text is put
    // back afterwards.
    const QString text = m_text;
    setEditable(true);
    // Removes the completer Qt adds to editable boxes, which would otherwise complete what the
    // user types.
    setCompleter(nullptr);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& edited) {
        m_itemIndex = findText(edited, Qt::MatchExactly);
        guarded([this] { fire(OnChange, this); });
    });
    setEditText(text);
}

bool TComboBox::event(QEvent* event)
{
    if (event->type() == QEvent::Show)
        makeEditor();
    return QComboBox::event(event);
}

QString TComboBox::Text() const
{
    return isEditable() ? currentText() : m_text;
}

QStringList TComboBox::Items() const
{
    QStringList items;
    for (int i = 0; i < count(); ++i)
        items.append(itemText(i));
    return items;
}

void TComboBox::setItems(const QStringList& items)
{
    const QString text = Text();
    clear();
    addItems(items);
    // Qt selects the first item added to an empty box, so that is undone. The text survives but is
    // not matched again: with "b" shown, setting the items "a" and "b" leaves ItemIndex at -1.
    setCurrentIndex(-1);
    m_itemIndex = -1;
    setEditorText(text);
}

void TComboBox::setItemIndex(int index)
{
    if (index < -1 || index >= count())
        index = -1;
    m_itemIndex = index;
    setCurrentIndex(index);
    // An editable box shows the item's text; one not yet editable keeps it for its editor.
    if (!isEditable())
        m_text = index < 0 ? QString() : itemText(index);
    else if (index < 0)
        setEditText(QString());
}

void TComboBox::setText(const QString& text)
{
    setEditorText(text);
    // Only m_itemIndex follows the text; QComboBox's own current index does not move, so the two
    // can differ.
    m_itemIndex = findText(text, Qt::MatchExactly);
}

void TComboBox::setEditorText(const QString& text)
{
    if (isEditable())
        setEditText(text);
    else
        m_text = text;
}

TButton::TButton(QWidget* parent)
    : QPushButton(parent)
{
    // Auto-default would let a focused button in a dialog take over the default role.
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { guarded([this] { fire(OnClick, this); }); });
}

void TButton::setDefault(bool isDefault)
{
    setProperty("tkDefault", isDefault);
    QPushButton::setDefault(isDefault);
}

TMemo::TMemo(QWidget* parent)
    : QPlainTextEdit(parent) {}

QStringList TMemo::Lines() const
{
    // Splitting an empty text would give one empty line, so an empty memo is answered with no
    // lines.
    if (document()->isEmpty())
        return {};
    return toPlainText().split(QLatin1Char('\n'));
}

void TMemo::setLines(const QStringList& lines)
{
    setPlainText(lines.join(QLatin1Char('\n')));
}

void TMemo::addLine(const QString& line)
{
    if (document()->isEmpty() && Lines().isEmpty())
        setPlainText(line);
    else
        appendPlainText(line);
}

void TMemo::setLine(int index, const QString& text)
{
    QStringList lines = Lines();
    while (lines.size() <= index)
        lines.append(QString());
    lines[index] = text;
    setLines(lines);
}

TStatusBar::TStatusBar(QWidget* parent)
    : QStatusBar(parent) {}
