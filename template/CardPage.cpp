#include "CardPage.h"

#include "ComponentRegistry.h"
#include "MainForm.h"
#include "PageLoader.h"
#include "Registration.h"

namespace CardPage {

void load(TMainForm* form)
{
    registerToolkitComponents();
    registerSetupComponents();
    PageLoader::load(QStringLiteral(":/template/card.page.xml"), form, form);
    form->resolveComponents();
    form->describeIRQRow();
}

} // namespace CardPage
