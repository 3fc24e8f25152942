#include "kit/instance.h"

#include "kit/seams.h"

#include <windows.h>

#include <algorithm>

namespace kit {

namespace {
bool g_exe_running = false;
}

std::wstring InstanceMutexName(const std::wstring& program_path) {
    std::wstring name = program_path;
    std::replace(name.begin(), name.end(), L'\\', L'_');
    return name;
}

void InitInstance() {
    // Never closed: the name stays taken while this copy runs.
    HANDLE mutex = CreateMutexW(nullptr, FALSE, InstanceMutexName(ProgramPath()).c_str());
    g_exe_running = mutex && GetLastError() == ERROR_ALREADY_EXISTS;
}

bool IsExeRunning() {
    return g_exe_running;
}

} // namespace kit
