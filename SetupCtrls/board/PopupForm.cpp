#include "PopupForm.h"

#include "Anchors.h"
#include "Application.h"
#include "BoardHighlight.h"
#include "BoardImage.h"
#include "BoardMenus.h"
#include "Control.h"
#include "PopupPlacement.h"
#include "RadioPanel.h"
#include "Seams.h"

#include <QApplication>
#include <QLabel>

TPopupForm::TPopupForm(TBoardHighlight* highlight) : TForm(highlight), m_highlight(highlight)
{
    setToolWindow(true);
    setAlwaysOnTop(true);
    // Placed by OpenPopup, not by the window manager.
    setAttribute(Qt::WA_Moved);
    setAttribute(Qt::WA_QuitOnClose, false);
    if (highlight) {
        setCaption(highlight->PlainTitle());
        setTag(int(highlight->HighlightType()));
    }
    // Made at once so its frame is known wherever the platform can tell it before showing:
    // the popup's sizes and the screen clamp count the frame.
    winId();
    watchLeaves(this);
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
    return TForm::eventFilter(watched, event);
}

void TPopupForm::mouseLeft()
{
    if (CloseOnLeave && !outerRect().contains(Seams::cursorPos()))
        Close();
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

QSize frameExtra(const TForm* form)
{
    return form->outerRect().size() - form->size();
}

void setOuterSize(TForm* form, QSize outer)
{
    const QSize extra = frameExtra(form);
    const int menuHeight = form->menuWidget() ? form->menuWidget()->sizeHint().height() : 0;
    form->setClientSize(outer.width() - extra.width(), outer.height() - extra.height() - menuHeight);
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
    if (panel) {
        memoHeight = panel->MemoHeight();
        popup->OnActivate = panel->OnActivate;
        popup->OnDeactivate = panel->OnDeactivate;
        panelOnPage = panel->pos();
        panel->move(0, 0);
        popup->setClientSize(panel->width(), panel->height() + memoHeight + 51);
        // From here on the panel lives and dies with the popup, its Qt parent; the page and
        // the circles hold it through QPointers only, so it is freed exactly once.
        panel->setParent(popup->client());
        panel->show();
        Anchors::set(panel, panel->FinalAnchors());
        panel->InPopup = true;
    } else {
        setOuterSize(popup, {194, 141});
    }

    popup->setCaption(circle->PlainTitle());
    const QSize outer = popup->outerRect().size();
    const QSize firstOuter(qMax(194, outer.width()), qMax(122, outer.height()));
    setOuterSize(popup, firstOuter);
    popup->setMinimumSize(popup->size());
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
    popup->move(PopupPlacement::Position(where));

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

    popup->move(PopupPlacement::ClampToScreen(popup->pos(), popup->outerRect().size(), Seams::screenSize()));

    showPopup(popup);
    if (panel)
        popup->FocusControl(panel);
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
