#pragma once
// What the component classes publish, as the page tools need it: the type of each value a
// page may give, the canonical order of a component's values and the bounds a new component
// starts with. Reads the component registry; defaultBounds needs a QApplication.

#include "PageDocument.h"

#include <QMetaEnum>
#include <QRect>

namespace PageTool {

enum class ValueType {
    Unknown,
    Bound, // Left, Top, Width, Height of a control
    Bool,
    Int,
    String,
    StringList,
    Enum,
    Flags,
    Color, // a TColor: a number or a colour name
    Font,
    Reference,
    Resource,
    Event,
    ControlBool, // values every control takes without a published property
    ControlInt,
    ControlText,
};

struct ValueInfo {
    ValueType type = ValueType::Unknown;
    int order = 0;
    QMetaEnum enumerator;
};

// root tells that className is the page's own class (a form).
ValueInfo describe(const QString& className, const QString& valueName, bool root);
bool isControlClass(const QString& className);
bool knownClass(const QString& className);

// Sorts the values into the canonical order and gives bool, number, enumeration and set values
// their canonical text, and every control its four bounds, all through the tree. Fails on a
// value given twice.
void canonicalize(PageDocument& document, const QString& fileName);

// Where a new control of className stands and how large it is.
QRect defaultBounds(const QString& className);

} // namespace PageTool
