#pragma once
// Which components are being edited in a visual page designer. Only whoever creates them for a
// designer marks them; no page and nothing in the running program can.

class QObject;

namespace DesignMode {

// From now on until the object is destroyed.
void mark(QObject* object);
bool of(const QObject* object);

} // namespace DesignMode
