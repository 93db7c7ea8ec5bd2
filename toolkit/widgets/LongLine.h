#pragma once
// Keeps a single-line edit field cheap to show however long its text. Qt lays out and shapes
// the whole line on every change and measures all of it on every paint, cursor blinks included:
// seconds and hundreds of megabytes for a pasted 10 MiB text. Beyond a bound the field stops
// showing its text through Qt (no echo, so no layout) and this helper paints the part around
// the cursor, and moves the cursor, selects, deletes and copies itself where Qt relies on the
// layout it no longer has. What the field holds, and every key it passes on, stay as they were.

#include <QObject>

class QLineEdit;
class QContextMenuEvent;
class QMouseEvent;
class QKeyEvent;

class TLongLine : public QObject {
public:
    // Beyond this many characters the field is shown by this helper.
    static constexpr int Bound = 4096;

    // Watches the field through its events and its textChanged signal; the field's validator
    // stays the page's own.
    explicit TLongLine(QLineEdit* edit);

    bool active() const { return m_active; }
    // The field is about to get a text of this length (setText, insert): a long one is shown
    // by this helper from the start, before Qt lays it out.
    void expect(qsizetype length);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow(qsizetype length);
    // How many characters the event may insert (a paste, a drop); -1 for none.
    qsizetype incoming(QEvent* event) const;
    bool contextMenu(QContextMenuEvent* event);
    void paint();
    bool key(QKeyEvent* event);
    bool mouse(QMouseEvent* event);
    // The text position under x (widget coordinates), from what paint() last showed.
    int positionAt(int x) const;
    void moveTo(int position, bool extend);
    int anchor() const;

    QLineEdit* m_edit;
    bool m_active = false;
    int m_first = 0;    // first character shown
    int m_textLeft = 0; // where it was drawn
    int m_pressAnchor = -1;
};
