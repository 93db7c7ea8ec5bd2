#include "TechForm.h"

#include "Anchors.h"
#include "FormLayout.h"
#include "StdCtrls.h"

TTechForm::TTechForm(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("TechForm"));
    setCaption(QStringLiteral("Technical Support"));
    setAlwaysOnTop(true);

    // Created first: first in the focus chain.
    CloseButton = new TButton(client());
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    CloseButton->setText(QStringLiteral("Close"));
    CloseButton->setCancel(true);
    CloseButton->setGeometry((outerRect().width() - 73) / 2, 105, 73, 25);

    TechMemo = new TMemo(client());
    TechMemo->setObjectName(QStringLiteral("TechMemo"));
    TechMemo->setReadOnly(true);
    TechMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TechMemo->setGeometry(8, 8, 305, 89);

    FormLayout::fitToChildren(this);
    CloseButton->move((ClientWidth() - CloseButton->width()) / 2, CloseButton->y());
    Anchors::set(TechMemo, akLeft | akTop | akRight | akBottom);
    Anchors::set(CloseButton, akBottom);
}

void TTechForm::setText(const QString& text)
{
    TechMemo->setLines(text.split(QStringLiteral("\r\n")));
}
