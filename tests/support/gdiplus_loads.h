#pragma once
// How often GDI+ is loaded into the process, as the loader itself tells it: a library unloaded
// and loaded again between two looks at the loaded modules shows only here.
#include <windows.h>

#include <winternl.h>

namespace testing_support {

// The loader's notification of a loaded DLL (LdrRegisterDllNotification, reason 1).
struct DllLoadedData {
    ULONG flags;
    const UNICODE_STRING* full_name;
    const UNICODE_STRING* base_name;
    void* base;
    ULONG size;
};
using DllNotification = VOID(CALLBACK*)(ULONG reason, const DllLoadedData* data, void* context);
using RegisterDllNotification = LONG(NTAPI*)(ULONG flags, DllNotification notification,
                                             void* context, void** cookie);
using UnregisterDllNotification = LONG(NTAPI*)(void* cookie);

// How often gdiplus.dll is loaded while the action runs; -1 when the loader cannot tell.
inline int GdiplusLoadsDuring(void (*action)()) {
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    auto register_notification = reinterpret_cast<RegisterDllNotification>(
        reinterpret_cast<void*>(GetProcAddress(ntdll, "LdrRegisterDllNotification")));
    auto unregister_notification = reinterpret_cast<UnregisterDllNotification>(
        reinterpret_cast<void*>(GetProcAddress(ntdll, "LdrUnregisterDllNotification")));
    int loads = 0;
    void* cookie = nullptr;
    if (!register_notification || !unregister_notification ||
        register_notification(
            0,
            [](ULONG reason, const DllLoadedData* data, void* context) {
                const UNICODE_STRING& name = *data->base_name;
                if (reason == 1 && CompareStringOrdinal(name.Buffer, name.Length / 2,
                                                        L"gdiplus.dll", -1, TRUE) == CSTR_EQUAL)
                    ++*static_cast<int*>(context);
            },
            &loads, &cookie) != 0)
        return -1;
    action();
    unregister_notification(cookie);
    return loads;
}

// GDI+ is loaded now.
inline bool GdiplusLoaded() {
    return GetModuleHandleW(L"gdiplus.dll") != nullptr;
}

} // namespace testing_support
