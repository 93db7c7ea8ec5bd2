/*
 * Combines a plain QWidget with TFocusArea, whose activeEntered() and activeLeft() hooks become
 * the OnEnter and OnExit events. The property setters change only the look and ask for a repaint,
 * while mouse and resize handling raise OnClick and OnResize.
 */
#pragma once
// A windowed container that paints a background colour and optional bevels.

#include "base/Types.h"
#include "widgets/ActiveControl.h"

#include <QWidget>

class TPanel : public QWidget, public TFocusArea {
    Q_OBJECT
    Q_PROPERTY(quint32 Color READ Color WRITE setColor)
    Q_PROPERTY(tk::TBevelCut BevelOuter READ BevelOuter WRITE setBevelOuter)
    Q_PROPERTY(tk::TBevelCut BevelInner READ BevelInner WRITE setBevelInner)
    Q_PROPERTY(int BevelWidth READ BevelWidth WRITE setBevelWidth)
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE setBorderWidth)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(TNotifyEvent OnEnter MEMBER OnEnter)
    Q_PROPERTY(TNotifyEvent OnExit MEMBER OnExit)
    Q_PROPERTY(TNotifyEvent OnClick MEMBER OnClick)
    Q_PROPERTY(TNotifyEvent OnResize MEMBER OnResize)

public:
    explicit TPanel(QWidget* parent = nullptr);

    TColor Color() const { return m_color; }
    void setColor(TColor color);
    TBevelCut BevelOuter() const { return m_bevelOuter; }
    void setBevelOuter(TBevelCut bevel);
    TBevelCut BevelInner() const { return m_bevelInner; }
    void setBevelInner(TBevelCut bevel);
    int BevelWidth() const { return m_bevelWidth; }
    void setBevelWidth(int width);
    int BorderWidth() const { return m_borderWidth; }
    void setBorderWidth(int width);
    QString Caption() const { return m_caption; }
    void setCaption(const QString& caption);

    // The focus moved into the panel, or out of it, inside its window.
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    // Raised when the left button is released inside the panel, not when it is pressed.
    TNotifyEvent OnClick;
    // Raised after QWidget has handled the resize, so the handler reads the new size.
    TNotifyEvent OnResize;

    void activeEntered() override { fire(OnEnter, this); }
    void activeLeft() override { fire(OnExit, this); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Background and bevels; subclasses that draw everything themselves override paintEvent.
    void paintPanel(QPainter& painter);

private:
    TColor m_color = clBtnFace;
    TBevelCut m_bevelOuter = bvRaised;
    TBevelCut m_bevelInner = bvNone;
    // Thickness in pixels of each bevel, outer and inner alike; at 0 neither draws a line.
    int m_bevelWidth = 1;
    // Gap between the outer and the inner bevel, kept even when either of them is bvNone.
    int m_borderWidth = 0;
    QString m_caption;
};
