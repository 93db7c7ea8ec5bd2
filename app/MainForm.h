#pragma once
// The main window: the one form of the program, into which the card page is loaded. Its
// published handlers are bound to the page's events by name.

#include "Form.h"

#include <QPointer>

class TMainForm : public TForm {
    Q_OBJECT

public:
    explicit TMainForm(QWidget* owner = nullptr);
    ~TMainForm() override;

    // A component of the page by its name, or null.
    template <class T = QObject>
    T* component(const QString& name) const
    {
        return findChild<T*>(name);
    }

    Q_INVOKABLE void Exit2Click(QObject* sender);

protected:
    void closeEvent(QCloseEvent* event) override;
};

// The program's one main window, set at start.
extern QPointer<TMainForm> MainForm;
