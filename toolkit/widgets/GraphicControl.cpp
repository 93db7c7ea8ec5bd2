/*
 * Turns Qt's mouse events into clicks, double clicks and enter and leave calls. A left press arms
 * the control and a left release inside it fires the click; the reactions run inside guarded, and
 * button events are accepted so they do not travel on to the parent.
 */
#include "widgets/GraphicControl.h"

#include "runtime/Application.h"

#include <QMouseEvent>

TGraphicControl::TGraphicControl(QWidget* parent)
    : QWidget(parent) {}

void TGraphicControl::Click()
{
    fire(OnClick, this);
}

void TGraphicControl::MouseEnter(int) {}

void TGraphicControl::MouseLeave(int) {}

void TGraphicControl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
    event->accept();
}

void TGraphicControl::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt sends a double click in place of the second press, so m_pressed stays false and the
    // release after it is no click.
    const bool click = m_pressed && event->button() == Qt::LeftButton
        && rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        m_pressed = false;
    event->accept();
    if (click)
        guarded([this] { Click(); });
}

void TGraphicControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() == Qt::LeftButton)
        guarded([this] { fire(OnDblClick, this); });
}

void TGraphicControl::enterEvent(QEnterEvent*)
{
    guarded([this] { MouseEnter(0); });
}

void TGraphicControl::leaveEvent(QEvent*)
{
    guarded([this] { MouseLeave(0); });
}
