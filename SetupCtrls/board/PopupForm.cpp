#include "PopupForm.h"

#include "PopupPlacement.h"
#include "base/Seams.h"
#include "runtime/Application.h"
#include "widgets/CaretRest.h"
#include "x11/LiveGeometry.h"

#include <QApplication>
#include <QTimerEvent>

TPopupForm::TPopupForm(QWidget* owner)
    : TForm(owner), m_owner(owner)
{
    setToolWindow(true);
    setAlwaysOnTop(true);
    setAttribute(Qt::WA_QuitOnClose, false);
    // The mouse leaving the popup or anything inside it, and coming back.
    watchLeaves(this);
    // Its fields are where the user types; left alone, their caret must not keep us awake.
    CaretRest::install();
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget* old, QWidget* now) { guarded([&] { focusMoved(old, now); }); });
}

TPopupForm::~TPopupForm()
{
    // Going away hides the window; the circle must not hear of that any more.
    m_owner = nullptr;
    OnActivation = nullptr;
    OnPointerLeft = nullptr;
    OnClose = nullptr;
    OnActivate = nullptr;
    OnDeactivate = nullptr;
    disconnect(qApp, nullptr, this, nullptr);
}

void TPopupForm::activationChanged(bool active)
{
    if (m_owner && OnActivation)
        OnActivation(active);
}

void TPopupForm::focusMoved(QWidget* old, QWidget* now)
{
    const bool wasHere = old && old->window() == this;
    const bool isHere = now && now->window() == this;
    if (isHere && !wasHere && old)
        fire(OnActivate, this);
    else if (wasHere && !isHere && now)
        fire(OnDeactivate, this);
}

void TPopupForm::setFirstBounds(std::optional<QSize> panelClient, QPoint corner)
{
    m_panelClient = panelClient;
    m_corner = corner;
    applyFirstBounds();
}

void TPopupForm::applyFirstBounds()
{
    const std::optional<QMargins> frame = frameToPlaceBy();
    const QSize natural = m_panelClient ? m_panelClient->grownBy(frame.value_or(QMargins())) : QSize(194, 141);
    const QSize outer = PopupPlacement::FirstOuterSize(natural);
    setMinimumSize(0, 0);
    setOuterSize(outer);
    // The user may enlarge the popup but not make it smaller than it first was.
    setMinimumSize(size());
    const QSize screen = Seams::screenSize();
    QPoint corner = PopupPlacement::ClampToScreen(m_corner, outer, screen);
    if (m_owner) {
        const QRect circle(m_owner->mapToGlobal(QPoint()), m_owner->size());
        corner = PopupPlacement::ClearOfCircle({corner, outer}, frame.value_or(QMargins()), circle, screen);
    }
    move(corner);
}

void TPopupForm::frameBecameKnown()
{
    // Sized and placed without the frame: again by the real one, caption on the screen.
    applyFirstBounds();
}

void TPopupForm::hideEvent(QHideEvent* event)
{
    m_frameWatch.stop();
    TForm::hideEvent(event);
}

bool TPopupForm::frameMatters() const
{
    return isVisible() && CloseOnLeave && !underMouse();
}

void TPopupForm::watchFrame()
{
    if (!frameMatters())
        m_frameWatch.stop();
    else if (!m_frameWatch.isActive())
        m_frameWatch.start(50, this);
}

void TPopupForm::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_frameWatch.timerId()) {
        TForm::timerEvent(event);
        return;
    }
    // A pointer that came onto the frame and left it never entered the client area, so no
    // leave arrives for it: that is a leave of the popup all the same.
    if (frameMatters())
        guarded([this] { mouseLeft(); });
    else
        m_frameWatch.stop();
}

void TPopupForm::watchLeaves(QObject* object)
{
    // Qt tells a widget that the mouse left it but not its parents, so every widget in the
    // window is watched, also those added later (the radio panel and its controls).
    // Windows of their own (a combo box's list) are not part of the popup's rectangle.
    if (object->isWidgetType()) {
        if (object != this && static_cast<QWidget*>(object)->isWindow())
            return;
        object->installEventFilter(this);
    }
    for (QObject* child : object->children())
        watchLeaves(child);
}

bool TPopupForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ChildAdded)
        watchLeaves(static_cast<QChildEvent*>(event)->child());
    else if (event->type() == QEvent::Leave)
        guarded([this] { mouseLeft(); });
    else if (event->type() == QEvent::Enter && watched == this)
        watchFrame();
    return TForm::eventFilter(watched, event);
}

void TPopupForm::mouseLeft()
{
    if (!CloseOnLeave)
        return;
    // A button held down on the frame is the window manager moving or resizing the popup,
    // which its place may lag behind: the pointer has not left.
    if (pointerOnPopup() || LiveGeometry::buttonHeld()) {
        watchFrame();
        return;
    }
    if (m_owner && OnPointerLeft)
        OnPointerLeft();
    else
        Close();
}

QRect TPopupForm::currentOuterRect() const
{
    const std::optional<QRect> client = LiveGeometry::clientRect(this);
    if (!client)
        return outerRect();
    return client->marginsAdded(frameMargins().value_or(QMargins()));
}

bool TPopupForm::pointerOnPopup() const
{
    const QPoint at = Seams::cursorPos();
    if (currentOuterRect().contains(at))
        return true;
    // A combo box's list or a context menu opened from the popup belongs to it while it is
    // open, also where it reaches past the popup's edge.
    QWidget* opened = QApplication::activePopupWidget();
    if (!opened || !opened->frameGeometry().contains(at))
        return false;
    for (QWidget* owner = opened->parentWidget(); owner; owner = owner->parentWidget()) {
        if (owner == this)
            return true;
    }
    return false;
}
