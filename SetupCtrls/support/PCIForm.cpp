#include "PCIForm.h"

#include "Anchors.h"
#include "FormLayout.h"
#include "StdCtrls.h"

TPCIForm::TPCIForm(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("PCIForm"));
    setAlwaysOnTop(true);

    // Created first: first in the focus chain.
    CloseButton = new TButton(client());
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    CloseButton->setText(QStringLiteral("Close"));
    CloseButton->setCancel(true);
    // Centred on the new window's outer width and not again after fitting: one pixel left of
    // the centre of the fitted client area.
    CloseButton->setGeometry((outerRect().width() - 73) / 2, 105, 73, 25);

    PCIMemo = new TMemo(client());
    PCIMemo->setObjectName(QStringLiteral("PCIMemo"));
    PCIMemo->setFont(FormLayout::pointFont(QStringLiteral("Tahoma"), 10, true));
    PCIMemo->setReadOnly(true);
    PCIMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    PCIMemo->setGeometry(8, 8, 305, 89);

    FormLayout::fitToChildren(this);
    Anchors::set(PCIMemo, akLeft | akTop | akRight | akBottom);
    Anchors::set(CloseButton, akBottom);
}
