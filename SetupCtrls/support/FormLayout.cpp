/*
 * Places and sizes the controls of small windows. addMemoWithClose creates a memo and button at
 * fixed places; once the caller has finished with them, fitMemoWithClose shrinks the window around
 * them and sets the anchors. fitToChildren does the measuring and also serves windows with other
 * contents.
 */
#include "FormLayout.h"

#include "runtime/FontSubstitutes.h"
#include "widgets/Anchors.h"
#include "widgets/Form.h"

#include "widgets/StdCtrls.h"

#include <QWidget>

namespace FormLayout {

void setPointFont(QWidget* widget, const QString& family, int points, bool bold)
{
    QFont font(family);
    // Adding 36, half the divisor, rounds to the nearest pixel: 8 points give 804 / 72 = 11.
    font.setPixelSize((points * 96 + 36) / 72);
    font.setBold(bold);
    FontSubstitutes::setGivenFont(widget, font);
}

void fitToChildren(TForm* form)
{
    QWidget* client = form->client();
    QList<QWidget*> children;
    QRect bounds;
    for (QObject* object : client->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        // isVisibleTo asks about the child as if the client area were shown, so fitting works
        // before the window opens.
        if (!child || child->isWindow() || !child->isVisibleTo(client))
            continue;
        // A top-aligned label spans whatever width the client area gets; only its height counts.
        if (auto* label = qobject_cast<TLabel*>(child); label && label->Align() == alTop) {
            // The one-pixel strip at the origin reserves the label's height without widening the
            // union. The label is not listed for moving, and alone it leaves the window unfitted.
            bounds = bounds.united(QRect(0, 0, 1, label->height()));
            continue;
        }
        children.append(child);
        bounds = bounds.united(child->geometry());
    }
    if (children.isEmpty())
        return;
    const QPoint shift = -bounds.topLeft();
    for (QWidget* child : children)
        child->move(child->pos() + shift);
    form->setClientSize(bounds.width(), bounds.height());
}

MemoWithClose addMemoWithClose(TForm* form, const QString& memoName)
{
    // Created first: first in the focus chain.
    auto* close = new TButton(form->client());
    close->setObjectName(QStringLiteral("CloseButton"));
    close->setText(QStringLiteral("Close"));
    close->setCancel(true);
    close->setGeometry((form->outerRect().width() - 73) / 2, 105, 73, 25);

    auto* memo = new TMemo(form->client());
    memo->setObjectName(memoName);
    memo->setReadOnly(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setGeometry(8, 8, 305, 89);
    return {memo, close};
}

void fitMemoWithClose(TForm* form, const MemoWithClose& controls, bool centreClose)
{
    // Fitting comes first because centring needs the final client width; the anchors follow once
    // both controls are in place.
    fitToChildren(form);
    if (centreClose)
        controls.close->move((form->ClientWidth() - controls.close->width()) / 2, controls.close->y());
    Anchors::set(controls.memo, akLeft | akTop | akRight | akBottom);
    Anchors::set(controls.close, akBottom);
}

} // namespace FormLayout
