// The card page's handlers: each keeps a panel's control and its drawing in step, so the
// drawing shows how to set the real card.

#include "AddressEntry.h"
#include "MainForm.h"
#include "widgets/Control.h"

#include "board/RadioPanel.h"
#include "drawings/BaseAddress.h"
#include "drawings/ThreeJumper.h"
#include "drawings/TwoJumper.h"
#include "support/SettingsSummary.h"
#include "widgets/StdCtrls.h"

namespace {

// Left edge of interrupt jumper i: IRQ 2 to 7 to the right, 10 to 15 leftwards from a gap.
int irqJumperLeft(int i)
{
    return i <= 6 ? 106 + 17 * i : 206 - 17 * i;
}

// The box items that stand for each cap position; -1 where none does.
int bufferItem(TJumperState state)
{
    switch (state) {
    case jsLeft: return 0;
    case jsRight: return 1;
    case jsOpen: break;
    }
    return -1;
}

int interruptEnableItem(TJumperState state)
{
    switch (state) {
    case jsOpen: return 0;
    case jsLeft: return 1;
    case jsRight: return 2;
    }
    return -1;
}

} // namespace

void TMainForm::BaseEditKeyPress(QObject*, QChar& key)
{
    if (key == QChar(13)) {
        EnterBaseAddress();
        key = QChar(0);
        return;
    }
    key = AddressEntry::filterKey(key);
}

void TMainForm::EnterBaseAddress()
{
    if (!BaseEdit)
        return;
    BaseEdit->setText(AddressEntry::normalize(BaseEdit->text()));
    if (!BaseBA)
        return;
    BaseBA->setBaseAddressStr(BaseEdit->text());
    // The bank keeps only the lines it has switches for: the field shows what they show, so
    // the card and the software are set to the same address.
    BaseEdit->setText(BaseBA->BaseAddressStr());
}

void TMainForm::BaseBAChange(QObject*)
{
    // Switches copied from a card: the field names their address, as after an entry.
    if (BaseEdit && BaseBA)
        BaseEdit->setText(BaseBA->BaseAddressStr());
}

// Before the panel is first entered the card's row is all open, as the first entry shows it.
void TMainForm::describeIRQRow()
{
    QList<QRect> places;
    for (int i = 1; i <= 11; ++i)
        places.append(QRect(irqJumperLeft(i), 60, 18, 43));
    SettingsSummary::setRowBeforeEntry(IRQPanel, places, otRight);
}

void TMainForm::IRQPanelEnter(QObject*)
{
    if (!IRQPanel || !IRQBox)
        return;
    if (!IRQJumpers[1]) {
        for (int i = 1; i <= 11; ++i) {
            auto* jumper = new TTwoJumper;
            Control::setTag(jumper, i);
            jumper->setOrientation(otRight);
            jumper->move(irqJumperLeft(i), 60);
            jumper->resize(jumper->width(), 43);
            jumper->resize(18, 43);
            jumper->setParent(IRQPanel);
            jumper->setClosed(false);
            jumper->OnClick = [this](QObject* sender) { IRQJumperClick(sender); };
            jumper->show();
            IRQJumpers[i] = jumper;
        }
    }
    // The box names what the row shows, so a choice survives the focus leaving and coming back.
    int closed = 0;
    for (int i = 1; i <= 11 && closed == 0; ++i) {
        if (IRQJumpers[i] && IRQJumpers[i]->Closed())
            closed = i;
    }
    IRQBox->setItemIndex(closed);
}

void TMainForm::IRQJumperClick(QObject* sender)
{
    auto* jumper = qobject_cast<TTwoJumper*>(sender);
    if (!jumper || !IRQBox)
        return;
    IRQBox->setItemIndex(jumper->Closed() ? Control::tag(jumper) : 0);
    IRQBoxChange(IRQBox);
}

void TMainForm::IRQBoxChange(QObject*)
{
    if (!IRQBox)
        return;
    const int selected = IRQBox->ItemIndex();
    for (int i = 1; i <= 11; ++i) {
        if (IRQJumpers[i])
            IRQJumpers[i]->setClosed(i == selected);
    }
}

void TMainForm::BufferPanelEnter(QObject*)
{
    if (BufferBox && BufferJumper)
        BufferBox->setItemIndex(bufferItem(BufferJumper->JumperState()));
}

void TMainForm::BufferBoxChange(QObject*)
{
    if (BufferBox && BufferJumper)
        BufferJumper->setJumperState(BufferBox->ItemIndex() == 1 ? jsRight : jsLeft);
}

void TMainForm::BufferJumperClick(QObject*)
{
    if (!BufferBox || !BufferJumper)
        return;
    if (BufferJumper->JumperState() == jsOpen)
        BufferJumper->setJumperState(jsLeft);
    BufferBox->setItemIndex(bufferItem(BufferJumper->JumperState()));
}

void TMainForm::IEnablePanelEnter(QObject*)
{
    if (IEnableBox && IEnableJumper)
        IEnableBox->setItemIndex(interruptEnableItem(IEnableJumper->JumperState()));
}

void TMainForm::IEnableBoxChange(QObject*)
{
    if (!IEnableBox || !IEnableJumper)
        return;
    switch (IEnableBox->ItemIndex()) {
    case 0: IEnableJumper->setJumperState(jsOpen); break;
    case 1: IEnableJumper->setJumperState(jsLeft); break;
    case 2: IEnableJumper->setJumperState(jsRight); break;
    default: break;
    }
}

void TMainForm::IEnableJumperClick(QObject*)
{
    if (IEnableBox && IEnableJumper)
        IEnableBox->setItemIndex(interruptEnableItem(IEnableJumper->JumperState()));
}
