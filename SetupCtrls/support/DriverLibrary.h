#pragma once
// The binding to the maker's driver library: one per process, shared by every supporter.
// The library is loaded on demand, only from places the system trusts, and never unloaded.
// Of its 33 entry points only GetNumCards is ever called.

#include <QtGlobal>
#include <array>

class TDriverLibrary {
public:
    static constexpr int SlotCount = 33;
    using TGetNumCards = qint32 (*)();

    // The entry points in the order in which they are resolved.
    static const std::array<const char*, SlotCount>& entryPointNames();
    // The system's name for the library: "Trovex.dll" on Windows, "libTrovex.so" elsewhere.
    static const char* fileName();

    static TDriverLibrary& instance();

    TDriverLibrary(const TDriverLibrary&) = delete;
    TDriverLibrary& operator=(const TDriverLibrary&) = delete;

    // Loads the library and resolves every entry point, unless that already succeeded.
    void LoadDriverLibrary();
    // Every entry point was found.
    bool DriverReady() const { return m_ready; }
    bool loaded() const { return m_handle != nullptr; }
    bool hasSlot(int index) const { return m_slots.at(std::size_t(index)) != nullptr; }

    // The number of installed cards; 0 when the library lacks GetNumCards. Zero or less
    // means none.
    qint32 GetNumCards() const;

private:
    TDriverLibrary() = default;

    void* m_handle = nullptr;
    std::array<QFunctionPointer, SlotCount> m_slots{};
    bool m_ready = false;
};
