/*
 * Builds the instructions window, sizes it for the screen and hands over to the tour when Start is
 * clicked. The constructor lays everything out at base size, and scaleToScreen then enlarges the
 * client area. Each change from hidden to visible centres the window over its owner, and the first
 * show also sets the label's font. Start hides the window before it looks for a board image in the
 * owner.
 */
#include "HelpForm.h"

#include "FormLayout.h"
#include "OwnerCentredForm.h"
#include "board/BoardImage.h"
#include "widgets/Anchors.h"
#include "widgets/RichEdit.h"
#include "widgets/StdCtrls.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

double helpScale(QSize screen)
{
    // The tighter direction decides: 1600 x 1200 gives min(2, 2.67) = 2. Screens below 800 x 450
    // keep the base size.
    const double s = std::min(screen.width() / 800.0, screen.height() / 450.0);
    return s < 1 ? 1 : s;
}

THelpForm::THelpForm(QWidget* owner)
    : TForm(owner)
{
    setObjectName(QStringLiteral("HelpForm"));
    setCaption(QStringLiteral("Instructions for Settings utility"));
    setAlwaysOnTop(true);

    // Created first, so that it comes first in the focus chain and has the focus when the
    // window opens.
    StartButton = new TButton(client());
    StartButton->setObjectName(QStringLiteral("StartButton"));
    StartButton->setText(QStringLiteral("Start"));
    StartButton->setDefault(true);
    StartButton->setCancel(true);
    StartButton->setGeometry(0, 105, 173, 25);
    StartButton->OnClick = [this](QObject* sender) { StartButtonClick(sender); };

    HelpLabel = new TLabel(client());
    HelpLabel->setObjectName(QStringLiteral("HelpLabel"));
    HelpLabel->setAlign(alTop);
    HelpLabel->setAlignment(taCenter);
    HelpLabel->setCaption(QStringLiteral("How to use this program"));

    HelpRich = new TRichEdit(client());
    HelpRich->setObjectName(QStringLiteral("HelpRich"));
    HelpRich->setGeometry(0, 24, 305, 73);
    QPalette palette = HelpRich->palette();
    palette.setColor(QPalette::Base, toQColor(14540253));
    HelpRich->setPalette(palette);

    setClientWidth(HelpRich->width());
    // The button still stands at x = 0 here, so the 305-wide text sets the width; centring then
    // puts the button at 66. The extra 8 pixels are a margin below it.
    FormLayout::fitToChildren(this);
    setClientHeight(ClientHeight() + 8);
    Anchors::set(HelpRich, akLeft | akTop | akRight | akBottom);
    StartButton->move((ClientWidth() - StartButton->width()) / 2, StartButton->y());
    Anchors::set(StartButton, akBottom);
}

void THelpForm::scaleToScreen(QSize screen)
{
    const double s = helpScale(screen);
    // The factor multiplies the present client size, so a second call would enlarge the window
    // again.
    setClientSize(int(std::nearbyint(ClientWidth() * s)), int(std::nearbyint(ClientHeight() * s)));
}

void THelpForm::StartButtonClick(QObject*)
{
    hide();
    QWidget* main = parentWidget();
    if (!main)
        return;
    auto* form = qobject_cast<TForm*>(main);
    // A TForm keeps its controls in its client area, so the search starts there; another kind of
    // owner is searched directly.
    const QObjectList& children = form ? form->client()->children() : main->children();
    for (QObject* child : children) {
        if (qobject_cast<TBoardImage*>(child)) {
            QEvent tour(WM_STARTTOUR);
            // sendEvent delivers before it returns, which allows an event on the stack. Only the
            // first board image gets it.
            QCoreApplication::sendEvent(child, &tour);
            return;
        }
    }
}

void THelpForm::setVisible(bool visible)
{
    // Showing a window that is already visible must not pull it back from where the user moved it.
    if (visible && !isVisible())
        centreOverOwner();
    TForm::setVisible(visible);
}

void THelpForm::centreOverOwner()
{
    TOwnerCentredForm::centreOverOwner(this);
}

void THelpForm::applyLabelFont()
{
    // The flag limits this to the first show, so later shows leave the label's font alone.
    if (m_labelFontApplied)
        return;
    FormLayout::setPointFont(HelpLabel, QStringLiteral("Verdana"), 12, true);
    m_labelFontApplied = true;
}

void THelpForm::showEvent(QShowEvent* event)
{
    applyLabelFont();
    TForm::showEvent(event);
}
