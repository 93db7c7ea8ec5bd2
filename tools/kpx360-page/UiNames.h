#pragma once
// How page values that Qt Designer has no editor for travel in a .ui file: as a dynamic text
// property whose name tells the kind ("ref_RadioPanel", "event_OnClick"). Everything else
// keeps its own name and its own type.

#include "PageSchema.h"

#include <QString>

namespace PageTool {

// The prefix of a value type carried as text, or empty for a type Designer edits itself.
QString uiPrefix(ValueType type);
// The class of a component's widget in Designer: its own, or its placeholder's for a component
// that is no control; and back.
QString uiClassName(const QString& pageClass);
QString pageClassName(const QString& uiClass);

// The page's class, kept on the form's root widget.
inline constexpr const char* pageClassProperty = "pageClass";

} // namespace PageTool
