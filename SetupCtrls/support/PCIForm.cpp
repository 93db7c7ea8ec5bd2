#include "PCIForm.h"

#include "FormLayout.h"
#include "widgets/StdCtrls.h"

TPCIForm::TPCIForm(QWidget* owner)
    : TOwnerCentredForm(owner)
{
    setObjectName(QStringLiteral("PCIForm"));
    setAlwaysOnTop(true);

    const FormLayout::MemoWithClose controls = FormLayout::addMemoWithClose(this, QStringLiteral("PCIMemo"));
    PCIMemo = controls.memo;
    CloseButton = controls.close;
    FormLayout::setPointFont(PCIMemo, QStringLiteral("Tahoma"), 10, true);
    // The button is not centred again after fitting: it sits one pixel left of the centre.
    FormLayout::fitMemoWithClose(this, controls, false);
}
