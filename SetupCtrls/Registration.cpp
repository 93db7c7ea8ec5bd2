/*
 * Adds the setup control classes to the component registry, then installs their accessible
 * interfaces, so that one call does both.
 */
#include "Registration.h"

#include "Accessibility.h"
#include "board/BoardHighlight.h"
#include "board/BoardImage.h"
#include "board/RadioPanel.h"
#include "drawings/BaseAddress.h"
#include "drawings/ThreeJumper.h"
#include "drawings/TwoJumper.h"
#include "page/ComponentRegistry.h"
#include "support/SetupSupporter.h"

void registerSetupComponents()
{
    ComponentRegistry::add<TBoardImage>();
    ComponentRegistry::add<TBoardHighlight>();
    ComponentRegistry::add<TRadioPanel>();
    ComponentRegistry::add<TBaseAddress>();
    ComponentRegistry::add<TTwoJumper>();
    ComponentRegistry::add<TThreeJumper>();
    ComponentRegistry::add<TSetupSupporter>();
    // However often registration runs, the factory goes in once: a static in the callee guards it.
    installSetupAccessibility();
}
