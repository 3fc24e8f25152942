#include "kit/window.h"

#include "kit/error.h"
#include "kit/message_loop.h"
#include "kit/names.h"
#include "kit/notify_icon.h"
#include "kit/tooltip.h"

#include <algorithm>
#include <bitset>

namespace kit {

namespace {

// Identifiers stay below 0xC000, the top of the range hot keys may use.
constexpr UINT kFirstIdentifier = 100;
constexpr UINT kIdentifierLimit = 0xBFFF;
UINT g_next_identifier = kFirstIdentifier;
std::bitset<kIdentifierLimit> g_identifiers_held;

std::vector<std::unique_ptr<Window>> g_slots;
// Windows the platform destroyed whose record is still in use by a message being handled.
std::vector<std::unique_ptr<Window>> g_ended;
// The open definitions, the innermost last. A window destroyed while it is being defined leaves
// nullptr in its place: its definer's EndWindow is still to come, and the controls it defines
// meanwhile must not land on the window around it.
std::vector<Window*> g_definitions;

// Takes the control out of its list before it is destroyed: a control's destructor may release
// further controls of the window (a label its blink timer).
std::unique_ptr<Control> TakeOut(std::vector<std::unique_ptr<Control>>& controls,
                                 const Control& control) {
    auto held = std::find_if(controls.begin(), controls.end(),
                             [&](const auto& item) { return item.get() == &control; });
    if (held == controls.end())
        return nullptr;
    std::unique_ptr<Control> taken = std::move(*held);
    controls.erase(held);
    return taken;
}

} // namespace

UINT NewIdentifier() {
    for (UINT tried = kFirstIdentifier; tried < kIdentifierLimit; ++tried) {
        if (g_next_identifier >= kIdentifierLimit)
            g_next_identifier = kFirstIdentifier;
        const UINT id = g_next_identifier++;
        if (!g_identifiers_held[id]) {
            g_identifiers_held[id] = true;
            return id;
        }
    }
    throw Error::Fatal(L"No control number is free. Program terminated.");
}

void FreeIdentifier(UINT id) {
    if (id < kIdentifierLimit)
        g_identifiers_held[id] = false;
}

Control::Control(std::wstring control_name, Window& owner_window, SIZE size_at_definition)
    : name(std::move(control_name)), window(owner_window), defined_size(size_at_definition) {}

// A control goes with everything it holds: its tool in the window's tooltip first (the tooltip
// keeps a tool after its window is gone), then its platform window, last its number (a derived
// control has stopped its timer or withdrawn its hot key by now).
Control::~Control() {
    if (hwnd) {
        RemoveTool(window.tooltip, window.hwnd, hwnd);
        DestroyWindow(hwnd);
    }
    FreeIdentifier(id);
}

Window::~Window() {
    tray.icon.reset();
    // Moved out first, so that a control's destructor finds no sibling left to release.
    auto doomed = std::move(controls);
    doomed.clear();
    released_controls.clear();
    if (hwnd) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0); // no more dispatch to this object
        DestroyWindow(hwnd);
    }
    // The platform deletes a class's background brush together with the class.
    if (!class_name.empty() && UnregisterClassW(class_name.c_str(), GetModuleHandleW(nullptr)))
        background_brush.release();
}

std::vector<std::unique_ptr<Window>>& WindowSlots() {
    return g_slots;
}

Window& AddWindow(std::unique_ptr<Window> window) {
    FreeEndedWindows(); // a destroyed window of the same name gives its class back first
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

void RunHandlerOfEveryWindow(Handler Window::*handler,
                             const std::function<void(const Handler&)>& run) {
    for (auto& window : WindowSlots())
        if (window && (*window).*handler) {
            EventScope event(window->name, L"");
            run((*window).*handler);
        }
}

void DestroyAllWindows() {
    g_definitions.clear();
    for (auto slot = g_slots.rbegin(); slot != g_slots.rend(); ++slot)
        slot->reset();
    g_slots.clear();
    g_ended.clear();
}

void EndWindowRecord(Window& window) {
    SetWindowLongPtrW(window.hwnd, GWLP_USERDATA, 0); // no more dispatch to this record
    window.hwnd = nullptr;
    window.tooltip = nullptr;
    // The platform destroyed the child windows before their parent.
    for (auto& control : window.controls)
        control->hwnd = nullptr;
    for (auto& control : window.released_controls)
        control->hwnd = nullptr;
    std::ranges::replace(g_definitions, &window, nullptr);
    for (auto& slot : g_slots)
        if (slot.get() == &window)
            g_ended.push_back(std::move(slot));
}

void FreeEndedWindows() {
    std::erase_if(g_ended, [](const auto& window) { return window->messages_running == 0; });
}

void OpenDefinition(Window& window) {
    g_definitions.push_back(&window);
}

void EndDefinition() {
    if (!g_definitions.empty())
        g_definitions.pop_back();
}

bool BeingDefined(const Window& window) {
    return std::ranges::find(g_definitions, &window) != g_definitions.end();
}

Window& ParentForDefinition(const std::wstring& parent_name) {
    if (!parent_name.empty())
        return WindowNamed(parent_name);
    if (g_definitions.empty() || !g_definitions.back())
        throw Error::Fatal(WindowNotDefinedText(parent_name));
    return *g_definitions.back();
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
    ReleaseControl(ControlNamed(window_name, control_name));
}

void ReleaseControl(Control& control) {
    Window& window = control.window;
    std::unique_ptr<Control> taken = TakeOut(window.controls, control);
    if (taken && taken->handlers_running > 0)
        window.released_controls.push_back(std::move(taken));
}

void FinishControlHandler(Control& control) {
    if (control.handlers_running == 0)
        TakeOut(control.window.released_controls, control);
}

[[noreturn]] void ThrowWrongControlKind(const std::wstring& window_name,
                                        const std::wstring& control_name) {
    throw Error::Fatal(L"Control: " + control_name + L" Of " + window_name +
                       L" has no such property or method. Program terminated.");
}

} // namespace kit
