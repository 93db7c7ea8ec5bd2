#pragma once
// What every reader of a page description refuses with, and the bounds it holds a page to.

#include "base/Exceptions.h"

#include <QtGlobal>

// A page description that cannot be loaded.
class EPageError : public Exception {
public:
    using Exception::Exception;
};

namespace PageLoader {

// The longest single text a page may hold (a value, a line, an attribute), in characters. No
// page needs more, and a huge caption breaks the window system's requests.
inline constexpr qsizetype maxTextLength = 64 * 1024;

// Bounds for pages from outside: beyond them a page only hurts. Qt paints siblings
// recursively, and 100,000 of them overflow the stack; a control's pixels are allocated
// whole, whatever part of it shows; a resource is read into memory at once.
inline constexpr int maxComponents = 10000;
inline constexpr int maxControlSize = 16384;
inline constexpr qint64 maxResourceSize = qint64(64) * 1024 * 1024;

} // namespace PageLoader
