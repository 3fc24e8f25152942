#include "bench/gui_objects.h"

#include <winternl.h>

namespace bench {

namespace {

// Wine does not count a process's GDI objects (GetGuiResources is a stub there). Its GDI handle
// table, which the process environment block points to as on Windows, holds this process's
// objects alone, so its used entries are counted instead.
DWORD GdiHandleTableEntriesInUse() {
    constexpr size_t kHandleTableOffset = 0xF8; // of the 64-bit process environment block
    constexpr int kTableEntries = 65536;
    struct Entry {
        ULONG64 object;
        USHORT owner;
        USHORT count;
        USHORT unique;
        USHORT type; // the low 7 bits are 0 in a free entry
        ULONG64 user;
    };
    static_assert(sizeof(Entry) == 24);
    PROCESS_BASIC_INFORMATION process{};
    if (NtQueryInformationProcess(GetCurrentProcess(), ProcessBasicInformation, &process,
                                  sizeof(process), nullptr) != 0)
        return 0;
    auto* block = reinterpret_cast<const BYTE*>(process.PebBaseAddress);
    auto* table = *reinterpret_cast<const Entry* const*>(block + kHandleTableOffset);
    if (!table)
        return 0;
    DWORD used = 0;
    for (int i = 0; i < kTableEntries; ++i)
        used += (table[i].type & 0x7F) != 0;
    return used;
}

} // namespace

DWORD GdiObjects() {
    SetLastError(0);
    DWORD count = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    return count || GetLastError() != ERROR_CALL_NOT_IMPLEMENTED ? count
                                                                 : GdiHandleTableEntriesInUse();
}

DWORD UserObjects() {
    SetLastError(0);
    DWORD count = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
    if (count || GetLastError() != ERROR_CALL_NOT_IMPLEMENTED)
        return count;
    DWORD windows = 0;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND top, LPARAM param) -> BOOL {
            auto& counted = *reinterpret_cast<DWORD*>(param);
            ++counted;
            EnumChildWindows(
                top,
                [](HWND, LPARAM inner) -> BOOL {
                    ++*reinterpret_cast<DWORD*>(inner);
                    return TRUE;
                },
                param);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

} // namespace bench
