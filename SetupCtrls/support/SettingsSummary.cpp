/*
 * Tells the option panels of the boards inside a widget in words and draws them as images. groups
 * gathers the circles that share a title and type, has panelWords read their panel or takes the
 * words from a Words cache, and sorts the groups by menu place; line and text then format them. A
 * cache returns old words until changed or clear is called. setRowBeforeEntry leaves two
 * properties on a panel, which panelWords and panelPicture read to report a row of jumpers that is
 * not built yet.
 */
#include "SettingsSummary.h"

#include "board/BoardHighlight.h"
#include "board/BoardImage.h"
#include "board/BoardMenus.h"
#include "board/RadioPanel.h"
#include "drawings/BaseAddress.h"
#include "drawings/HardwareDrawing.h"
#include "drawings/TwoJumper.h"

#include "widgets/Control.h"
#include "widgets/Menu.h"

#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <QStringList>
#include <QVariant>
#include <QtMath>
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

// A group with its sort key: type menu, entry in it, running number of the circle. The running
// number is unique, so no two keys are equal.
struct Placed {
    std::tuple<int, int, int> key;
    Group group;
};

const QString dash = QStringLiteral(" \u2014 ");
const char* const rowPlacesProperty = "tkRowBeforeEntry";
const char* const rowOrientationProperty = "tkRowOrientation";

// A panel without the property gives an empty list, which the callers take as no row waiting to be
// built. The panel must not be null.
QList<QRect> rowBeforeEntry(const QWidget* panel)
{
    QList<QRect> places;
    for (const QVariant& place : panel->property(rowPlacesProperty).toList())
        places.append(place.toRect());
    return places;
}

// The row's setting, then what it shows: "IRQ5 — the IRQ5 jumper closed, the others open".
// A row with several jumpers closed, or closed ones without a name, has only the words.
QString rowWords(const QList<const TTwoJumper*>& row)
{
    QStringList closed;
    for (const TTwoJumper* jumper : row) {
        if (jumper->Closed())
            closed.append(jumper->JumperName());
    }
    const QString shown = TTwoJumper::RowText(row);
    // A lone jumper offers no choice between positions, so neither its name nor "None" is put
    // before its words.
    if (row.size() < 2)
        return shown;
    if (closed.isEmpty())
        return QStringLiteral("None") + dash + shown;
    if (closed.size() == 1 && !closed.first().isEmpty())
        return closed.first() + dash + shown;
    return shown;
}

// Typed text as a note quotes it: a long paste is cut, so the line stays a line.
QString quoted(const QString& typed)
{
    constexpr qsizetype longest = 40;
    if (typed.size() <= longest)
        return typed;
    // One place is left for the ellipsis: 50 typed characters become 39 and the ellipsis. If the
    // 39th is the first half of a surrogate pair, 38 are kept, so that the pair is not split.
    qsizetype kept = longest - 1;
    if (typed.at(kept - 1).isHighSurrogate())
        --kept;
    return typed.left(kept) + QChar(0x2026);
}

// Text in a box that names none of its items: the page's handler has nothing to apply.
bool typedNoItem(const QComboBox* box)
{
    const QString text = box->currentText();
    return !text.isEmpty() && box->findText(text, Qt::MatchExactly) < 0;
}

} // namespace

// The cache is keyed by the panel's address. A destroyed panel must therefore be reported through
// changed, or a new one at the same address would get its words. Null is answered without an
// entry.
QString Words::of(const TRadioPanel* panel)
{
    if (!panel)
        return {};
    auto known = m_words.constFind(panel);
    if (known == m_words.constEnd())
        known = m_words.insert(panel, panelWords(panel));
    return *known;
}

