#include "kit/window.h"

#include "kit/error.h"
#include "kit/names.h"
#include "kit/notify_icon.h"
#include "kit/tooltip.h"

#include <algorithm>

namespace kit {

namespace {

UINT g_next_identifier = 100;
std::vector<std::unique_ptr<Window>> g_slots;
Window* g_defining = nullptr;

} // namespace

// Identifiers stay below 0xC000, the top of the range hot keys may use.
UINT NewIdentifier() {
    if (g_next_identifier >= 0xBFFF)
        g_next_identifier = 100;
    return g_next_identifier++;
}

Control::Control(std::wstring control_name, Window& owner_window)
    : name(std::move(control_name)), window(owner_window) {}

// A control goes with everything it holds: its tool in the window's tooltip first (the tooltip
// keeps a tool after its window is gone), then its platform window.
Control::~Control() {
    if (!hwnd)
        return;
    RemoveTool(window.tooltip, window.hwnd, hwnd);
    DestroyWindow(hwnd);
}

Window::~Window() {
    notify_icon.reset();
    controls.clear();
    if (hwnd) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0); // no more dispatch to this object
        DestroyWindow(hwnd);
    }
    if (!class_name.empty())
        UnregisterClassW(class_name.c_str(), GetModuleHandleW(nullptr));
}

std::vector<std::unique_ptr<Window>>& WindowSlots() {
    return g_slots;
}

Window& AddWindow(std::unique_ptr<Window> window) {
    if (FindWindowByName(window->name))
        throw Error::Fatal(WindowAlreadyDefinedText(window->name));
    for (auto& slot : g_slots)
        if (!slot) {
            slot = std::move(window);
            return *slot;
        }
    g_slots.push_back(std::move(window));
    return *g_slots.back();
}

void DestroyAllWindows() {
    g_defining = nullptr;
    for (auto slot = g_slots.rbegin(); slot != g_slots.rend(); ++slot)
        slot->reset();
    g_slots.clear();
}

Window* DefiningWindow() {
    return g_defining;
}

void SetDefiningWindow(Window* window) {
    g_defining = window;
}

Window& ParentForDefinition(const std::wstring& parent_name) {
    if (!parent_name.empty())
        return WindowNamed(parent_name);
    if (!g_defining)
        throw Error::Fatal(WindowNotDefinedText(parent_name));
    return *g_defining;
}

Window* FindWindowByName(const std::wstring& name) {
    for (auto& window : g_slots)
        if (window && NamesEqual(window->name, name))
            return window.get();
    return nullptr;
}

Window& WindowNamed(const std::wstring& name) {
    if (Window* window = FindWindowByName(name))
        return *window;
    throw Error::Fatal(WindowNotDefinedText(name));
}

Window* WindowOfHandle(HWND hwnd) {
    for (auto& window : g_slots)
        if (window && window->hwnd == hwnd)
            return window.get();
    return nullptr;
}

Control* FindControl(Window& window, const std::wstring& control_name) {
    for (auto& control : window.controls)
        if (NamesEqual(control->name, control_name))
            return control.get();
    return nullptr;
}

Control& ControlNamed(const std::wstring& window_name, const std::wstring& control_name) {
    Window* window = FindWindowByName(window_name);
    Control* control = window ? FindControl(*window, control_name) : nullptr;
    if (!control)
        throw Error::Fatal(ControlNotDefinedText(control_name, window_name));
    return *control;
}

Control* ControlWithId(Window& window, UINT id) {
    for (auto& control : window.controls)
        if (control->id == id)
            return control.get();
    return nullptr;
}

Control& AddControl(std::unique_ptr<Control> control) {
    Window& window = control->window;
    if (FindControl(window, control->name))
        throw Error::Fatal(ControlAlreadyDefinedText(control->name, window.name));
    window.controls.push_back(std::move(control));
    return *window.controls.back();
}

void ReleaseControl(const std::wstring& window_name, const std::wstring& control_name) {
    Control& control = ControlNamed(window_name, control_name);
    auto& controls = control.window.controls;
    controls.erase(std::find_if(controls.begin(), controls.end(),
                                [&](const auto& held) { return held.get() == &control; }));
}

[[noreturn]] void ThrowWrongControlKind(const std::wstring& window_name,
                                        const std::wstring& control_name) {
    throw Error::Fatal(L"Control: " + control_name + L" Of " + window_name +
                       L" has no such property or method. Program terminated.");
}

} // namespace kit
