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
// The tray's holds, nested as their menus and commands run. A hold keeps the activations on the
// main window until a window opens after it (its command's warning or dialog), and again once
// that has closed; hidden as the main window may be, unless it hid while the hold lasted (the
// hide command), after which nothing of it shows to take them.
struct TrayHold {
    std::uint64_t last_order; // of the last window opened when the hold began
    bool main_shown;          // when the hold began
};
std::vector<TrayHold> g_tray_holds;
// The window that the input is placed away from before it hides.
HWND g_hiding = nullptr;
// The scope whose box has not been made yet.
OpenBoxScope* g_box_awaited = nullptr;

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

Window* MainWindow() {
    for (auto& window : WindowSlots())
        if (window && window->kind == WindowKind::Main)
            return window.get();
    return nullptr;
}

// Where the input belongs: while the tray holds the activation (no window opened since its hold
// began is up), the main window, shown or hidden as it was when the hold began; else the newest
// of what is open; with nothing open, the main window as long as it shows. A main window about
// to hide counts as hidden. nullptr: nothing of the program is to have it.
HWND InputOwner() {
    const OpenWindow* newest = NewestOpen();
    Window* main = MainWindow();
    const bool main_shows = main && main->hwnd != g_hiding && IsWindowVisible(main->hwnd) != FALSE;
    if (main && main->hwnd != g_hiding && !g_tray_holds.empty()) {
        const TrayHold& hold = g_tray_holds.back();
        if ((!newest || newest->order <= hold.last_order) && (main_shows || !hold.main_shown))
            return main->hwnd;
    }
    if (!newest && main_shows)
        return main->hwnd;
    return newest ? newest->hwnd : nullptr;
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

// The window waits behind a box of its own that is up: the box disabled it, or found it disabled
// by a modal window (a tray command's warning), and it takes input once the box has closed.
bool WaitsBehindABox(HWND window) {
    return std::ranges::any_of(g_open, [&](const OpenWindow& open) {
        return open.box && IsUp(open) && GetWindow(open.hwnd, GW_OWNER) == window;
    });
}

// A window that waits behind a box of its own stays disabled until the box has closed, also
// where the platform enabled it as another box of the same owner closed.
void EnableUnlessBoxed(HWND hwnd) {
    EnableWindow(hwnd, WaitsBehindABox(hwnd) ? FALSE : TRUE);
}

// The top modal window takes input again, or every window once none is open.
void EnableWhatTakesInput() {
    if (Window* top = TopModalWindow()) {
        EnableUnlessBoxed(top->hwnd);
        return;
    }
    for (auto& window : WindowSlots())
        if (window)
            EnableUnlessBoxed(window->hwnd);
}

bool AnotherProgramHasTheForeground() {
    const HWND foreground = GetForegroundWindow();
    return foreground && GetWindowThreadProcessId(foreground, nullptr) != GetCurrentThreadId();
}

// Brings the window forward (an activation alone leaves a window where it stands under Wine) and
// activates it, which places the focus: a modal window on its focused control, a box on its
// button. It is the newest of what is open, or the main window under the tray's hold with nothing
// newer than the hold up, so it covers no box newer than itself. The foreground is taken where
// another program has it, as the platform gives it one when the active window hides.
void HandInputTo(HWND target) {
    SetWindowPos(target, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (AnotherProgramHasTheForeground())
        SetForegroundWindow(target);
    else
        SetActiveWindow(target);
}

// A box has closed. On Windows a box enables its owner again only if the box disabled it, so an
// owner that a modal window had disabled (the tray's commands run with the main window in front)
// would stay disabled after the box, also once that modal window has closed. Under Wine a box
// enables its owner whenever the user closes it, also while another box of that owner is up,
// but not when a stray WM_QUIT ends its loop (the box goes unread). So the kit enables what
// takes input itself, and the input goes where it belongs.
void GiveInputBackAfterBox() {
    EnableWhatTakesInput();
    PlaceInput(GetActiveWindow(), Activation::NotByClick);
}

Activation ActivationOf(WORD state) {
    return state == WA_CLICKACTIVE ? Activation::ByClick : Activation::NotByClick;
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
    // Without the hook (refused only for want of memory) the box is shown all the same but is
    // not on the list, and the scope's end places nothing: the next activation hands the input to
    // what else is open, the box's owner among them.
}

OpenBoxScope::~OpenBoxScope() {
    // Scopes end in the reverse order of their beginning, so a scope that began before this one
    // and has not got its box yet awaits it again.
    g_box_awaited = awaited_before_;
    if (hook_)
        UnhookWindowsHookEx(hook_);
    if (box_) {
        NoteClosed(box_);
        GiveInputBackAfterBox();
    }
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
    if (was_top) // closed from beneath, it leaves the windows above it as they are
        EnableWhatTakesInput();
    PlaceInput(GetActiveWindow(), Activation::NotByClick);
    return true;
}

void OnWindowEnabled(Window& window) {
    Window* top = TopModalWindow();
    if (top && top != &window && !window.modal.releasing)
        EnableWindow(window.hwnd, FALSE);
}

bool PlaceInput(HWND activated, Activation how, HWND hiding) {
    if (how == Activation::ByClick && activated && IsWindowEnabled(activated))
        return false; // the user's choice
    if (!activated && AnotherProgramHasTheForeground())
        return false; // the user has gone on to another program
    // A window about to hide counts as hidden until the input is placed, also for the
    // activations that placing it sets off.
    const HWND hiding_before = std::exchange(g_hiding, hiding ? hiding : g_hiding);
    const HWND owner = InputOwner();
    const bool hand_on = owner && owner != activated;
    if (hand_on)
        HandInputTo(owner);
    g_hiding = hiding_before;
    return hand_on;
}

void OnWindowFocus(Window& window) {
    if (window.kind == WindowKind::Modal && window.modal.focused_control &&
        IsChild(window.hwnd, window.modal.focused_control))
        SetFocus(window.modal.focused_control);
}

bool OnWindowActivate(Window& window, WORD state) {
    return state != WA_INACTIVE && PlaceInput(window.hwnd, ActivationOf(state));
}

void ActivateForTray(Window& main) {
    g_tray_holds.push_back({g_last_order, IsWindowVisible(main.hwnd) != FALSE});
    // Refused while another program has the input: the menu opens all the same.
    SetForegroundWindow(main.hwnd);
}

void EndTrayActivation() {
    if (!g_tray_holds.empty())
        g_tray_holds.pop_back();
    PlaceInput(GetActiveWindow(), Activation::NotByClick);
}

bool OnModalActivate(Window& window, WORD state) {
    if (state == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(window.hwnd, focus))
            window.modal.focused_control = focus;
        return false;
    }
    if (PlaceInput(window.hwnd, ActivationOf(state)))
        return true;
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
