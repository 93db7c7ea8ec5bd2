#include "SettingsSummary.h"

#include "board/BoardHighlight.h"
#include "board/BoardImage.h"
#include "board/BoardMenus.h"
#include "board/RadioPanel.h"
#include "drawings/HardwareDrawing.h"
#include "drawings/TwoJumper.h"

#include "Control.h"
#include "Menu.h"

#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QStringList>
#include <algorithm>
#include <tuple>
#include <utility>

namespace SettingsSummary {

namespace {

// The type menus' order when a page's menu bar does not say otherwise.
int typeRank(THighlightType type)
{
    switch (type) {
    case htSettings: return 0;
    case htCalibration: return 1;
    case htOptions: return 2;
    }
    return 3;
}

struct Placed {
    std::tuple<int, int, int> key;
    Group group;
};

} // namespace

QList<Group> groups(const QWidget* root)
{
    QList<Placed> placed;
    QHash<const TMainMenu*, MenuPlaces> menus;
    int order = 0;
    for (const TBoardImage* board : root->findChildren<TBoardImage*>()) {
        // Each circle's group, found in one pass over the board's children: a circle of the
        // board's own class joins the circles of its title and type.
        QHash<std::pair<QString, int>, QList<TBoardHighlight*>> byKey;
        const bool grouping = Control::isExactly<TBoardImage>(board);
        const QList<TBoardHighlight*> circles = board->findChildren<TBoardHighlight*>(Qt::FindDirectChildrenOnly);
        if (grouping) {
            for (TBoardHighlight* circle : circles) {
                if (Control::isExactly<TBoardHighlight>(circle))
                    byKey[{circle->Title(), int(circle->HighlightType())}].append(circle);
            }
        }
        for (TBoardHighlight* circle : circles) {
            ++order;
            const QList<TBoardHighlight*> members =
                grouping ? byKey.value({circle->Title(), int(circle->HighlightType())}) : QList<TBoardHighlight*>{};
            // A group is told once, by its first circle in child order.
            if (!members.isEmpty() && members.first() != circle)
                continue;
            Group group{circle->PlainTitle(), {}, {}};
            for (const TBoardHighlight* member : members) {
                if (member->RadioPanel()) {
                    group.panel = member->RadioPanel();
                    break;
                }
            }
            if (!group.panel)
                group.panel = circle->RadioPanel();
            group.words = panelWords(group.panel);
            auto menu = menus.find(circle->Menu());
            if (menu == menus.end())
                menu = menus.insert(circle->Menu(), MenuPlaces(circle->Menu()));
            const MenuPlace place = menu->of(circle);
            const int typeKey = place.typeMenu >= 0 ? place.typeMenu : 1000 + typeRank(circle->HighlightType());
            const int entryKey = place.entry >= 0 ? place.entry : 1000 + order;
            placed.append({{typeKey, entryKey, order}, group});
        }
    }
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.key < b.key; });
    QList<Group> result;
    for (const Placed& p : std::as_const(placed))
        result.append(p.group);
    return result;
}

QString panelWords(const TRadioPanel* panel)
{
    if (!panel)
        return {};
    QStringList fields;
    QStringList drawings;
    QList<const QWidget*> toldRows;
    for (const QWidget* child : panel->findChildren<QWidget*>()) {
        if (const auto* box = qobject_cast<const QComboBox*>(child)) {
            fields.append(box->currentText());
        } else if (const auto* edit = qobject_cast<const QLineEdit*>(child)) {
            if (!qobject_cast<const QComboBox*>(edit->parentWidget()))
                fields.append(edit->text());
        } else if (const auto* jumper = qobject_cast<const TTwoJumper*>(child)) {
            const QWidget* parent = jumper->parentWidget();
            if (toldRows.contains(parent))
                continue;
            toldRows.append(parent);
            QList<const TTwoJumper*> row;
            for (const TTwoJumper* j : parent->findChildren<TTwoJumper*>(Qt::FindDirectChildrenOnly))
                row.append(j);
            drawings.append(TTwoJumper::RowText(row));
        } else if (const auto* drawing = qobject_cast<const THardwareDrawing*>(child)) {
            drawings.append(drawing->StateText());
        }
    }
    fields.removeAll(QString());
    drawings.removeAll(QString());
    const QString said = fields.join(QStringLiteral(", "));
    const QString drawn = drawings.join(QStringLiteral("; "));
    if (said.isEmpty())
        return drawn;
    if (drawn.isEmpty())
        return said;
    return said + QStringLiteral(" \u2014 ") + drawn;
}

QString line(const Group& group)
{
    return group.title + QStringLiteral(": ") + (group.words.isEmpty() ? QStringLiteral("not set") : group.words);
}

QString text(const QString& heading, const QList<Group>& groups)
{
    QString result;
    if (!heading.isEmpty())
        result += heading + QStringLiteral("\n\n");
    for (const Group& group : groups)
        result += line(group) + QLatin1Char('\n');
    return result;
}

} // namespace SettingsSummary
