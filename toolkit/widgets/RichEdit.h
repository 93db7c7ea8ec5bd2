#pragma once
// A read-only rich-text view that shows RTF, with its vertical scroll bar always present.
// Like a multi-line edit it keeps Enter to itself, so Enter in it never presses the
// window's default button.

#include <QByteArray>
#include <QTextEdit>

class TRichEdit : public QTextEdit {
    Q_OBJECT
public:
    explicit TRichEdit(QWidget* parent = nullptr);

    // Replaces the content with the text of rtf; data that is not RTF leaves the view empty.
    void loadRtf(const QByteArray& rtf);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
