/*
 * Keeps one open or closed state, draws it, and puts it into words for a single jumper or a whole
 * row. A click toggles the state and then lets an enabled radio panel react, while setClosed
 * leaves the panel out. Names are not stored: JumperName works them out from the sibling labels
 * and combo boxes at each call, and StateText and RowText build on it.
 */
#include "TwoJumper.h"

#include "SideLabels.h"
#include "board/RadioPanel.h"
#include "widgets/Control.h"

#include <QComboBox>
#include <QStringList>

#include <algorithm>
#include <cmath>

TTwoJumper::TTwoJumper(QWidget* parent)
    : TJumper(parent)
{
    resize(34, 18);
}

void TTwoJumper::setClosed(bool closed)
{
    if (closed == m_closed)
        return;
    m_closed = closed;
    update();
    stateChanged();
}

void TTwoJumper::Click()
{
    // The panel judges whether the selection changed against what the user saw before this
    // click, not against the toggle below.
    const bool closedBefore = m_closed;
    m_closed = !m_closed;
    update();
    stateChanged();
    // Only a parent of exactly this class is consulted. The toggle has already been made and
    // reported, so SelectJumper gets the earlier state as an argument.
    if (Control::isExactly<TRadioPanel>(parentWidget())) {
        auto* panel = static_cast<TRadioPanel*>(parentWidget());
        if (panel->RadioEnabled())
            panel->SelectJumper(this, closedBefore);
    }
    TJumper::Click();
}

void TTwoJumper::drawUpright(QImage& work)
{
    const int w = pageSize().width();
    const int h = pageSize().height();

    const QRgb background = toQColor(parentColor()).rgb();
    rectangle(work, box(0, 0, w, h), background, background);

    const QRgb black = toQColor(clBlack).rgb();
    if (m_closed) {
        const QRgb cap = toQColor(JumperColor()).rgb();
        // Here the cap's edge follows BorderStyle, unlike the three-pin cap, which is always edged
        // in black.
        rectangle(work, box(0, 0, w, h), BorderStyle() == bsSingle ? black : cap, cap);
    } else {
        const QRgb base = toQColor(BaseColor()).rgb();
        roundRectangle(work, box(1, 1, w - 1, h - 1), h / 2, BorderStyle() == bsSingle ? black : base, base);
    }

    // At 34 x 18, p = 10 and r = 3, which centres the pins on 11 and 23.
    const int p = int(std::nearbyint(w / 3.5));
    const int r = std::min(p / 3, int(std::nearbyint(h / 4.0)));
    const int cy = h / 2;
    const QRgb pin = toQColor(PinColor()).rgb();
    for (const int cx : {p + 1, w - p - 1})
        filledCircle(work, box(cx - r, cy - r, cx + r, cy + r), pin);
}

QString TTwoJumper::JumperName() const
{
    const QWidget* parent = parentWidget();
    if (!parent)
        return {};
    QList<const TTwoJumper*> row;
    for (QObject* child : parent->children()) {
        // Hidden jumpers must not compete for labels, or one could claim a caption with nothing on
        // screen to show for it.
        if (auto* jumper = qobject_cast<TTwoJumper*>(child); jumper && !jumper->isHidden())
            row.append(jumper);
    }
    // A label belongs to the jumper it stands nearest to, so a row of jumpers under a row of
    // numbers shares them out one each.
    QString caption;
    double best = SideLabels::reach;
    for (const SideLabels::Label& label : SideLabels::siblingLabels(this)) {
        const QRectF rect(label.rect);
        const double mine = SideLabels::distance(QRectF(geometry()), rect);
        // best starts at the reach, so a label exactly 20 away still counts; at equal distance a
        // later label replaces an earlier one.
        if (mine > best)
            continue;
        // Only a strictly nearer jumper takes the label away; one standing midway between two can
        // name both.
        const bool nearestToMe = std::none_of(row.begin(), row.end(), [&](const TTwoJumper* other) {
            return other != this && SideLabels::distance(QRectF(other->geometry()), rect) < mine;
        });
        if (nearestToMe) {
            best = mine;
            caption = label.caption;
        }
    }
    // A caption with anything but digits in it is already a name and is returned as it stands.
    if (caption.isEmpty() || !std::all_of(caption.begin(), caption.end(), [](QChar c) { return c.isDigit(); }))
        return caption;
    // A bare number is what the box beside the row calls a word and that number.
    for (const QComboBox* box : parent->findChildren<QComboBox*>(Qt::FindDirectChildrenOnly)) {
        for (int i = 0; i < box->count(); ++i) {
            const QString item = box->itemText(i);
            // For caption "5", "IRQ5" leaves the word "IRQ" and matches, but "IRQ15" leaves "IRQ1"
            // and is passed over. The min keeps chopped within the length of items shorter than
            // the caption.
            const QStringView word = QStringView(item).chopped(std::min(item.size(), caption.size()));
            if (item.endsWith(caption) && !word.isEmpty() && std::all_of(word.begin(), word.end(), [](QChar c) { return c.isLetter(); }))
                return item;
        }
    }
    return caption;
}

QString TTwoJumper::StateText() const
{
    const QString name = JumperName();
    const QString subject = name.isEmpty() ? QStringLiteral("jumper") : name + QStringLiteral(" jumper");
    return subject + (m_closed ? QStringLiteral(" closed") : QStringLiteral(" open"));
}

QString TTwoJumper::RowText(QList<const TTwoJumper*> row)
{
    // Null entries go before the row is counted, sorted or dereferenced.
    row.removeAll(nullptr);
    if (row.isEmpty())
        return {};
    if (row.size() == 1)
        return row.first()->StateText();
    // Sorting by x, then y, makes the numbers given below follow the places on screen, whatever
    // order the caller used.
    std::stable_sort(row.begin(), row.end(), [](const TTwoJumper* a, const TTwoJumper* b) {
        return std::pair(a->x(), a->y()) < std::pair(b->x(), b->y());
    });
    QStringList closed;
    for (int i = 0; i < row.size(); ++i) {
        if (!row[i]->Closed())
            continue;
        const QString name = row[i]->JumperName();
        // An unnamed jumper is called by its place in the whole row, open ones included: the third
        // is "number 3".
        closed.append(name.isEmpty() ? QStringLiteral("number %1").arg(i + 1) : name);
    }
    if (closed.isEmpty())
        return QStringLiteral("all jumpers open");
    if (closed.size() == row.size())
        return QStringLiteral("all jumpers closed");
    // With "IRQ5" and "IRQ7" closed out of three, the result is "the IRQ5 and IRQ7 jumpers closed,
    // the others open".
    const QString names = closed.size() == 1
        ? closed.first() + QStringLiteral(" jumper")
        : closed.mid(0, closed.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + closed.last()
            + QStringLiteral(" jumpers");
    return QStringLiteral("the ") + names + QStringLiteral(" closed, the others open");
}
