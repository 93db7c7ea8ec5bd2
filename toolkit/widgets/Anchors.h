#pragma once
// Anchoring of child controls to their parent's edges. An anchored edge keeps its distance to
// the parent's matching edge whenever the parent changes size; with neither left nor right
// anchored the control keeps its relative horizontal position (a bottom-only button stays
// centred), and likewise vertically.

#include "base/Types.h"

class QWidget;

namespace Anchors {

TAnchors get(const QWidget* control);
void set(QWidget* control, TAnchors anchors);

// Applies the anchors of every child of parent for the parent's current size. Runs by itself
// on every resize of the parent; call it after resizing a hidden parent to see the effect at
// once.
void realign(QWidget* parent);

} // namespace Anchors
