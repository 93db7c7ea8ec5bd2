#pragma once
// A windowless control: a child widget that paints on its parent's surface and reacts to the
// mouse. A press and a release of the left button inside it is a click; the second press of a
// double click is a double click, which is not a click.

#include "base/Types.h"

#include <QWidget>

class TGraphicControl : public QWidget {
    Q_OBJECT
    Q_PROPERTY(TNotifyEvent OnClick MEMBER OnClick)
    Q_PROPERTY(TNotifyEvent OnDblClick MEMBER OnDblClick)

public:
    explicit TGraphicControl(QWidget* parent = nullptr);

    // The click reaction: raises OnClick. Subclasses run their own steps around it.
    virtual void Click();

    // Mouse entry and exit; marker 0 when the platform sends them, 1 when a control passes
    // them on to its group.
    virtual void MouseEnter(int marker);
    virtual void MouseLeave(int marker);

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool m_pressed = false;
};
