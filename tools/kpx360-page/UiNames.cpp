/*
 * Maps class names and value kinds between a page and a Designer form. The two class mappings undo
 * each other for known classes that are no controls; other names normally pass through unchanged.
 */
#include "UiNames.h"

namespace PageTool {

namespace {
const QString placeholderSuffix = QStringLiteral("Placeholder");
}

QString uiClassName(const QString& pageClass)
{
    return knownClass(pageClass) && !isControlClass(pageClass) ? pageClass + placeholderSuffix : pageClass;
}

QString pageClassName(const QString& uiClass)
{
    // The suffix alone proves nothing: it comes off only when a known non-control class remains.
    if (uiClass.endsWith(placeholderSuffix)) {
        const QString component = uiClass.chopped(placeholderSuffix.size());
        if (knownClass(component) && !isControlClass(component))
            return component;
    }
    return uiClass;
}

QString uiPrefix(ValueType type)
{
    // The underscore belongs to the prefix, and UiToPage compares it too.
    switch (type) {
    case ValueType::Reference: return QStringLiteral("ref_");
    case ValueType::Event: return QStringLiteral("event_");
    case ValueType::Resource: return QStringLiteral("resource_");
    case ValueType::Color: return QStringLiteral("color_");
    case ValueType::Font: return QStringLiteral("font_");
    default: return {};
    }
}

} // namespace PageTool
