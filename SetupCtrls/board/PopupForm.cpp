#include "PopupForm.h"

#include "widgets/Anchors.h"
#include "runtime/Application.h"
#include "BoardHighlight.h"
#include "BoardImage.h"
#include "BoardMenus.h"
#include "widgets/CaretRest.h"
#include "widgets/Control.h"
#include "x11/LiveGeometry.h"
#include "PopupPlacement.h"
#include "RadioPanel.h"
#include "base/Seams.h"

#include <QApplication>
#include <QTimerEvent>
#include <QLabel>

TPopupForm::TPopupForm(TBoardHighlight* highlight) : TForm(highlight), m_highlight(highlight)
{
    setToolWindow(true);
    setAlwaysOnTop(true);
    setAttribute(Qt::WA_QuitOnClose, false);
    if (highlight) {
        setCaption(highlight->PlainTitle());
        setTag(int(highlight->HighlightType()));
    }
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
    m_highlight = nullptr;
    OnClose = nullptr;
    OnActivate = nullptr;
    OnDeactivate = nullptr;
    disconnect(qApp, nullptr, this, nullptr);
}

void TPopupForm::activationChanged(bool active)
{
    if (m_highlight)
        m_highlight->SetPopupActive(active, true);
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
    if (m_highlight) {
        const QRect circle(m_highlight->mapToGlobal(QPoint()), m_highlight->size());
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
    // The frame covers circles beneath it: a pointer that went from the circle onto the frame
    // and back never left the circle as the circle saw it, so it enters it afresh.
    const QPointer<TBoardHighlight> back = circleUnderPointer();
    Close();
    if (back && !back->Hot())
        back->MouseEnter(0);
}

TBoardHighlight* TPopupForm::circleUnderPointer() const
{
    if (!m_highlight)
        return nullptr;
    if (!m_highlight->onBoardImage())
        return m_highlight->underMouse() ? m_highlight.data() : nullptr;
    for (const QPointer<TBoardHighlight>& circle : m_highlight->group()) {
        if (circle && circle->underMouse())
            return circle;
    }
    return nullptr;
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

namespace {

TForm* formWith(const QString& caption, int tag)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        auto* form = qobject_cast<TForm*>(window);
        if (form && form->Caption() == caption && form->Tag() == tag)
            return form;
    }
    return nullptr;
}

// Showing a window brings it to the front and makes it the active one, as the Start button,
// the menu and the mouse expect of a popup.
void showPopup(TPopupForm* popup)
{
    const bool wasVisible = popup->isVisible();
    popup->show();
    if (wasVisible)
        popup->raise();
    popup->activateWindow();
}

// Where typing goes once the panel is entered: its first control in tab order that takes the
// focus, or the panel itself when it holds none.
QWidget* firstInTabOrder(TRadioPanel* panel)
{
    for (QWidget* w = panel->nextInFocusChain(); w && w != panel; w = w->nextInFocusChain()) {
        if (panel->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(panel)
            && !w->focusProxy())
            return w;
    }
    return panel;
}

TButton* addButton(TPopupForm* popup, const char* name, const QString& caption, QRect geometry,
                   TAnchors anchors, void (*handler)(TBoardHighlight*), TBoardHighlight* circle)
{
    auto* button = new TButton(popup->client());
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    button->setGeometry(geometry);
    Anchors::set(button, anchors);
    button->OnClick = [handler, circle = QPointer<TBoardHighlight>(circle)](QObject*) {
        if (circle)
            handler(circle);
    };
    return button;
}

} // namespace

