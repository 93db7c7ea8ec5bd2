#include "MainForm.h"

#include "board/BoardImage.h"
#include "board/RadioPanel.h"
#include "drawings/BaseAddress.h"
#include "drawings/ThreeJumper.h"
#include "drawings/TwoJumper.h"
#include "runtime/Application.h"
#include "support/SetupSupporter.h"
#include "widgets/Menu.h"
#include "widgets/StdCtrls.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QScreen>
#include <algorithm>

QPointer<TMainForm> MainForm;

TMainForm::TMainForm(QWidget* owner)
    : TForm(owner) {}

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

QRect TMainForm::fitToScreen(QRect outer, QRect available)
{
    if (available.isEmpty() || available.contains(outer))
        return outer;
    const QSize size = outer.size().boundedTo(available.size());
    const int left = std::clamp(outer.left(), available.left(), available.left() + available.width() - size.width());
    const int top = std::clamp(outer.top(), available.top(), available.top() + available.height() - size.height());
    return {QPoint(left, top), size};
}

void TMainForm::fitRestoredBounds()
{
    const QScreen* on = screen();
    if (!on)
        return;
    const QRect outer(Left(), Top(), Width(), Height());
    const QRect fitted = fitToScreen(outer, on->availableGeometry());
    if (fitted == outer)
        return;
    setOuterSize(fitted.size());
    move(fitted.topLeft());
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
    // Still assigned after the first activation only when the start failed. A failing retry
    // is reported here, so the window the user asked for still shows when it exists.
    if (OnActivate)
        guarded([this] { fire(OnActivate, this); });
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
