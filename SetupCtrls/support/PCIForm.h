#pragma once
// The installed-cards window: one line per card found through the driver library.

#include "OwnerCentredForm.h"

class TButton;
class TMemo;

class TPCIForm : public TOwnerCentredForm {
    Q_OBJECT

public:
    // Builds the memo and the Close button in their final layout (client area 305 x 122).
    explicit TPCIForm(QWidget* owner = nullptr);

    TMemo* PCIMemo;
    TButton* CloseButton;
};
