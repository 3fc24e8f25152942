#pragma once
// The owner-drawn popup menu of a window's notification-area icon.
#include "kit/window.h"

#include <optional>

namespace kit {

// Process-wide: menu items defined from now on are owner-drawn. Returns the previous setting.
bool NewMenuStyle(bool owner_drawn);

// Starts the tray menu of the window being defined.
void DefineNotifyMenu();
// Appends an item; without a name it is called "DummyMenuName" + its control index.
void DefineMenuItem(const std::wstring& caption, Handler action, const std::wstring& name = L"");
// Appends a separator: drawn by the kit, but no control and no name.
void DefineSeparator();
// The menu becomes the tray menu of the window being defined.
void EndMenuDefinition();

// Loads the bitmap resource (or bitmap file) and gives it to the item, freeing the one it held.
void SetMenuItemBitmap(const std::wstring& item, const std::wstring& window,
                       const std::wstring& picture);

// Pops the window's tray menu up at the cursor; returns when it closed. Where windows may not
// open (a face being rebuilt, the tray menu's own loop), it pops up once they may.
void PopupTrayMenu(Window& window);

// Measures and paints the owner-drawn items of the window's menus. Nothing for any other message.
std::optional<LRESULT> HandleMenuItemMessage(Window& window, UINT message, LPARAM lparam);

} // namespace kit
