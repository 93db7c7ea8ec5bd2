#include "MainForm.h"

#include <QCloseEvent>
#include <QCoreApplication>

QPointer<TMainForm> MainForm;

TMainForm::TMainForm(QWidget* owner) : TForm(owner) {}

TMainForm::~TMainForm() = default;

void TMainForm::Exit2Click(QObject*)
{
    close();
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    TForm::closeEvent(event);
    // Closing the main window ends the program, whatever other windows are open.
    QCoreApplication::quit();
}
