#pragma once
// Helper objects kept as direct children of what they serve.

#include <QHash>
#include <QObject>

// Found again by its class: by the C++ class, not by a name and Qt's meta-object. The helpers
// declare no Q_OBJECT, so Qt would take any child of that name for one, and a process that
// holds two copies of the toolkit (a test beside the Designer plugin) would hand one copy's
// helper to the other. For a parent of few children.
template <class Helper>
Helper* helperChild(const QObject* parent)
{
    for (QObject* child : parent->children()) {
        if (auto* helper = dynamic_cast<Helper*>(child))
            return helper;
    }
    return nullptr;
}

// One helper for each parent, found through a table of its own: for a parent of thousands of
// children, walking them to find it would cost what the helper saves. Helper derives from
// ParentHelper<Helper> and has a constructor taking the parent.
template <class Helper, class Parent = QObject>
class ParentHelper : public QObject {
public:
    // The parent's helper, made at the first call.
    static Helper* of(Parent* parent)
    {
        Helper*& helper = table()[parent];
        if (!helper)
            helper = new Helper(parent);
        return helper;
    }

protected:
    explicit ParentHelper(Parent* parent)
        : QObject(parent), m_parent(parent) {}
    ~ParentHelper() override { table().remove(m_parent); }

    Parent* parentObject() const { return m_parent; }

private:
    static QHash<const Parent*, Helper*>& table()
    {
        static QHash<const Parent*, Helper*> all;
        return all;
    }

    Parent* m_parent;
};
