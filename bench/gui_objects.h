#pragma once
// The GDI and USER objects the running process holds, counted also where the platform does not
// count them (Wine answers GetGuiResources with 0).
#include <windows.h>

namespace bench {

// GetGuiResources where it counts; else the used entries of the process's GDI handle table.
DWORD GdiObjects();
// GetGuiResources where it counts; else the thread's windows, child windows included.
DWORD UserObjects();

} // namespace bench
