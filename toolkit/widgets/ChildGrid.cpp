/*
 * Answers which visible children of a widget lie beneath a given one within a rectangle, lowest
 * first. Children are numbered in Qt's stacking order and filed by number in the square cells they
 * touch, so a question looks at a few cells instead of every child. Events only mark the grid as
 * out of date, and the next question rebuilds it, so a thousand moves in a row cost one rebuild.
 */
#include "widgets/ChildGrid.h"

#include "base/HelperChild.h"

#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace {

constexpr int cellSize = 32;
// A child over more cells than this is asked on every question instead of filed in them.
constexpr qint64 mostCells = 64;

qint64 cellKey(int column, int row)
{
    // The column takes the upper half and the row the lower. Without the cast to quint32, a
    // negative row would spread its sign over the column's bits.
    return (qint64(column) << 32) ^ quint32(row);
}

int cellOf(int coordinate)
{
    // Rounds down on both sides of zero: -1 and -32 give cell -1, and -33 gives -2. Plain division
    // would put -1 in cell 0 together with 0 to 31.
    return coordinate >= 0 ? coordinate / cellSize : -((-coordinate + cellSize - 1) / cellSize);
}

class Grid : public ParentHelper<Grid, QWidget> {
public:
    explicit Grid(QWidget* parent)
        : ParentHelper(parent)
    {
        parent->installEventFilter(this);
    }

    QList<QWidget*> below(const QWidget* before, const QRect& area)
    {
        if (area.isEmpty())
            return {};
        if (!m_known)
            build();
        // Numbers below end lie beneath before. With no before, every child qualifies; with a
        // widget that is not a child here, end is -1 and nothing does.
        const int end = before ? int(m_place.value(before, -1)) : int(m_children.size());
        QList<int> found;
        const auto consider = [&](int at) {
            if (at < end)
                found.append(at);
        };
        const qint64 columns = cellOf(area.right()) - cellOf(area.left()) + 1;
        const qint64 rows = cellOf(area.bottom()) - cellOf(area.top()) + 1;
        if (columns * rows > m_children.size()) {
            // A rectangle over more cells than there are children: asking each costs less.
            for (int at = 0; at < end; ++at)
                found.append(at);
        } else {
            for (const int at : std::as_const(m_large))
                consider(at);
            for (int row = cellOf(area.top()); row <= cellOf(area.bottom()); ++row) {
                for (int column = cellOf(area.left()); column <= cellOf(area.right()); ++column) {
                    for (const int at : m_cells.value(cellKey(column, row)))
                        consider(at);
                }
            }
        }
        // A child is found once for each searched cell it touches. Sorting restores the stacking
        // order and brings the repeats together, which unique() needs.
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
        QList<QWidget*> result;
        for (const int at : std::as_const(found)) {
            QWidget* child = m_children[at];
            // Sharing a cell does not mean touching the area, so the geometry is compared here.
            // Visibility is asked now because showing or hiding a child does not mark the grid as
            // out of date.
            if (child && !child->isWindow() && child->isVisible() && child->geometry().intersects(area))
                result.append(child);
        }
        return result;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        // A child may still be under construction when ChildAdded arrives, so it is not examined
        // here.
        case QEvent::ChildAdded:
        case QEvent::ChildRemoved:
            if (watched == parentObject())
                m_known = false;
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::ZOrderChange:
            // The filter sits on the parent and on its children. The parent's own move leaves its
            // children's coordinates as they were.
            if (watched != parentObject())
                m_known = false;
            break;
        default:
            break;
        }
        return false;
    }

private:
    void build()
    {
        m_children.clear();
        m_place.clear();
        m_cells.clear();
        m_large.clear();
        for (QObject* object : parentObject()->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            if (!child)
                continue;
            const int at = int(m_children.size());
            m_children.append(child);
            m_place.insert(child, at);
            // Installing the same filter again at a rebuild does not make it run twice; Qt keeps
            // one entry.
            child->installEventFilter(this);
            const QRect r = child->geometry();
            // An empty child goes into no cell but keeps its number, so it can still serve as
            // before.
            if (r.isEmpty())
                continue;
            const int left = cellOf(r.left());
            const int right = cellOf(r.right());
            const int top = cellOf(r.top());
            const int bottom = cellOf(r.bottom());
            // A child of 256 by 256 that starts on a cell edge covers 8 by 8 cells, exactly 64,
            // and is filed; one cell more in either direction puts it in m_large.
            if (qint64(right - left + 1) * (bottom - top + 1) > mostCells) {
                m_large.append(at);
                continue;
            }
            for (int row = top; row <= bottom; ++row) {
                for (int column = left; column <= right; ++column)
                    m_cells[cellKey(column, row)].append(at);
            }
        }
        m_known = true;
    }

    bool m_known = false;
    QList<QPointer<QWidget>> m_children;
    QHash<const QWidget*, int> m_place;
    QHash<qint64, QList<int>> m_cells;
    QList<int> m_large;
};

} // namespace

namespace ChildGrid {

QList<QWidget*> below(QWidget* parent, const QWidget* before, const QRect& area)
{
    return Grid::of(parent)->below(before, area);
}

} // namespace ChildGrid
