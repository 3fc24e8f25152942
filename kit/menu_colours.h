#pragma once
// The look of the kit's owner-drawn menus: the process-wide colour table, the measuring and
// painting rules.
#include <windows.h>

#include <array>
#include <string>
#include <vector>

namespace kit {

constexpr int kMenuColourSlots = 28;

// Slot roles, numbered 1..28 as in the table.
enum MenuColourSlot : int {
    kItemText = 8,
    kSelectedItemText = 9,
    kDisabledItemText = 10,
    kItemLeft = 11,
    kItemRight = 12,
    kSelectedTop = 13,
    kSelectedBottom = 14,
    kDisabledLeft = 15,
    kDisabledRight = 16,
    kStripLeft = 17,
    kStripRight = 18,
    kSeparatorLine = 19,
    kSeparatorLineBelow = 20,
    kSelectedFrame = 21,
    kCheckTick = 25,
    kCheckFill = 26,
    kCheckBorder = 27,
    kDisabledCheckTick = 28,
};

// Menu layout in pixels.
constexpr int kMenuPictureSize = 16;
constexpr int kMenuPictureCell = 20;
constexpr int kMenuMargin = 4;
constexpr int kMenuStripWidth = kMenuPictureCell + kMenuMargin / 2;  // 22
constexpr int kMenuCaptionLeft = kMenuPictureCell + kMenuMargin + 2; // 26
constexpr int kMenuExtraWidth = kMenuPictureCell + kMenuMargin + 8;  // 32
constexpr int kMenuSeparatorHeight = 2 * kMenuMargin;                // 8

// A copy of the table in slot order (element 0 is slot 1).
std::vector<long long> GetMenuColours();
// Replaces slots 1..28 when given at least 28 values; otherwise nothing changes.
void SetMenuColours(const std::vector<long long>& colours);
COLORREF MenuColour(int slot);

// What the kit keeps for each owner-drawn item.
struct MenuItemRecord {
    UINT command = 0; // 0 for a separator
    std::wstring caption;
    HBITMAP picture = nullptr; // owned by the item's control
    bool separator = false;
};

// How the platform asks for an item to be drawn.
struct MenuItemState {
    bool selected = false; // highlighted by the mouse or the keyboard
    bool disabled = false;
    bool checked = false; // the platform's check state: a drawn check box instead of the picture
};

SIZE MeasureMenuItem(HWND window, const MenuItemRecord& item);
void PaintMenuItem(HDC dc, RECT rect, const MenuItemRecord& item, MenuItemState state);

} // namespace kit
