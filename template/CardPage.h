#pragma once
// The card page: its description, built into the program, loaded into the main window.

#include <QString>

class TMainForm;

namespace PageLoader {
class PageSource;
}

namespace CardPage {

// Registers the page's component classes and loads the page into form. Throws EPageError
// when the description or its picture cannot be read; the form then holds nothing of it.
void load(TMainForm* form);
// The same for a page from a file, as a page engineer tries one; source as the loader's.
void load(TMainForm* form, const QString& fileName, PageLoader::PageSource* source = nullptr);

} // namespace CardPage
