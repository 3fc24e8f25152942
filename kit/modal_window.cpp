#include "kit/modal_window.h"

#include "kit/error.h"
#include "kit/fonts.h"
#include "kit/main_window.h"
#include "kit/message_loop.h"
#include "kit/names.h"
#include "kit/notify_icon.h" // the record's members are complete where it is made
#include "kit/window_creation.h"

#include <algorithm>
#include <string_view>

namespace kit {

namespace {

// The modal windows open, in the order they were activated; the last one takes the input.
std::vector<HWND> g_open_modals;
// The last of the program's windows other than modal ones that got the keyboard focus.
HWND g_last_focused = nullptr;
// Between ActivateForTray and EndTrayActivation: the main window keeps its activations.
bool g_tray_activation = false;

Window* MainWindow() {
    for (auto& window : WindowSlots())
        if (window && window->kind == WindowKind::Main)
            return window.get();
    return nullptr;
}

HWND LastFocusedWindow() {
    if (g_last_focused && WindowOfHandle(g_last_focused))
        return g_last_focused;
    Window* main = MainWindow();
    return main ? main->hwnd : nullptr;
}

bool TakesFocus(HWND control) {
    const LONG style = GetWindowLongW(control, GWL_STYLE);
    return (style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

// In the order of definition.
HWND FirstFocusableControl(const Window& window) {
    for (auto& control : window.controls)
        if (control->hwnd && TakesFocus(control->hwnd))
            return control->hwnd;
    return nullptr;
}

// The names of modal windows destroyed so far: a release that comes after its window has gone
// (asked by a handler that waited behind a box meanwhile) finds nothing to do.
std::vector<std::wstring> g_gone_names;

bool IsGoneName(const std::wstring& name) {
    return std::ranges::any_of(g_gone_names,
                               [&](const std::wstring& gone) { return NamesEqual(gone, name); });
}

// The visible message box that the window owns, or nullptr. The box disabled its owner, which
// waits behind it until it closes and the input comes back (see GiveInputBackAfterBox).
HWND BoxOf(HWND window) {
    struct Search {
        HWND owner;
        HWND box;
    } search{window, nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND candidate, LPARAM param) -> BOOL {
            auto& search = *reinterpret_cast<Search*>(param);
            wchar_t class_name[8] = {};
            GetClassNameW(candidate, class_name, 8);
            if (GetWindow(candidate, GW_OWNER) != search.owner || !IsWindowVisible(candidate) ||
                std::wstring_view(class_name) != L"#32770")
                return TRUE;
            search.box = candidate;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.box;
}

// A window that waits behind a box of its own stays disabled until the box has closed.
void EnableUnlessBoxed(HWND hwnd) {
    if (!BoxOf(hwnd))
        EnableWindow(hwnd, TRUE);
}

void FocusWindow(HWND hwnd) {
    if (!hwnd)
        return;
    if (HWND box = BoxOf(hwnd))
        SetActiveWindow(box);
    else
        SetFocus(hwnd);
}

// Brings the window forward (an activation alone leaves it where it stands under Wine) and hands
// the activation on to it, or to the box it waits behind; the window's activation places its
// focus. (Not by SetFocus: while the focus is still on the window itself, it does nothing.)
void BringForwardAndActivate(HWND hwnd) {
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    HWND box = BoxOf(hwnd);
    SetActiveWindow(box ? box : hwnd);
}

[[noreturn]] void ThrowNotActive(const std::wstring& name) {
    throw Error::Fatal(L"Window: " + name + L" is not active. Program terminated.");
}

} // namespace

void DefineModalWindow(const ModalWindowDef& def) {
    HWND owner = def.owner.empty() ? nullptr : WindowNamed(def.owner).hwnd;
    auto window = std::make_unique<Window>();
    window->modal.user_may_close = def.user_may_close;
    if (!def.font.empty())
        window->font = CreatePointFont(def.font, def.font_size);
    const KitWindowDef platform{
        .name = def.name,
        .kind = WindowKind::Modal,
        .title = def.caption,
        .left = def.left,
        .top = def.top,
        .width = def.width,
        .height = def.height,
        .background = def.background,
        .owner = owner,
        .style = WS_POPUP | WS_SYSMENU,
    };
    CreateKitWindow(std::move(window), platform);
}

void ActivateModalWindow(const std::wstring& name) {
    Window& window = WindowNamed(name);
    if (BeingDefined(window))
        throw Error::Fatal(L"Window: " + name +
                           L" cannot be activated while its definition is open. Program "
                           L"terminated.");
    Window* top = TopModalWindow();
    window.modal.return_window = top ? top->hwnd : LastFocusedWindow();
    for (auto& other : WindowSlots())
        if (other && other.get() != &window)
            EnableWindow(other->hwnd, FALSE);
    g_open_modals.push_back(window.hwnd);
    g_tray_activation = false; // the window opened takes the input, whoever opened it
    EnableWindow(window.hwnd, TRUE);
    window.modal.focused_control = FirstFocusableControl(window);
    window.modal.active = true;
    window.modal.loop_token = NewLoopToken();
    const UINT_PTR token = window.modal.loop_token; // the record is gone when the loop ends
    ShowWindow(window.hwnd, SW_SHOW); // activates it: OnModalActivate places the focus
    RunMessageLoop(token);
}

void ReleaseWindow(const std::wstring& name) {
    if (!FindWindowByName(name) && IsGoneName(name))
        return; // closed already, by the user or the platform
    Window& window = WindowNamed(name);
    if (window.kind == WindowKind::Main)
        ReleaseMainWindow();
    if (!window.modal.active)
        ThrowNotActive(window.name);
    window.modal.releasing = true;
    EnableWindow(window.hwnd, TRUE);
    // Fails only for a window being destroyed, whose close is under way anyway.
    PostMessageW(window.hwnd, WM_CLOSE, 0, kProgramCloseMark);
}

bool IsWindowDefined(const std::wstring& name) {
    std::wstring bare = name;
    std::erase_if(bare, [](wchar_t c) { return c == L'"' || c == L'\''; });
    return FindWindowByName(bare) != nullptr;
}

Window* TopModalWindow() {
    for (auto open = g_open_modals.rbegin(); open != g_open_modals.rend(); ++open)
        if (Window* window = WindowOfHandle(*open))
            return window;
    return nullptr;
}

bool OnModalClose(Window& window, bool by_program) {
    if (!by_program && !window.modal.user_may_close)
        return false;
    const bool was_top = TopModalWindow() == &window;
    std::erase(g_open_modals, window.hwnd);
    if (!was_top)
        return true; // closed from beneath: the top one keeps the input
    if (Window* beneath = TopModalWindow()) {
        EnableUnlessBoxed(beneath->hwnd);
        FocusWindow(beneath->hwnd);
        return true;
    }
    for (auto& other : WindowSlots())
        if (other)
            EnableUnlessBoxed(other->hwnd);
    FocusWindow(WindowOfHandle(window.modal.return_window) ? window.modal.return_window
                                                           : LastFocusedWindow());
    return true;
}

void OnWindowEnabled(Window& window) {
    Window* top = TopModalWindow();
    if (top && top != &window && !window.modal.releasing)
        EnableWindow(window.hwnd, FALSE);
}

void GiveInputBackAfterBox() {
    if (Window* top = TopModalWindow()) {
        EnableUnlessBoxed(top->hwnd);
        return;
    }
    for (auto& window : WindowSlots())
        if (window)
            EnableUnlessBoxed(window->hwnd);
}

void OnWindowFocus(Window& window) {
    if (window.kind != WindowKind::Modal) {
        g_last_focused = window.hwnd;
        return;
    }
    if (window.modal.focused_control && IsChild(window.hwnd, window.modal.focused_control))
        SetFocus(window.modal.focused_control);
}

bool OnWindowActivate(Window& window, bool active) {
    Window* top = TopModalWindow();
    if (!active || !top || top == &window || g_tray_activation)
        return false;
    BringForwardAndActivate(top->hwnd);
    return true;
}

void ActivateForTray(Window& main) {
    g_tray_activation = true;
    // Refused while another program has the input: the menu opens all the same.
    SetForegroundWindow(main.hwnd);
}

void EndTrayActivation() {
    g_tray_activation = false;
    Window* top = TopModalWindow();
    Window* active = WindowOfHandle(GetActiveWindow());
    if (top && active && active != top && !IsWindowEnabled(active->hwnd))
        BringForwardAndActivate(top->hwnd);
}

bool OnModalActivate(Window& window, bool active) {
    if (!active) {
        HWND focus = GetFocus();
        if (focus && IsChild(window.hwnd, focus))
            window.modal.focused_control = focus;
        return false;
    }
    // Activated beneath the top window (a box it owned has closed): the top window takes the input.
    if (Window* top = TopModalWindow(); top && top != &window) {
        FocusWindow(top->hwnd);
        return true;
    }
    if (!window.modal.focused_control || !IsChild(window.hwnd, window.modal.focused_control))
        return false;
    SetFocus(window.modal.focused_control);
    return true;
}

void OnModalDestroyed(Window& window) {
    std::erase(g_open_modals, window.hwnd);
    if (!IsGoneName(window.name))
        g_gone_names.push_back(window.name);
    if (window.modal.active)
        EndMessageLoop(window.modal.loop_token);
}

} // namespace kit
