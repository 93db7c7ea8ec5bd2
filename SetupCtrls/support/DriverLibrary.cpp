#include "DriverLibrary.h"

#include <QDir>
#include <QString>
#include <algorithm>

#if defined(Q_OS_WIN)
#include <windows.h>
#else
#include <dlfcn.h>
#include <link.h>
#endif

namespace {

// Only the loader's own search: with a bare name the loader neither tries the current
// directory first nor anything beyond its configured path.
void* openLibrary()
{
#if defined(Q_OS_WIN)
    // The default directories leave out the current directory and PATH.
    return LoadLibraryExW(L"Trovex.dll", nullptr, LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
#else
    void* handle = dlopen(TDriverLibrary::fileName(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return nullptr;
    // A relative or empty entry in the loader's path would find the library through the
    // current directory; such a find is not trusted.
    link_map* map = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name
        || !QDir::isAbsolutePath(QString::fromLocal8Bit(map->l_name))) {
        dlclose(handle);
        return nullptr;
    }
    return handle;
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

const std::array<const char*, TDriverLibrary::SlotCount>& TDriverLibrary::entryPointNames()
{
    static const std::array<const char*, SlotCount> names = {
        "GetNumCards", "QueryCardInfo", "QueryBARBase", "WaitForIRQ", "COSWaitForIRQ",
        "WDGHandleIRQ", "AbortRequest", "CloseCard", "WDGInit", "WDGSetTimeout",
        "WDGSetResetDuration", "WDGPet", "WDGReadTemp", "WDGReadStatus", "WDGStart",
        "WDGStop", "EmergencyReboot", "InPortB", "OutPortB", "InPort",
        "OutPort", "InPortL", "OutPortL", "InPortDWord", "OutPortDWord",
        "RelInPortB", "RelOutPortB", "RelInPort", "RelOutPort", "RelInPortL",
        "RelOutPortL", "RelInPortDWord", "RelOutPortDWord",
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
    m_ready = std::all_of(m_slots.begin(), m_slots.end(), [](QFunctionPointer slot) { return slot != nullptr; });
}

qint32 TDriverLibrary::GetNumCards() const
{
    if (!m_slots[0])
        return 0;
    return reinterpret_cast<TGetNumCards>(m_slots[0])();
}
