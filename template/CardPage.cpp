/*
 * Registers the component classes, loads the page, then resolves the form's pointers, in that
 * order because describeIRQRow uses the IRQPanel pointer that resolveComponents sets.
 */
#include "CardPage.h"

#include "MainForm.h"
#include "Registration.h"
#include "page/ComponentRegistry.h"
#include "page/PageLoader.h"

namespace CardPage {

void load(TMainForm* form)
{
    load(form, QStringLiteral(":/template/card.page.xml"));
}

void load(TMainForm* form, const QString& fileName, PageLoader::PageSource* source)
{
    registerToolkitComponents();
    registerSetupComponents();
    PageLoader::load(fileName, form, form, source);
    form->resolveComponents();
    form->describeIRQRow();
}

} // namespace CardPage
