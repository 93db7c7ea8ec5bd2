/*
 * Counts the names in an object tree from records of its own. Building an index records the whole
 * tree once; after that a single application-wide event filter reports children that come, go or
 * change parents, and objectNameChanged reports renames. Both paths end in count(), which
 * contains() reads. All indexes stand in one shared list, which the filter walks for each such
 * event.
 */
#include "base/NameIndex.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QPointer>

namespace {

QList<NameIndex*>& indexes()
{
    static QList<NameIndex*> all;
    return all;
}

} // namespace

// Qt tells a parent, not its ancestors, about a new or lost child; one filter on the
// application sees those events for every object, and hands them to the indexes they concern.
class NameWatcher : public QObject {
public:
    explicit NameWatcher(QObject* parent)
        : QObject(parent) {}

    static void ensure()
    {
        // Becomes null when the application object deletes its watcher, so a later application
        // gets a new one.
        static QPointer<NameWatcher> watcher;
        if (watcher || !QCoreApplication::instance())
            return;
        watcher = new NameWatcher(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(watcher);
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ChildAdded: {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            for (NameIndex* index : std::as_const(indexes())) {
                if (index->m_records.contains(receiver))
                    index->added(child);
            }
            break;
        }
        case QEvent::ChildRemoved: {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            for (NameIndex* index : std::as_const(indexes())) {
                const auto it = index->m_records.constFind(child);
                // Compares the recorded parent, since an index may already hold the child under
                // another one.
                if (it != index->m_records.cend() && it->parent == receiver)
                    index->removed(child);
            }
            break;
        }
        case QEvent::ParentChange:
            // A widget that changes parents tells itself.
            for (NameIndex* index : std::as_const(indexes())) {
                const auto it = index->m_records.constFind(receiver);
                const bool inside = index->m_records.contains(receiver->parent());
                // Taken out under the old parent first; if the new parent is indexed too, added()
                // then records the object afresh.
                if (it != index->m_records.cend() && it->parent != receiver->parent())
                    index->removed(receiver);
                if (inside)
                    index->added(receiver);
            }
            break;
        default:
            break;
        }
        // The watcher only listens; true would keep the event from its receiver.
        return false;
    }
};

NameIndex* NameIndex::of(QObject* root)
{
    for (NameIndex* index : std::as_const(indexes())) {
        if (index->m_root == root)
            return index;
    }
    NameWatcher::ensure();
    return new NameIndex(root);
}

NameIndex::NameIndex(QObject* root)
    : QObject(nullptr), m_root(root)
{
    record(root);
    // Listed before setParent(), because the watcher reaches only listed indexes.
    indexes().append(this);
    // Set after the records, so that the index comes in through the watcher like any child.
    setParent(root);
}

NameIndex::~NameIndex()
{
    indexes().removeOne(this);
}

void NameIndex::added(QObject* object)
{
    const auto it = m_records.constFind(object);
    if (it != m_records.cend()) {
        // One move can be reported both as a child event and as a parent change; the second report
        // ends here.
        if (it->parent == object->parent())
            return;
        removed(object);
    }
    // This pointer into the hash is used before record() inserts, since an insertion may move the
    // entries.
    if (Record* parent = m_records.contains(object->parent()) ? &m_records[object->parent()] : nullptr)
        parent->children.append(object);
    record(object);
}

void NameIndex::removed(QObject* object)
{
    const auto it = m_records.find(object);
    if (it == m_records.end())
        return;
    // Copied out because forget() erases the record that the iterator points to.
    const QObject* parent = it->parent;
    forget(object);
    if (const auto p = m_records.find(parent); p != m_records.end())
        p->children.removeOne(object);
}

void NameIndex::record(QObject* object)
{
    Record& rec = m_records[object];
    // The root's own parent lies outside the index, so none is recorded.
    rec.parent = object == m_root ? nullptr : object->parent();
    rec.name = object->objectName();
    count(rec.name, 1);
    // forget() leaves the connection in place, so an object that comes back is already connected;
    // a second connection would run renamed() twice.
    connect(object, &QObject::objectNameChanged, this, &NameIndex::renamed, Qt::UniqueConnection);
    const QObjectList children = object->children();
    rec.children = children;
    // The recursion inserts into m_records and may invalidate rec, which is not touched from here
    // on.
    for (QObject* child : children)
        record(child);
}

// Never reads the object: it may be one whose destruction is under way.
void NameIndex::forget(QObject* object)
{
    const auto it = m_records.find(object);
    if (it == m_records.end())
        return;
    // Moved out before the erase, so that the walk down does not depend on the erased record.
    const QList<QObject*> children = std::move(it->children);
    count(it->name, -1);
    m_records.erase(it);
    for (QObject* child : children)
        forget(child);
}

void NameIndex::count(const QString& name, int delta)
{
    // Unnamed objects have records but take up no name.
    if (name.isEmpty())
        return;
    // Two objects named "Edit1" give 2; when one goes, 1 remains and the name is still taken. At 0
    // the entry is dropped.
    int& n = m_count[name];
    n += delta;
    if (n <= 0)
        m_count.remove(name);
}

void NameIndex::renamed(const QString& name)
{
    // An object that has left the tree may still send this signal; without a record it is ignored.
    const auto it = m_records.find(sender());
    if (it == m_records.end())
        return;
    count(it->name, -1);
    it->name = name;
    count(name, 1);
}
