#include "OwnerCentredForm.h"

TOwnerCentredForm::TOwnerCentredForm(QWidget* owner)
    : TForm(owner) {}

void TOwnerCentredForm::setVisible(bool visible)
{
    // Placed before the native window exists, so that the frame, not the client area, lands
    // in the middle.
    if (visible && !m_opened)
        centreOverOwner(this);
    TForm::setVisible(visible);
    if (visible)
        m_opened = true;
}

void TOwnerCentredForm::frameBecameKnown()
{
    centreOverOwner(this);
}

void TOwnerCentredForm::centreOverOwner(TForm* window)
{
    const QWidget* main = window->parentWidget();
    if (!main)
        return;
    const QRect over = main->frameGeometry();
    const QSize outer = window->outerSizeToPlaceBy();
    window->move(over.x() + (over.width() - outer.width()) / 2, over.y() + (over.height() - outer.height()) / 2);
}
