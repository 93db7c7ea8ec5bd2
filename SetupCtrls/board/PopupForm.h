#pragma once
// The popup of a highlight group: the group's radio panel on top, its text in a read-only
// memo, Previous, Next and Done, and an empty status bar. Built once by the circle first
// entered, which owns it; afterwards only shown and hidden.

#include "Form.h"
#include "StdCtrls.h"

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
    bool CloseOnLeave = false;

protected:
    // Only the circles hear of activation; the form's own activation events come from the
    // keyboard focus moving between the program's windows instead.
    void activationChanged(bool active) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void frameBecameKnown() override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void watchLeaves(QObject* object);
    void mouseLeft();
    // The pointer is over the popup, its frame or a window opened from it.
    bool pointerOnPopup() const;
    void focusMoved(QWidget* old, QWidget* now);
    void applyFirstBounds();

    QPointer<TBoardHighlight> m_highlight;
    std::optional<QSize> m_panelClient;
    QPoint m_corner;
    // The window manager's frame sends us no leave: while the pointer is not in the client
    // area, it is watched.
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
