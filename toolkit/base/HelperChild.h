#pragma once
// Helper objects kept as direct children of what they serve, found again by their class. By the
// C++ class, not by a name and Qt's meta-object: the helpers declare no Q_OBJECT, so Qt would
// take any child of that name for one, and a process that holds two copies of the toolkit
// (a test beside the Designer plugin) would hand one copy's helper to the other.

#include <QObject>

template <class Helper>
Helper* helperChild(const QObject* parent)
{
    for (QObject* child : parent->children()) {
        if (auto* helper = dynamic_cast<Helper*>(child))
            return helper;
    }
    return nullptr;
}
