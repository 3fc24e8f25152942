#include "kit/modal_window.h"

#include "kit/error.h"
#include "kit/fonts.h"
#include "kit/main_window.h"
#include "kit/message_loop.h"
#include "kit/names.h"
#include "kit/notify_icon.h" // the record's members are complete where it is made
#include "kit/window_creation.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>

namespace kit {

namespace {

// What is open over the program's windows, in the order it opened: the modal windows and the
// message boxes shown under an OpenBoxScope. The newest of them that is up takes the input.
struct OpenWindow {
    HWND hwnd;
    bool box;
    std::uint64_t order; // counts every window opened
};
std::vector<OpenWindow> g_open;
std::uint64_t g_last_order = 0;
// The tray's holds, nested as their menus and commands run: for each, the order of the last
// window opened when it began. A hold keeps the activations on the main window until a window
// opens after it (its command's warning or dialog), and again once that has closed.
std::vector<std::uint64_t> g_tray_holds;
// The scope whose box has not been made yet.
OpenBoxScope* g_box_awaited = nullptr;
// The last of the program's windows other than modal ones that got the keyboard focus.
HWND g_last_focused = nullptr;

void NoteOpened(HWND hwnd, bool box) {
    g_open.push_back({hwnd, box, ++g_last_order});
}

void NoteClosed(HWND hwnd) {
    std::erase_if(g_open, [&](const OpenWindow& open) { return open.hwnd == hwnd; });
}

// A box counts from its showing until it hides as it closes.
bool IsUp(const OpenWindow& open) {
    return open.box ? IsWindowVisible(open.hwnd) != FALSE : WindowOfHandle(open.hwnd) != nullptr;
}

const OpenWindow* NewestOpen() {
    for (auto open = g_open.rbegin(); open != g_open.rend(); ++open)
        if (IsUp(*open))
            return &*open;
    return nullptr;
}

bool TrayHolds() {
    const OpenWindow* newest = NewestOpen();
    return !g_tray_holds.empty() && (!newest || newest->order <= g_tray_holds.back());
}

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

bool IsBox(HWND window) {
    wchar_t class_name[8] = {};
    GetClassNameW(window, class_name, 8);
    return std::wstring_view(class_name) == L"#32770";
}

// A visible message box that the window owns, or nullptr. The window waits behind it: the box
// disabled it, or found it disabled by a modal window (a tray command's warning), and the input
// comes back once the box has closed (see GiveInputBackAfterBox).
HWND BoxOf(HWND window) {
    struct Search {
        HWND owner;
        HWND box;
    } search{window, nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND candidate, LPARAM param) -> BOOL {
            auto& search = *reinterpret_cast<Search*>(param);
            if (GetWindow(candidate, GW_OWNER) != search.owner || !IsWindowVisible(candidate) ||
                !IsBox(candidate))
                return TRUE;
            search.box = candidate;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.box;
}

// A window that waits behind a box of its own stays disabled until the box has closed, also
// where the platform enabled it as another box of the same owner closed.
void EnableUnlessBoxed(HWND hwnd) {
    EnableWindow(hwnd, BoxOf(hwnd) ? FALSE : TRUE);
}

// The one hand-over of the input: to the newest of what is open, or with nothing open to the
// given window. It is brought forward (an activation alone leaves a window where it stands under
// Wine); being the newest, it covers no box newer than itself. Its activation places the focus:
// a modal window on its focused control, a box on its button. (Not by SetFocus: while the focus
// is still on the window that had it, that does nothing.)
void HandInputOn(HWND when_nothing_open) {
    const OpenWindow* newest = NewestOpen();
    HWND target = newest ? newest->hwnd : when_nothing_open;
    if (!target)
        return;
    SetWindowPos(target, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetActiveWindow(target);
}

// A window of the kit that a modal window or a box disabled is active and so takes no keys: the
// input goes on to the newest of what is open, unless the tray holds the activation.
void HandOnFromDisabledActiveWindow() {
    Window* active = WindowOfHandle(GetActiveWindow());
    if (active && !IsWindowEnabled(active->hwnd) && NewestOpen() && !TrayHolds())
        HandInputOn(nullptr);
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
    NoteOpened(window.hwnd, false); // the newest: it takes the input, whoever opened it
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
    for (auto open = g_open.rbegin(); open != g_open.rend(); ++open)
        if (Window* window = open->box ? nullptr : WindowOfHandle(open->hwnd))
            return window;
    return nullptr;
}

OpenBoxScope::OpenBoxScope()
    : hook_(SetWindowsHookExW(WH_CBT, OnWindowCreation, nullptr, GetCurrentThreadId())),
      awaited_before_(std::exchange(g_box_awaited, this)) {
    // Without the hook (refused only for want of memory) the box is shown all the same, and the
    // kit hands the input to it only where it hands it to its owner.
}

OpenBoxScope::~OpenBoxScope() {
    if (g_box_awaited == this)
        g_box_awaited = awaited_before_;
    if (hook_)
        UnhookWindowsHookEx(hook_);
    if (box_)
        NoteClosed(box_);
}

LRESULT CALLBACK OpenBoxScope::OnWindowCreation(int code, WPARAM wparam, LPARAM lparam) {
    // The first box made on the thread since the scope began is its call's: the call makes it
    // before its loop runs anything else of the program.
    auto* made = reinterpret_cast<HWND>(wparam);
    if (code == HCBT_CREATEWND && g_box_awaited && IsBox(made)) {
        OpenBoxScope* scope = std::exchange(g_box_awaited, nullptr);
        scope->box_ = made;
        NoteOpened(made, true);
    }
    return CallNextHookEx(nullptr, code, wparam, lparam);
}

bool OnModalClose(Window& window, bool by_program) {
    if (!by_program && !window.modal.user_may_close)
        return false;
    const bool was_top = TopModalWindow() == &window;
    NoteClosed(window.hwnd);
    if (!was_top)
        return true; // closed from beneath: the top one keeps the input
    if (Window* beneath = TopModalWindow()) {
        EnableUnlessBoxed(beneath->hwnd);
    } else {
        for (auto& other : WindowSlots())
            if (other)
                EnableUnlessBoxed(other->hwnd);
    }
    HandInputOn(WindowOfHandle(window.modal.return_window) ? window.modal.return_window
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
    } else {
        for (auto& window : WindowSlots())
            if (window)
                EnableUnlessBoxed(window->hwnd);
    }
    HandOnFromDisabledActiveWindow();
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
    if (!active || IsWindowEnabled(window.hwnd) || !NewestOpen() || TrayHolds())
        return false;
    HandInputOn(nullptr);
    return true;
}

void ActivateForTray(Window& main) {
    g_tray_holds.push_back(g_last_order);
    // Refused while another program has the input: the menu opens all the same.
    SetForegroundWindow(main.hwnd);
}

void EndTrayActivation() {
    if (!g_tray_holds.empty())
        g_tray_holds.pop_back();
    HandOnFromDisabledActiveWindow();
}

bool OnModalActivate(Window& window, bool active) {
    if (!active) {
        HWND focus = GetFocus();
        if (focus && IsChild(window.hwnd, focus))
            window.modal.focused_control = focus;
        return false;
    }
    // Activated beneath the top window (a box it owned has closed): the newest takes the input.
    if (Window* top = TopModalWindow(); top && top != &window) {
        HandInputOn(nullptr);
        return true;
    }
    if (!window.modal.focused_control || !IsChild(window.hwnd, window.modal.focused_control))
        return false;
    SetFocus(window.modal.focused_control);
    return true;
}

void OnModalDestroyed(Window& window) {
    NoteClosed(window.hwnd);
    if (!IsGoneName(window.name))
        g_gone_names.push_back(window.name);
    if (window.modal.active)
        EndMessageLoop(window.modal.loop_token);
}

} // namespace kit
