#include "UiNames.h"

namespace PageTool {

QString uiPrefix(ValueType type)
{
    switch (type) {
    case ValueType::Reference: return QStringLiteral("ref_");
    case ValueType::Event: return QStringLiteral("event_");
    case ValueType::Resource: return QStringLiteral("resource_");
    case ValueType::Color: return QStringLiteral("color_");
    case ValueType::Font: return QStringLiteral("font_");
    case ValueType::Unknown: return QStringLiteral("value_");
    default: return {};
    }
}

} // namespace PageTool
