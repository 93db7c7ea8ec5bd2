/*
 * Opens the driver library and fills a table of function pointers, one slot for each name in
 * entryPointNames. The binding counts as ready only when every slot is filled, but GetNumCards
 * depends on its own slot alone. Until LoadDriverLibrary has run the slots are null, so the card
 * count is 0.
 */
#include "DriverLibrary.h"

#include "LibrarySearch.h"

#include <QFile>
#include <QString>
#include <algorithm>

#if defined(Q_OS_WIN)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace {

void* openLibrary()
{
#if defined(Q_OS_WIN)
    // The default directories leave out the current directory and PATH.
    return LoadLibraryExW(L"Trovex.dll", nullptr, LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
#else
    // By absolute path only: a bare name would let the loader map a library from the current
    // directory, and mapping it already runs its constructors.
    const QStringList candidates = LibrarySearch::trustedCandidates(QString::fromLatin1(TDriverLibrary::fileName()));
    // The first candidate that opens wins. RTLD_NOW makes unresolved symbols fail here, where the
    // next path can still be tried, and RTLD_LOCAL keeps the library's symbols from serving
    // libraries loaded later.
    for (const QString& path : candidates) {
        if (void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL))
            return handle;
    }
    return nullptr;
#endif
}

QFunctionPointer lookUp(void* handle, const char* name)
{
#if defined(Q_OS_WIN)
    return reinterpret_cast<QFunctionPointer>(GetProcAddress(static_cast<HMODULE>(handle), name));
#else
    return reinterpret_cast<QFunctionPointer>(dlsym(handle, name));
#endif
}

} // namespace

// A name's position is its slot index. "GetNumCards" must stay first because the method of that
// name calls slot 0 through a fixed function type.
const std::array<const char*, TDriverLibrary::SlotCount>& TDriverLibrary::entryPointNames()
{
    static const std::array<const char*, SlotCount> names = {
        "GetNumCards",
        "QueryCardInfo",
        "QueryBARBase",
        "WaitForIRQ",
        "COSWaitForIRQ",
        "WDGHandleIRQ",
        "AbortRequest",
        "CloseCard",
        "WDGInit",
        "WDGSetTimeout",
        "WDGSetResetDuration",
        "WDGPet",
        "WDGReadTemp",
        "WDGReadStatus",
        "WDGStart",
        "WDGStop",
        "EmergencyReboot",
        "InPortB",
        "OutPortB",
        "InPort",
        "OutPort",
        "InPortL",
        "OutPortL",
        "InPortDWord",
        "OutPortDWord",
        "RelInPortB",
        "RelOutPortB",
        "RelInPort",
        "RelOutPort",
        "RelInPortL",
        "RelOutPortL",
        "RelInPortDWord",
        "RelOutPortDWord",
    };
    return names;
}

const char* TDriverLibrary::fileName()
{
#if defined(Q_OS_WIN)
    return "Trovex.dll";
#else
    return "libTrovex.so";
#endif
}

TDriverLibrary& TDriverLibrary::instance()
{
    static TDriverLibrary binding;
    return binding;
}

void TDriverLibrary::LoadDriverLibrary()
{
    // The test is for readiness, not for a handle, so a call after a failed or incomplete load
    // tries again.
    if (m_ready)
        return;
    void* handle = openLibrary();
    if (!handle)
        return;
    // Kept for the rest of the run, complete or not.
    m_handle = handle;
    const auto& names = entryPointNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        m_slots[i] = lookUp(handle, names[i]);
    // One missing entry point keeps the binding from being ready, yet the slots that were found
    // stay filled.
    m_ready = std::all_of(m_slots.begin(), m_slots.end(), [](QFunctionPointer slot) { return slot != nullptr; });
}

qint32 TDriverLibrary::GetNumCards() const
{
    if (!m_slots[0])
        return 0;
    return reinterpret_cast<TGetNumCards>(m_slots[0])();
}