QList<Group> groups(const QWidget* root, Words* words)
{
    QList<Placed> placed;
    int order = 0;
    for (const TBoardImage* board : root->findChildren<TBoardImage*>()) {
        // Each circle's group, found in one pass over the board's children: a circle of the
        // board's own class joins the circles of its title and type.
        QHash<std::pair<QString, int>, QList<TBoardHighlight*>> byKey;
        // On a board of a derived class no circles are gathered, so members stays empty below and
        // each circle makes a group of its own.
        const bool grouping = Control::isExactly<TBoardImage>(board);
        const QList<TBoardHighlight*> circles = board->findChildren<TBoardHighlight*>(Qt::FindDirectChildrenOnly);
        if (grouping) {
            for (TBoardHighlight* circle : circles) {
                if (Control::isExactly<TBoardHighlight>(circle))
                    byKey[{circle->Title(), int(circle->HighlightType())}].append(circle);
            }
        }
        for (TBoardHighlight* circle : circles) {
            // Counts on across boards and also for circles skipped below, so groups that have no
            // menu entry keep the order in which they were found.
            ++order;
            const QList<TBoardHighlight*> members =
                grouping ? byKey.value({circle->Title(), int(circle->HighlightType())}) : QList<TBoardHighlight*>{};
            // A group is told once, by its first circle in child order.
            if (!members.isEmpty() && members.first() != circle)
                continue;
            Group group{circle->PlainTitle(), {}, {}};
            // The panel may hang on a later circle of the group than the first, so the first
            // member that has one supplies it.
            for (const TBoardHighlight* member : members) {
                if (member->RadioPanel()) {
                    group.panel = member->RadioPanel();
                    break;
                }
            }
            if (!group.panel)
                group.panel = circle->RadioPanel();
            group.words = words ? words->of(group.panel) : panelWords(group.panel);
            const MenuPlace place = BoardMenus::placeOf(circle);
            // A missing menu place is replaced by 1000 plus a rank, which sorts after the real
            // indexes below 1000. A calibration circle in no type menu gets 1001 as its type key,
            // and the third circle, if it has no entry, 1003 as its entry key.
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
    QStringList drawings;
    QList<const TBaseAddress*> banks;
    QList<const QLineEdit*> edits;
    QList<const QComboBox*> boxes;
    QList<const QWidget*> toldRows;
    bool hasRow = false;
    for (const QWidget* child : panel->findChildren<QWidget*>()) {
        if (const auto* box = qobject_cast<const QComboBox*>(child)) {
            boxes.append(box);
        } else if (const auto* edit = qobject_cast<const QLineEdit*>(child)) {
            // An editable combo box has a line edit as its child. It is left out here because the
            // box's text is read from the box itself.
            if (!qobject_cast<const QComboBox*>(edit->parentWidget()))
                edits.append(edit);
        } else if (const auto* jumper = qobject_cast<const TTwoJumper*>(child)) {
            hasRow = true;
            const QWidget* parent = jumper->parentWidget();
            // The first jumper met under a parent tells the whole row; its siblings are passed
            // over, or the row would be repeated once for each jumper.
            if (toldRows.contains(parent))
                continue;
            toldRows.append(parent);
            QList<const TTwoJumper*> row;
            for (const TTwoJumper* j : parent->findChildren<TTwoJumper*>(Qt::FindDirectChildrenOnly))
                row.append(j);
            drawings.append(rowWords(row));
        } else if (const auto* bank = qobject_cast<const TBaseAddress*>(child)) {
            banks.append(bank);
            drawings.append(bank->BaseAddressStr() + dash + bank->StateText());
        } else if (const auto* drawing = qobject_cast<const THardwareDrawing*>(child)) {
            drawings.append(drawing->StateText());
        }
    }
    // Once a real jumper exists, the stored places no longer count and the row is told as it
    // stands.
    if (!hasRow && !rowBeforeEntry(panel).isEmpty())
        drawings.append(QStringLiteral("None") + dash + QStringLiteral("all jumpers open"));

    // A panel with drawings is set as they show; the fields and boxes only say what the user
    // has typed and not yet applied. Without drawings the fields' texts are the setting.
    QStringList fields;
    QStringList notes;
    for (const QLineEdit* edit : std::as_const(edits)) {
        const QString text = edit->text();
        // The field is compared with the first address bank. With the bank at 2A0, a field reading
        // 2A0 adds nothing and one reading 3C8 adds a note. If the panel has drawings but no bank,
        // the field's text is left out.
        if (!banks.isEmpty()) {
            if (text == banks.first()->BaseAddressStr())
                continue;
            notes.append(text.isEmpty()
                             ? QStringLiteral("the field is empty: type a value and press Enter in it to use it")
                             : QStringLiteral("%1 typed but not entered: press Enter in the field to use it").arg(quoted(text)));
        } else if (drawings.isEmpty()) {
            fields.append(text);
        }
    }
    // Text that names no item is noted even beside drawings, while a valid choice counts as the
    // setting only on a panel without drawings.
    for (const QComboBox* box : std::as_const(boxes)) {
        if (typedNoItem(box))
            notes.append(QStringLiteral("%1 typed, which names no item: pick one from the list to use it")
                             .arg(quoted(box->currentText())));
        else if (drawings.isEmpty())
            fields.append(box->currentText());
    }
    // Empty texts are removed before joining, or they would leave stray separators.
    drawings.removeAll(QString());
    fields.removeAll(QString());
    QString words = drawings.isEmpty() ? fields.join(QStringLiteral(", ")) : drawings.join(QStringLiteral("; "));
    // A note needs a setting to follow. Without notes the words stay empty, and line writes "not
    // set" instead.
    if (words.isEmpty() && !notes.isEmpty())
        words = QStringLiteral("not set");
    for (const QString& note : std::as_const(notes))
        words += QStringLiteral(" (") + note + QLatin1Char(')');
    return words;
}

// Each call replaces the stored places, and an empty list withdraws the row. The orientation is
// stored as an int and cast back when the row is drawn.
void setRowBeforeEntry(QWidget* panel, const QList<QRect>& places, TOrientationType orientation)
{
    if (!panel)
        return;
    QVariantList list;
    for (const QRect& place : places)
        list.append(place);
    panel->setProperty(rowPlacesProperty, list);
    panel->setProperty(rowOrientationProperty, int(orientation));
}

QImage picture(QWidget* widget, qreal ratio)
{
    // Rounded up so that a fraction of a pixel does not cut the edge: a width of 305 at ratio 1.25
    // is 381.25 and becomes 382.
    QImage image(QSize(qCeil(widget->width() * ratio), qCeil(widget->height() * ratio)), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    // A new image holds undefined pixels, so it is filled with the widget's own background before
    // drawing.
    image.fill(widget->palette().color(widget->backgroundRole()));
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return image;
}

QImage panelPicture(TRadioPanel* panel, qreal ratio)
{
    if (!panel)
        return {};
    // A selection in a box's field belongs to the focus, not to the setting.
    struct Selection {
        QPointer<QLineEdit> edit;
        int start;
        int length;
        bool cursorAtStart;
    };
    QList<Selection> selections;
    for (QLineEdit* edit : panel->findChildren<QLineEdit*>()) {
        if (!edit->hasSelectedText())
            continue;
        const int start = edit->selectionStart();
        // The cursor's end of the selection is recorded too, since setting the selection again
        // would otherwise always leave the cursor at its end.
        selections.append({edit, start, int(edit->selectedText().size()), edit->cursorPosition() == start});
        edit->deselect();
    }
    QImage image = picture(panel, ratio);
    for (const Selection& s : std::as_const(selections)) {
        // The pointer turns null if the field was destroyed while the panel was drawn.
        if (!s.edit)
            continue;
        // A negative length selects backwards and leaves the cursor at the start: start 2 and
        // length 3 are restored as setSelection(5, -3).
        if (s.cursorAtStart)
            s.edit->setSelection(s.start + s.length, -s.length);
        else
            s.edit->setSelection(s.start, s.length);
    }

    const QList<QRect> places = rowBeforeEntry(panel);
    if (places.isEmpty() || panel->findChild<TTwoJumper*>())
        return image;
    // The row the panel builds when first entered, all open, drawn on a panel of its colour
    // so that each jumper has the background the real one gets.
    TRadioPanel scratch;
    scratch.setColor(panel->Color());
    const auto orientation = TOrientationType(panel->property(rowOrientationProperty).toInt());
    // The image's pixel ratio scales the painter, so the stored places are used in page pixels
    // without conversion.
    QPainter painter(&image);
    for (const QRect& place : places) {
        // Owned by scratch, which deletes the jumpers when the function ends; the real panel gets
        // no new children.
        auto* jumper = new TTwoJumper(&scratch);
        jumper->setOrientation(orientation);
        jumper->setGeometry(place);
        jumper->setClosed(false);
        jumper->render(&painter, place.topLeft(), QRegion(), QWidget::DrawChildren);
    }
    return image;
}

QString line(const Group& group)
{
    return group.title + QStringLiteral(": ") + (group.words.isEmpty() ? QStringLiteral("not set") : group.words);
}

QString text(const QString& heading, const QList<Group>& groups)
{
    QString result;
    // Without a heading its blank line is dropped as well, and the text starts with the first
    // group.
    if (!heading.isEmpty())
        result += heading + QStringLiteral("\n\n");
    for (const Group& group : groups)
        result += line(group) + QLatin1Char('\n');
    return result;
}

} // namespace SettingsSummary
