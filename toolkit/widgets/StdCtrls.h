#pragma once
// The standard controls the pages use, with the property names the pages give them: labels, edit
// fields with a key-press event, editable drop-down combo boxes, push buttons with default
// and cancel roles, read-only memos and a status bar.

#include "base/Types.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStringList>
#include <optional>

class TLongLine;

class TLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(tk::TAlignment Alignment READ Alignment WRITE setAlignment)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE setAutoSize)
    Q_PROPERTY(tk::TAlign Align READ Align WRITE setAlign)
    Q_PROPERTY(quint32 FontColor READ FontColor WRITE setFontColor)

public:
    explicit TLabel(QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    void setCaption(const QString& caption);
    TAlignment Alignment() const { return m_alignment; }
    void setAlignment(TAlignment alignment);
    bool AutoSize() const { return m_autoSize; }
    void setAutoSize(bool autoSize);
    // alTop keeps the label across the whole top edge of its parent, as high as its text.
    TAlign Align() const { return m_align; }
    void setAlign(TAlign align);
    TColor FontColor() const { return m_fontColor; }
    void setFontColor(TColor color);

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fit();

    TAlignment m_alignment = taLeftJustify;
    bool m_autoSize = true;
    TAlign m_align = alNone;
    TColor m_fontColor = clWindowText;
};

class TEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString Text READ text WRITE setText)
    Q_PROPERTY(TKeyPressEvent OnKeyPress MEMBER OnKeyPress)
    Q_PROPERTY(TNotifyEvent OnChange MEMBER OnChange)

public:
    explicit TEdit(QWidget* parent = nullptr);

    // QLineEdit's, with a long text shown by the long-line display from the start.
    void setText(const QString& text);
    void insert(const QString& text);

    // Runs for every character typed (not pasted), from keys or an input method: Backspace is
    // character 8, Enter 13. The handler may change the character or cancel it by setting it
    // to 0.
    TKeyPressEvent OnKeyPress;
    TNotifyEvent OnChange;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    // The character OnKeyPress makes of typed; none when it failed (the failure is reported).
    std::optional<QChar> filterKey(QChar typed);
    // The characters of typed that OnKeyPress lets through, as it changed them; none when it
    // failed (the failure is reported).
    std::optional<QString> filterTyped(const QString& typed);

    TLongLine* m_longLine;
};

class TComboBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(QStringList Items READ Items WRITE setItems)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE setItemIndex)
    Q_PROPERTY(int ItemHeight READ ItemHeight WRITE setItemHeight)
    Q_PROPERTY(int DropDownCount READ DropDownCount WRITE setDropDownCount)
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(TNotifyEvent OnChange MEMBER OnChange)

public:
    explicit TComboBox(QWidget* parent = nullptr);

    QStringList Items() const;
    void setItems(const QStringList& items);
    // The selected item, −1 for none. Setting it from code raises no change event.
    int ItemIndex() const { return m_itemIndex; }
    void setItemIndex(int index);
    int ItemHeight() const { return m_itemHeight; }
    void setItemHeight(int height) { m_itemHeight = height; }
    int DropDownCount() const { return maxVisibleItems(); }
    void setDropDownCount(int count) { setMaxVisibleItems(count); }
    QString Text() const;
    void setText(const QString& text);

    // The user picked an item or edited the text.
    TNotifyEvent OnChange;

protected:
    bool event(QEvent* event) override;

private:
    // The inner edit field is made when the box is first shown: most boxes of a page wait in
    // hidden panels, and the field is a good part of what a box costs at start-up. Until
    // then the box keeps the text the field is to show.
    void makeEditor();
    void setEditorText(const QString& text);

    int m_itemIndex = -1;
    int m_itemHeight = 13;
    QString m_text;
};

class TButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ text WRITE setText)
    Q_PROPERTY(bool Default READ Default WRITE setDefault)
    Q_PROPERTY(bool Cancel READ Cancel WRITE setCancel)
    Q_PROPERTY(TNotifyEvent OnClick MEMBER OnClick)

public:
    explicit TButton(QWidget* parent = nullptr);

    // Enter in the button's window clicks the default button, Escape the cancel button.
    bool Default() const { return property("tkDefault").toBool(); }
    void setDefault(bool isDefault);
    bool Cancel() const { return property("tkCancel").toBool(); }
    void setCancel(bool isCancel) { setProperty("tkCancel", isCancel); }

    TNotifyEvent OnClick;
};

class TMemo : public QPlainTextEdit {
    Q_OBJECT
    Q_PROPERTY(QStringList Lines READ Lines WRITE setLines)
    Q_PROPERTY(bool ReadOnly READ isReadOnly WRITE setReadOnly)

public:
    explicit TMemo(QWidget* parent = nullptr);

    QStringList Lines() const;
    void setLines(const QStringList& lines);
    void addLine(const QString& line);
    // Puts text in place of line index; missing lines before it are added empty.
    void setLine(int index, const QString& text);
};

class TStatusBar : public QStatusBar {
    Q_OBJECT

public:
    explicit TStatusBar(QWidget* parent = nullptr);
};
