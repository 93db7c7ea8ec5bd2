#pragma once
// Text forms of a circle's title: the plain caption of its popup, the identifier its menu
// entry is named after, and the smallest free name for a new menu item.

#include <QString>
#include <functional>

namespace Titles {

// "Base &Address" -> "Base Address".
QString RemoveAmpersands(const QString& title);

// A valid identifier, or an empty text, comes back unchanged. Anything else loses its leading
// characters up to the first ASCII letter or "_", then every later character that is not an
// ASCII letter, digit or "_": "Base &Address" -> "BaseAddress", "12 x" -> "x".
QString MakeIdentifier(const QString& title);

// prefix + n for the smallest n from 1 up that taken() refuses.
QString FreeName(const QString& prefix, const std::function<bool(const QString&)>& taken);

} // namespace Titles
