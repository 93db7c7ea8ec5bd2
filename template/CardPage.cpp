#include "CardPage.h"

#include "page/ComponentRegistry.h"
#include "MainForm.h"
#include "page/PageLoader.h"
#include "Registration.h"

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
