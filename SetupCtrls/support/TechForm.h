#pragma once
// The "Technical Support" window: how to reach the maker's support, and a Close button.

#include "Form.h"

class TButton;
class TMemo;

class TTechForm : public TForm {
    Q_OBJECT

public:
    // Builds the memo and the Close button in their final layout (client area 305 x 122).
    explicit TTechForm(QWidget* owner = nullptr);

    // Shows text, whose paragraphs are separated by CR LF, one paragraph per line.
    void setText(const QString& text);

    TMemo* TechMemo;
    TButton* CloseButton;
};
