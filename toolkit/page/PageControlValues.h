#pragma once
// The values every control takes without a published property of its own (Left, Top, Width,
// Height, Visible, Enabled, TabOrder, Anchors, Hint), and every component's Tag.

#include "page/PageReader.h"
#include "page/PageTabOrder.h"

#include <QObject>

namespace PageLoader {

// Reads and applies the current property element named name; refOrResource tells that the
// element gave a reference or a resource, which none of these take.
void applyControlValue(PageReader& reader, QObject* object, const QString& name, bool refOrResource,
                       PageTabOrder& tabOrder, const Where& where);

} // namespace PageLoader
