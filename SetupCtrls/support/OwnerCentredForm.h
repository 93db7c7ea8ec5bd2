#pragma once
// A supporter window that opens centred over its owner's frame the first time and, from then
// on, where the user left it: a window manager that places it itself may put it over the
// main window's menu bar.

#include "widgets/Form.h"

class TOwnerCentredForm : public TForm {
    Q_OBJECT

public:
    explicit TOwnerCentredForm(QWidget* owner = nullptr);

    void setVisible(bool visible) override;

    // Moves the window so that its frame is centred over its owner's frame.
    static void centreOverOwner(TForm* window);

protected:
    // Corrects the first opening by the real frame once the window manager has framed it.
    void frameBecameKnown() override;

private:
    bool m_opened = false;
};
