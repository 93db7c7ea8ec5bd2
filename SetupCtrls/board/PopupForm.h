#pragma once
// The popup of a highlight group: the group's radio panel on top, its text in a read-only
// memo, Previous, Next and Done, and an empty status bar. Built once by the circle first
// entered, which owns it; afterwards only shown and hidden.

#include "widgets/Form.h"
#include "widgets/StdCtrls.h"

#include <QBasicTimer>
#include <QPointer>
#include <optional>

class TBoardHighlight;

class TPopupForm : public TForm {
    Q_OBJECT

public:
    // A sizeable, always-on-top tool window owned by highlight, placed only by code.
    explicit TPopupForm(TBoardHighlight* highlight);
    ~TPopupForm() override;

    TBoardHighlight* Highlight() const { return m_highlight; }

    // Sizes and places the popup by its frame when it is first built: panelClient is the
    // client size its radio panel asks for (none without a panel), corner where the frame's
    // top-left corner should be before the screen clamp.
    void setFirstBounds(std::optional<QSize> panelClient, QPoint corner);

    TStatusBar* PopupStatus = nullptr;
    // Close as soon as the mouse leaves the window: set when the mouse came in from the circle.
    // Whoever sets it calls watchFrame.
    bool CloseOnLeave = false;

    // Watches the window manager's frame, which tells us nothing, while that can matter: the
    // popup closes on leave and the pointer is not in its client area. Stops by itself
    // otherwise.
    void watchFrame();
    // The pointer is over the popup, its frame or a window opened from it, by the popup's
    // place this moment (also while the window manager drags it).
    bool pointerOnPopup() const;
    // The popup's outer rectangle as the display has it now.
    QRect currentOuterRect() const;

protected:
    // Only the circles hear of activation; the form's own activation events come from the
    // keyboard focus moving between the program's windows instead.
    void activationChanged(bool active) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void frameBecameKnown() override;
    void hideEvent(QHideEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void watchLeaves(QObject* object);
    void mouseLeft();
    bool frameMatters() const;
    // The circle of the group that the pointer is on, if any.
    TBoardHighlight* circleUnderPointer() const;
    void focusMoved(QWidget* old, QWidget* now);
    void applyFirstBounds();

    QPointer<TBoardHighlight> m_highlight;
    std::optional<QSize> m_panelClient;
    QPoint m_corner;
    QBasicTimer m_frameWatch;
};

// The group's popup for circle: shown again if this circle built it, left alone if another
// window already carries its caption and tag, built otherwise.
void OpenPopup(TBoardHighlight* circle);
// Pins the group's popup, checks its menu entry and focuses it.
void PinPopup(TBoardHighlight* circle);
void PinOwnPopup(TBoardHighlight* circle);
// The popup's close event: unchecks the entry and darkens the group.
void PopupClosed(TBoardHighlight* circle);
void DoneClick(TBoardHighlight* circle);
