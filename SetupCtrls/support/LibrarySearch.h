#pragma once
// Where the driver library may be taken from. The loader's own search for a bare name also
// looks through relative and empty search-path entries, which resolve against the current
// directory, and opening a library runs its code: so the program finds the file itself, in the
// places the loader trusts for the system, and opens it by that absolute path.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace LibrarySearch {

// The absolute entries of a library search path (LD_LIBRARY_PATH), in order. Entries are
// separated by ':' or ';' as the loader reads them; relative and empty ones are left out.
QStringList absoluteEntries(const QString& searchPath);

// The paths that a listing of the loader's cache (the output of `ldconfig -p`) gives for
// fileName, in the listing's order; only absolute paths.
QStringList cachedPaths(const QByteArray& listing, const QString& fileName);

// Every place fileName may be opened from, in search order, each once: the absolute
// LD_LIBRARY_PATH entries (none for a privileged process, like the loader), the loader's
// cache, then the absolute directories of the loader's own search list for this program
// (its run path and the system directories). Empty on systems without that loader.
QStringList trustedCandidates(const QString& fileName);

} // namespace LibrarySearch
