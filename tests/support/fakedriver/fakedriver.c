/* A stand-in for the maker's driver library. FAKE_CARD_COUNT is what GetNumCards returns;
   FAKE_PARTIAL leaves out the relative port entry points, FAKE_NO_COUNT leaves out
   GetNumCards as well. The bodies do nothing: only GetNumCards is ever called. Mapping the
   library runs its constructor, which appends its variant's name as a line to the file that
   FAKE_DRIVER_MARK names, so a test sees whose code ran at all, even if it was closed again. */

#include <stdio.h>
#include <stdlib.h>

__attribute__((constructor)) static void leaveMark(void)
{
    const char* mark = getenv("FAKE_DRIVER_MARK");
    FILE* file = mark ? fopen(mark, "a") : NULL;
    if (file) {
        fputs(FAKE_VARIANT "\n", file);
        fclose(file);
    }
}

#define EXPORT __attribute__((visibility("default")))
#define ENTRY(name) \
    EXPORT void name(void) {}

#ifndef FAKE_NO_COUNT
EXPORT int GetNumCards(void)
{
    return FAKE_CARD_COUNT;
}
#endif

ENTRY(QueryCardInfo)
ENTRY(QueryBARBase)
ENTRY(WaitForIRQ)
ENTRY(COSWaitForIRQ)
ENTRY(WDGHandleIRQ)
ENTRY(AbortRequest)
ENTRY(CloseCard)
ENTRY(WDGInit)
ENTRY(WDGSetTimeout)
ENTRY(WDGSetResetDuration)
ENTRY(WDGPet)
ENTRY(WDGReadTemp)
ENTRY(WDGReadStatus)
ENTRY(WDGStart)
ENTRY(WDGStop)
ENTRY(EmergencyReboot)
ENTRY(InPortB)
ENTRY(OutPortB)
ENTRY(InPort)
ENTRY(OutPort)
ENTRY(InPortL)
ENTRY(OutPortL)
ENTRY(InPortDWord)
ENTRY(OutPortDWord)

#if !defined(FAKE_PARTIAL) && !defined(FAKE_NO_COUNT)
ENTRY(RelInPortB)
ENTRY(RelOutPortB)
ENTRY(RelInPort)
ENTRY(RelOutPort)
ENTRY(RelInPortL)
ENTRY(RelOutPortL)
ENTRY(RelInPortDWord)
ENTRY(RelOutPortDWord)
#endif
