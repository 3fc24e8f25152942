// Window wrappers: ISICONIC, GETCLASSINFO and SETMENUBACKCOLOR.
#include "helpers/colour_reading.h"
#include "helpers/native_values.h"
#include "kit/handles.h"
#include "runtime/dispatch.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace helpers {

namespace {

using runtime::Argument;
using runtime::Arguments;
using runtime::Value;

// The class record that callers read: ten 32-bit little-endian fields, 40 bytes.
constexpr std::size_t kClassRecordFields = 10;

void AppendField(std::string& record, std::uint64_t value) {
    const auto low = static_cast<std::uint32_t>(value); // handles and addresses: low 32 bits
    for (int byte = 0; byte < 4; ++byte)
        record += static_cast<char>(low >> 8 * byte);
}

template <typename Pointer> std::uint64_t Address(Pointer pointer) {
    return reinterpret_cast<std::uintptr_t>(pointer);
}

// ISICONIC(window): true when the window is minimised.
Value IsIconicRoutine(const Arguments& arguments) {
    return LogicalResult(IsIconic(HandleArgument<HWND>(arguments, 1)));
}

// GETCLASSINFO(instance, class name): the 40-byte record of the class (style, window
// procedure, class extra bytes, window extra bytes, instance, icon, cursor, background,
// menu-name address, class-name address); no value when no class of that name exists for
// the instance. Without an instance the system's own classes are looked among.
Value GetClassInfoRoutine(const Arguments& arguments) {
    const HINSTANCE instance =
        runtime::IsMissing(arguments, 1) ? nullptr : HandleArgument<HINSTANCE>(arguments, 1);
    const std::optional<std::wstring> class_name = NameArgument(arguments, 2);
    WNDCLASSW found{};
    if (!class_name || !GetClassInfoW(instance, class_name->c_str(), &found))
        return Value(); // a null name names no class
    const std::uint64_t fields[kClassRecordFields] = {
        found.style,
        Address(found.lpfnWndProc),
        static_cast<std::uint32_t>(found.cbClsExtra),
        static_cast<std::uint32_t>(found.cbWndExtra),
        Address(found.hInstance),
        Address(found.hIcon),
        Address(found.hCursor),
        Address(found.hbrBackground),
        Address(found.lpszMenuName),
        Address(found.lpszClassName),
    };
    std::string record;
    for (std::uint64_t field : fields)
        AppendField(record, field);
    return Value::Text(record);
}

// The brushes that SETMENUBACKCOLOR made, each with the menus it was given to. A brush is
// freed once none of those menus paints with it any more.
struct MenuBrush {
    kit::UniqueBrush brush;
    std::vector<HMENU> menus;
};
std::vector<MenuBrush> g_menu_brushes;

HBRUSH MenuBackground(HMENU menu) {
    MENUINFO info{};
    info.cbSize = sizeof info;
    info.fMask = MIM_BACKGROUND;
    return GetMenuInfo(menu, &info) ? info.hbrBack : nullptr;
}

void AddWithSubmenus(HMENU menu, std::vector<HMENU>& menus) {
    menus.push_back(menu);
    const int items = GetMenuItemCount(menu); // -1 on failure: no items to look at
    for (int item = 0; item < items; ++item)
        if (HMENU submenu = GetSubMenu(menu, item))
            AddWithSubmenus(submenu, menus);
}

void FreeUnusedMenuBrushes() {
    for (MenuBrush& held : g_menu_brushes)
        std::erase_if(held.menus, [&](HMENU menu) {
            return !IsMenu(menu) || MenuBackground(menu) != held.brush.get();
        });
    std::erase_if(g_menu_brushes, [](const MenuBrush& held) { return held.menus.empty(); });
}

// SETMENUBACKCOLOR(window, colour, submenus): no value. The window's menu bar, and with the
// submenus flag its submenus, paint their background in the colour.
Value SetMenuBackColor(const Arguments& arguments) {
    const HWND window = HandleArgument<HWND>(arguments, 1);
    const bool submenus_too = runtime::ReadLogical(Argument(arguments, 3));
    const HMENU menu = GetMenu(window);
    kit::UniqueBrush brush(CreateSolidBrush(ReadColour(Argument(arguments, 2))));
    MENUINFO info{};
    info.cbSize = sizeof info;
    info.fMask = MIM_BACKGROUND | (submenus_too ? MIM_APPLYTOSUBMENUS : 0);
    info.hbrBack = brush.get();
    // Without a menu bar nothing changes on the screen, and the brush goes at once.
    if (brush && SetMenuInfo(menu, &info)) {
        MenuBrush given{std::move(brush)};
        if (submenus_too)
            AddWithSubmenus(menu, given.menus);
        else
            given.menus.push_back(menu);
        g_menu_brushes.push_back(std::move(given));
        FreeUnusedMenuBrushes();
    }
    DrawMenuBar(window); // fails harmlessly for a window without a menu bar
    return Value();
}

constexpr runtime::NamedRoutine kRoutines[] = {
    {L"ISICONIC", IsIconicRoutine},
    {L"GETCLASSINFO", GetClassInfoRoutine},
    {L"SETMENUBACKCOLOR", SetMenuBackColor},
};
const runtime::RoutineModule kModule(kRoutines);

} // namespace

} // namespace helpers
