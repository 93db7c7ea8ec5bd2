#pragma once
// The "How to use this program" window: a heading, the help text as rich text and a Start
// button that hides the window and opens the board's first popup.

#include "widgets/Form.h"

#include <QSize>

class TButton;
class TLabel;
class TRichEdit;

class THelpForm : public TForm {
    Q_OBJECT

public:
    // Builds the window's children and its unscaled layout (client area 305 x 138).
    explicit THelpForm(QWidget* owner = nullptr);

    // Grows the client area with the screen; the anchors make the text view follow.
    void scaleToScreen(QSize screen);

    // Hides the window and sends WM_STARTTOUR to the owner's first board image.
    Q_INVOKABLE void StartButtonClick(QObject* sender);

    TRichEdit* HelpRich;
    TLabel* HelpLabel;
    TButton* StartButton;

    // Centred over its owner's frame each time it is shown; the first time before its native
    // window exists, so that the frame, not the client area, lands in the middle.
    void setVisible(bool visible) override;

protected:
    void frameBecameKnown() override { centreOverOwner(); }
    void showEvent(QShowEvent* event) override;

private:
    void centreOverOwner();
    // The heading's font is found and measured when the window is first shown: at start-up
    // that is after the main window's first frame. The layout does not depend on it.
    void applyLabelFont();

    bool m_labelFontApplied = false;
};

// The help window's scale factor for a screen of the given size: 800 x 450 is 1, smaller
// screens keep 1.
double helpScale(QSize screen);
