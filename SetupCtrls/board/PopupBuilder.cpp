#include "PopupBuilder.h"

#include "BoardHighlight.h"
#include "PopupForm.h"
#include "PopupPlacement.h"
#include "RadioPanel.h"
#include "widgets/Anchors.h"
#include "widgets/Control.h"

#include <QLabel>

namespace PopupBuilder {

namespace {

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
                   TAnchors anchors, const std::function<void()>& handler)
{
    auto* button = new TButton(popup->client());
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    button->setGeometry(geometry);
    Anchors::set(button, anchors);
    button->OnClick = [handler](QObject*) {
        if (handler)
            handler();
    };
    return button;
}

} // namespace

void show(TPopupForm* popup)
{
    const bool wasVisible = popup->isVisible();
    popup->show();
    if (wasVisible)
        popup->raise();
    popup->activateWindow();
}

void build(TPopupForm* popup, TBoardHighlight* circle, const Contents& contents)
{
    TRadioPanel* panel = contents.panel;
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
    where.onBoardImage = contents.onBoardImage;
    where.panel = panelOnPage;
    if (where.onBoardImage)
        where.designed = contents.designed;
    where.parent = Control::parentPosition(circle);
    where.parentHeight = Control::parentOuterSize(circle).height();
    // Sized and clamped to the screen by the outer size before the children are laid out
    // against the client size.
    popup->setFirstBounds(panelClient, PopupPlacement::Position(where));

    const int w = popup->ClientWidth();
    const int h = popup->ClientHeight();
    auto* status = new TStatusBar(popup->client());
    status->setObjectName(QStringLiteral("PopupStatus"));
    status->addWidget(new QLabel(status), 1);
    status->setGeometry(0, h - 19, w, 19);
    Anchors::set(status, akLeft | akRight | akBottom);
    popup->PopupStatus = status;
    addButton(popup, "PreviousButton", QStringLiteral("Previous"), {6, h - 44, 58, 25}, akLeft | akBottom,
              contents.previous);
    addButton(popup, "NextButton", QStringLiteral("Next"), {(w - 58) / 2, h - 44, 58, 25}, akBottom,
              contents.next);
    TButton* done = addButton(popup, "DoneButton", QStringLiteral("Done"), {w - 64, h - 44, 58, 25},
                              akRight | akBottom, contents.done);
    auto* memo = new TMemo(popup->client());
    memo->setObjectName(QStringLiteral("StatusMemo"));
    memo->setReadOnly(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setGeometry(6, done->y() - 6 - memoHeight, w - 12, memoHeight);
    Anchors::set(memo, akLeft | akTop | akRight | akBottom);
    if (panel)
        memo->setLines(panel->Lines());

    show(popup);
    if (panel)
        popup->FocusControl(firstInTabOrder(panel));
    else
        popup->FocusControl(done);
}

} // namespace PopupBuilder
