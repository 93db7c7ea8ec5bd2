#pragma once
// Small services every control shares: the integer tag, exact class tests, the loading flag
// and the outer size of a control's parent.

#include <QObject>
#include <QSize>

class QWidget;

namespace Control {

int tag(const QObject* object);
void setTag(QObject* object, int tag);

// The class tests of the board view compare the exact class; a derived class does not count.
template <class T>
bool isExactly(const QObject* object)
{
    return object && object->metaObject() == &T::staticMetaObject;
}

// True while the page description that created the component is being read.
bool isLoading(const QObject* object);
void setLoading(QObject* object, bool loading);

// The window a control belongs to when its parent is a form's client area, else the parent.
// Forms count with their frame and caption (their outer size).
QWidget* logicalParent(const QWidget* control);
QSize parentOuterSize(const QWidget* control);
QPoint parentPosition(const QWidget* control);

} // namespace Control
