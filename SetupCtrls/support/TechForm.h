#pragma once
// The "Technical Support" window: how to reach the maker's support, and a Close button.

#include "OwnerCentredForm.h"

class TButton;
class TMemo;

class TTechForm : public TOwnerCentredForm {
    Q_OBJECT

public:
    // Builds the memo and the Close button in their final layout (client area 305 x 122).
    explicit TTechForm(QWidget* owner = nullptr);

    // Shows text, whose paragraphs are separated by CR LF, one paragraph per line. The memo
    // lays the text out only when the window is first shown, after the main window's first
    // frame at start-up.
    void setText(const QString& text);

    TMemo* TechMemo;
    TButton* CloseButton;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void applyText();

    QString m_text;
    bool m_shown = false;
};
