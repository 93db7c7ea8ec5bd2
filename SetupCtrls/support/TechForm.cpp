#include "TechForm.h"

#include "FormLayout.h"
#include "StdCtrls.h"

TTechForm::TTechForm(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("TechForm"));
    setCaption(QStringLiteral("Technical Support"));
    setAlwaysOnTop(true);

    const FormLayout::MemoWithClose controls = FormLayout::addMemoWithClose(this, QStringLiteral("TechMemo"));
    TechMemo = controls.memo;
    CloseButton = controls.close;
    FormLayout::fitMemoWithClose(this, controls, true);
}

void TTechForm::setText(const QString& text)
{
    TechMemo->setLines(text.split(QStringLiteral("\r\n")));
}
