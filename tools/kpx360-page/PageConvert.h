#pragma once
// The conversions of kpx360-page between files: page to .ui, .ui to page, and a page into its
// canonical form. Each reads one file and writes another through QSaveFile, so a failure
// leaves an existing output as it was. The component classes must be registered first.

#include <QString>

namespace PageTool {

void registerComponents();

// Each throws ConvertError with "file:line: message".
void convertPageToUi(const QString& pageFile, const QString& uiFile);
void convertUiToPage(const QString& uiFile, const QString& pageFile);
void formatPage(const QString& pageFile, const QString& outFile);

} // namespace PageTool
