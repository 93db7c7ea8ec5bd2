#pragma once
// The window of a highlight group's popup: an always-on-top tool window owned by the circle
// that built it, which closes when the pointer that came in from the circle leaves it. Its
// contents come from PopupBuilder; afterwards it is only shown and hidden.

#include "widgets/Form.h"
#include "widgets/StdCtrls.h"

#include <QBasicTimer>
#include <QPointer>
#include <functional>
#include <optional>

class TPopupForm : public TForm {
    Q_OBJECT

public:
    // A sizeable, always-on-top tool window owned by the circle that builds it, placed only by
    // code.
    explicit TPopupForm(QWidget* owner);
    ~TPopupForm() override;

    // The circle that built the popup.
    QWidget* Owner() const { return m_owner; }

    // Only the circles hear of activation: the group lights or darkens.
    std::function<void(bool active)> OnActivation;
    // The pointer that came in from the circle left the popup: the group closes it.
    std::function<void()> OnPointerLeft;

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
    void focusMoved(QWidget* old, QWidget* now);
    void applyFirstBounds();

    QPointer<QWidget> m_owner;
    std::optional<QSize> m_panelClient;
    QPoint m_corner;
    QBasicTimer m_frameWatch;
};
