#include "FormLayout.h"

#include "Form.h"

#include "StdCtrls.h"

#include <QWidget>

namespace FormLayout {

QFont pointFont(const QString& family, int points, bool bold)
{
    QFont font(family);
    font.setPixelSize((points * 96 + 36) / 72);
    font.setBold(bold);
    return font;
}

void fitToChildren(TForm* form)
{
    QWidget* client = form->client();
    QList<QWidget*> children;
    QRect bounds;
    for (QObject* object : client->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || child->isWindow() || !child->isVisibleTo(client))
            continue;
        // A top-aligned label spans whatever width the client area gets; only its height counts.
        if (auto* label = qobject_cast<TLabel*>(child); label && label->Align() == alTop) {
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

} // namespace FormLayout
