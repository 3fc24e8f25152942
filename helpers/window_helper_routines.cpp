// Helpers for windows built with the kit: LBLBOX, SHOWBTNDROPMENU and ALLCHILDRELEASE.
#include "helpers/colour_reading.h"
#include "helpers/native_values.h"
#include "kit/label.h"
#include "kit/modal_window.h"
#include "runtime/dispatch.h"
#include "runtime/errors.h"

#include <optional>
#include <string>
#include <vector>

namespace helpers {

namespace {

using runtime::Argument;
using runtime::Arguments;
using runtime::ReadInteger;
using runtime::Value;

// Element k of the colours array: none (the button face) when it holds no value; an array of
// fewer elements is a run-time error on reaching the missing one.
std::optional<COLORREF> FrameColour(const Value& colours, std::size_t k) {
    const runtime::Array* elements = colours.AsArray();
    if (!elements)
        throw runtime::ArgumentError(L"array access", 1068);
    if (k > elements->size())
        throw runtime::BoundError(L"array access");
    const Value& colour = runtime::Element(*elements, k);
    if (colour.IsNoValue())
        return std::nullopt;
    return static_cast<COLORREF>(ReadColour(colour));
}

// LBLBOX(name, top, left, bottom, right, thickness, colours): four labels of the window being
// defined, name + "1" to "4": top and left in the first colour, bottom and right in the
// second. The right edge runs down to bottom + thickness, so it holds the bottom-right corner.
Value LblBox(const Arguments& arguments) {
    const std::optional<std::wstring> base = NameArgument(arguments, 1);
    if (!base)
        throw runtime::ArgumentError(L"+");
    const int top = ReadInteger(Argument(arguments, 2));
    const int left = ReadInteger(Argument(arguments, 3));
    const int bottom = ReadInteger(Argument(arguments, 4));
    const int right = ReadInteger(Argument(arguments, 5));
    const int thickness = ReadInteger(Argument(arguments, 6));
    const Value& colours = Argument(arguments, 7);
    struct Edge {
        const wchar_t* suffix;
        int x, y, width, height;
        std::size_t colour;
    } const edges[] = {
        {L"1", left, top, right - left, thickness, 1},
        {L"2", left, top, thickness, bottom - top, 1},
        {L"3", left, bottom, right - left, thickness, 2},
        {L"4", right, top, thickness, bottom - top + thickness, 2},
    };
    for (const Edge& edge : edges)
        kit::DefineLabel({.name = *base + edge.suffix,
                          .x = edge.x,
                          .y = edge.y,
                          .width = edge.width,
                          .height = edge.height,
                          .background = FrameColour(colours, edge.colour)});
    return Value();
}

// SHOWBTNDROPMENU(window, button, menu): opens the popup menu with its top-left corner at the
// button's left and top on the screen plus the height the button was defined with, which is
// its bottom-left corner unless something past the kit resized it; returns when the menu has
// closed. An item chosen reaches the window as a command, which the kit hands to the item's
// action.
Value ShowBtnDropMenu(const Arguments& arguments) {
    const std::wstring window = NameArgument(arguments, 1).value_or(L"");
    const std::wstring button = NameArgument(arguments, 2).value_or(L"");
    const kit::Control& control = kit::ControlNamed(window, button);
    RECT place{};
    GetWindowRect(control.hwnd, &place); // a control without a window of its own: the corner
    const HWND owner = kit::WindowNamed(window).hwnd;
    SetForegroundWindow(owner); // refused while another program has the input: the menu opens
    TrackPopupMenu(HandleArgument<HMENU>(arguments, 3), TPM_LEFTALIGN | TPM_LEFTBUTTON, place.left,
                   place.top + control.defined_size.cy, 0, owner, nullptr);
    return Value();
}

// ALLCHILDRELEASE(): asks every window of the program but the main window to close, in the
// order of the kit's window table. Every one of them still exists when it returns.
Value AllChildRelease(const Arguments&) {
    std::vector<std::wstring> names;
    for (const auto& slot : kit::WindowSlots())
        names.push_back(slot ? slot->name : L"");
    for (const std::wstring& name : names) {
        const kit::Window* window = name.empty() ? nullptr : kit::FindWindowByName(name);
        if (!window || window->kind == kit::WindowKind::Main || !kit::IsWindowDefined(name))
            continue;
        kit::ReleaseWindow(name);
    }
    return Value();
}

constexpr runtime::NamedRoutine kRoutines[] = {
    {L"LBLBOX", LblBox},
    {L"SHOWBTNDROPMENU", ShowBtnDropMenu},
    {L"ALLCHILDRELEASE", AllChildRelease},
};
const runtime::RoutineModule kModule(kRoutines);

} // namespace

} // namespace helpers
