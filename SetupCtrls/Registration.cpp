#include "Registration.h"

#include "ComponentRegistry.h"
#include "board/BoardImage.h"

void registerSetupComponents()
{
    ComponentRegistry::add<TBoardImage>(QStringLiteral("TBoardImage"));
}
