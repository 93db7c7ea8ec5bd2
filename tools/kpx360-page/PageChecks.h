#pragma once
// What a page can get wrong that still loads: faults a page engineer wants named before the
// program runs the page. Each fault is one line, "file:line: item: what".

#include <QStringList>

class TForm;

namespace PageLoader {
class PageSource;
}

namespace PageChecks {

// The faults of a page loaded into form, which source describes, sorted by line.
QStringList check(const TForm* form, const PageLoader::PageSource& source);

} // namespace PageChecks
