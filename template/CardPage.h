#pragma once
// The card page: its description, built into the program, loaded into the main window.

class TMainForm;

namespace CardPage {

// Registers the page's component classes and loads the page into form. Throws EPageError
// when the description or its picture cannot be read; the form then holds nothing of it.
void load(TMainForm* form);

} // namespace CardPage
