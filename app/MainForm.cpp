#include "MainForm.h"

#include "Menu.h"
#include "board/BoardImage.h"
#include "board/RadioPanel.h"
#include "drawings/BaseAddress.h"
#include "drawings/ThreeJumper.h"
#include "drawings/TwoJumper.h"
#include "StdCtrls.h"
#include "support/SetupSupporter.h"

#include <QCloseEvent>
#include <QCoreApplication>

QPointer<TMainForm> MainForm;

TMainForm::TMainForm(QWidget* owner) : TForm(owner) {}

TMainForm::~TMainForm() = default;

void TMainForm::resolveComponents()
{
    BoardImage1 = component<TBoardImage>(QStringLiteral("BoardImage1"));
    BasePanel = component<TRadioPanel>(QStringLiteral("BasePanel"));
    BaseBA = component<TBaseAddress>(QStringLiteral("BaseBA"));
    BaseEdit = component<TEdit>(QStringLiteral("BaseEdit"));
    IRQPanel = component<TRadioPanel>(QStringLiteral("IRQPanel"));
    IRQBox = component<TComboBox>(QStringLiteral("IRQBox"));
    BufferPanel = component<TRadioPanel>(QStringLiteral("BufferPanel"));
    BufferJumper = component<TThreeJumper>(QStringLiteral("BufferJumper"));
    BufferBox = component<TComboBox>(QStringLiteral("BufferBox"));
    IEnablePanel = component<TRadioPanel>(QStringLiteral("IEnablePanel"));
    IEnableJumper = component<TThreeJumper>(QStringLiteral("IEnableJumper"));
    IEnableBox = component<TComboBox>(QStringLiteral("IEnableBox"));
    MainMenu1 = component<TMainMenu>(QStringLiteral("MainMenu1"));
    SetSup = component<TSetupSupporter>(QStringLiteral("SetSup"));
}

void TMainForm::Exit2Click(QObject*)
{
    close();
}

void TMainForm::FormActivate(QObject*)
{
    if (SetSup)
        SetSup->Activate();
    // Only the first activation starts the supporter; a failing start stays assigned and
    // runs again at the next activation.
    OnActivate = nullptr;
}

void TMainForm::startAgainIfFailed()
{
    // Still assigned after the first activation only when the start failed.
    if (OnActivate)
        fire(OnActivate, this);
}

void TMainForm::Howtousethisprogram1Click(QObject*)
{
    startAgainIfFailed();
    if (SetSup && SetSup->HelpForm())
        SetSup->HelpForm()->show();
}

void TMainForm::TechnicalSupport1Click(QObject*)
{
    startAgainIfFailed();
    if (SetSup && SetSup->TechForm())
        SetSup->TechForm()->show();
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    TForm::closeEvent(event);
    // Closing the main window ends the program, whatever other windows are open: quit()
    // would first ask every window to close, and owned windows only hide.
    QCoreApplication::exit(0);
}