void OpenPopup(TBoardHighlight* circle)
{
    if (TPopupForm* popup = circle->Popup()) {
        if (popup->isHidden())
            circle->setPinned(false);
        showPopup(popup);
        return;
    }
    if (formWith(circle->PlainTitle(), int(circle->HighlightType())))
        return;

    auto* popup = new TPopupForm(circle);
    circle->setPopup(popup);
    circle->setPinned(false);

    TRadioPanel* panel = circle->RadioPanel();
    int memoHeight = 58;
    QPoint panelOnPage;
    std::optional<QSize> panelClient;
    if (panel) {
        memoHeight = panel->MemoHeight();
        popup->OnActivate = panel->OnActivate;
        popup->OnDeactivate = panel->OnDeactivate;
        panelOnPage = panel->pos();
        panel->move(0, 0);
        panelClient = QSize(panel->width(), panel->height() + memoHeight + 51);
        popup->setClientSize(panelClient->width(), panelClient->height());
        // From here on the panel lives and dies with the popup, its Qt parent; the page and
        // the circles hold it through QPointers only, so it is freed exactly once.
        panel->setParent(popup->client());
        panel->show();
        Anchors::set(panel, panel->FinalAnchors());
        panel->InPopup = true;
    }

    popup->setCaption(circle->PlainTitle());
    popup->setTag(int(circle->HighlightType()));

    PopupPlacement::Input where;
    where.hasPanel = panel != nullptr;
    where.onBoardImage = circle->onBoardImage();
    where.panel = panelOnPage;
    if (where.onBoardImage) {
        const auto* board = static_cast<const TBoardImage*>(circle->parentWidget());
        where.designed = {board->DesignedLeft(), board->DesignedTop()};
    }
    where.parent = Control::parentPosition(circle);
    where.parentHeight = Control::parentOuterSize(circle).height();
    // Sized and clamped to the screen by the outer size before the children are laid out
    // against the client size.
    popup->setFirstBounds(panelClient, PopupPlacement::Position(where));

    popup->OnClose = [circle = QPointer<TBoardHighlight>(circle)](QObject*) {
        if (circle)
            PopupClosed(circle);
    };

    const int w = popup->ClientWidth();
    const int h = popup->ClientHeight();
    auto* status = new TStatusBar(popup->client());
    status->setObjectName(QStringLiteral("PopupStatus"));
    status->addWidget(new QLabel(status), 1);
    status->setGeometry(0, h - 19, w, 19);
    Anchors::set(status, akLeft | akRight | akBottom);
    popup->PopupStatus = status;
    addButton(popup, "PreviousButton", QStringLiteral("Previous"), {6, h - 44, 58, 25},
              akLeft | akBottom, PreviousClick, circle);
    addButton(popup, "NextButton", QStringLiteral("Next"), {(w - 58) / 2, h - 44, 58, 25}, akBottom,
              NextClick, circle);
    TButton* done = addButton(popup, "DoneButton", QStringLiteral("Done"), {w - 64, h - 44, 58, 25},
                              akRight | akBottom, DoneClick, circle);
    auto* memo = new TMemo(popup->client());
    memo->setObjectName(QStringLiteral("StatusMemo"));
    memo->setReadOnly(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setGeometry(6, done->y() - 6 - memoHeight, w - 12, memoHeight);
    Anchors::set(memo, akLeft | akTop | akRight | akBottom);
    if (panel)
        memo->setLines(panel->Lines());

    showPopup(popup);
    if (panel)
        popup->FocusControl(firstInTabOrder(panel));
    else
        popup->FocusControl(done);
}

namespace {

// A closed popup is not pinned: its entry would carry the check mark with nothing shown. A
// click can reach a circle whose popup is closed when the keyboard closed it (Done, the menu)
// while the pointer stayed on the circle; only a mouse entry opens it again.
bool pinnable(const TPopupForm* popup)
{
    return popup && popup->isVisible();
}

} // namespace

void PinPopup(TBoardHighlight* circle)
{
    if (pinnable(circle->Popup())) {
        circle->setPinned(true);
        CheckMenuEntry(circle, true);
    }
    if (!circle->onBoardImage())
        return;
    for (const QPointer<TBoardHighlight>& member : circle->group()) {
        if (member)
            PinOwnPopup(member);
    }
}

void PinOwnPopup(TBoardHighlight* circle)
{
    TPopupForm* popup = circle->Popup();
    if (!pinnable(popup))
        return;
    circle->setPinned(true);
    CheckMenuEntry(circle, true);
    popup->SetFocus();
}

void PopupClosed(TBoardHighlight* circle)
{
    CheckMenuEntry(circle, false);
    if (TPopupForm* popup = circle->Popup())
        popup->CloseOnLeave = false;
    circle->ClearHot();
    if (!circle->onBoardImage())
        return;
    for (const QPointer<TBoardHighlight>& member : circle->group()) {
        if (member)
            member->ClearHot();
    }
}

void DoneClick(TBoardHighlight* circle)
{
    if (TPopupForm* popup = circle->Popup())
        popup->Close();
}
