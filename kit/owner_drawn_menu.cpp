#include "kit/owner_drawn_menu.h"

#include "kit/error.h"
#include "kit/menu_colours.h"
#include "kit/modal_window.h"
#include "kit/named_image.h"
#include "kit/put_off_commands.h"

namespace kit {

namespace {

bool g_owner_drawn = false;
HMENU g_menu_being_defined = nullptr;
constexpr std::size_t kMenuCaptionLength = 255; // characters kept of a caption

class MenuItemControl : public Control {
  public:
    MenuItemControl(const std::wstring& name, Window& owner, const std::wstring& caption,
                    Handler action)
        : Control(name, owner), action_(std::move(action)) {
        // Named by its control index, its place among the window's controls counted from 1.
        if (this->name.empty())
            this->name = L"DummyMenuName" + std::to_wstring(owner.controls.size() + 1);
        record.command = id;
        record.caption = caption.substr(0, kMenuCaptionLength);
    }

    void OnCommand(WORD) override {
        if (action_)
            action_();
        EndTrayActivation();
    }

    void SetPicture(UniqueBitmap picture) {
        picture_ = std::move(picture);
        record.picture = picture_.get();
    }

    MenuItemRecord record;

  private:
    Handler action_;
    UniqueBitmap picture_;
};

// Appends to the menu being defined. An owner-drawn item carries its record, which the platform
// hands back with every measure and paint request.
void AppendToMenu(const MenuItemRecord& record) {
    const UINT kind = record.separator ? MF_SEPARATOR : MF_STRING;
    // A failed append leaves the item out of the menu; nothing else depends on it.
    if (g_owner_drawn)
        AppendMenuW(g_menu_being_defined, kind | MF_OWNERDRAW, record.command,
                    reinterpret_cast<LPCWSTR>(&record));
    else
        AppendMenuW(g_menu_being_defined, kind, record.command, record.caption.c_str());
}

} // namespace

bool NewMenuStyle(bool owner_drawn) {
    return std::exchange(g_owner_drawn, owner_drawn);
}

void DefineNotifyMenu() {
    g_menu_being_defined = CreatePopupMenu();
}

void DefineMenuItem(const std::wstring& caption, Handler action, const std::wstring& name) {
    Window& window = ParentForDefinition(L"");
    auto item = std::make_unique<MenuItemControl>(name, window, caption, std::move(action));
    AppendToMenu(static_cast<MenuItemControl&>(AddControl(std::move(item))).record);
}

void DefineSeparator() {
    Window& window = ParentForDefinition(L"");
    auto& record = window.tray.separators.emplace_back(std::make_unique<MenuItemRecord>());
    record->separator = true; // command number 0
    AppendToMenu(*record);
}

void EndMenuDefinition() {
    ParentForDefinition(L"").tray.menu.reset(std::exchange(g_menu_being_defined, nullptr));
}

void SetMenuItemBitmap(const std::wstring& item, const std::wstring& window,
                       const std::wstring& picture) {
    ControlOfKind<MenuItemControl>(window, item).SetPicture(LoadNamedBitmap(picture));
}

void PopupTrayMenu(Window& window) {
    if (!WindowsMayOpen()) {
        WhenWindowsMayOpen([hwnd = window.hwnd] {
            if (Window* still = WindowOfHandle(hwnd))
                PopupTrayMenu(*still);
        });
        return;
    }
    POINT cursor{};
    GetCursorPos(&cursor);
    ActivateForTray(window);
    UINT command = 0;
    {
        const TrayMenuLoopScope menu_loop;
        command = static_cast<UINT>(TrackPopupMenu(window.tray.menu.get(), TPM_RETURNCMD, cursor.x,
                                                   cursor.y, 0, window.hwnd, nullptr));
    }
    // As the menu would post it itself: the command runs from the message loop, still with the
    // window active, and ends the tray's activation once it has run.
    if (command)
        PostMessageW(window.hwnd, WM_COMMAND, MAKEWPARAM(command, 0), 0);
    else
        EndTrayActivation();
    PostMessageW(window.hwnd, WM_NULL, 0, 0);
}

std::optional<LRESULT> HandleMenuItemMessage(Window& window, UINT message, LPARAM lparam) {
    if (message == WM_MEASUREITEM) {
        auto& measure = *reinterpret_cast<MEASUREITEMSTRUCT*>(lparam);
        if (measure.CtlType != ODT_MENU || !measure.itemData)
            return std::nullopt;
        SIZE size =
            MeasureMenuItem(window.hwnd, *reinterpret_cast<MenuItemRecord*>(measure.itemData));
        measure.itemWidth = size.cx;
        measure.itemHeight = size.cy;
        return TRUE;
    }
    if (message == WM_DRAWITEM) {
        auto& draw = *reinterpret_cast<DRAWITEMSTRUCT*>(lparam);
        if (draw.CtlType != ODT_MENU || !draw.itemData)
            return std::nullopt;
        PaintMenuItem(draw.hDC, draw.rcItem, *reinterpret_cast<MenuItemRecord*>(draw.itemData),
                      {.selected = (draw.itemState & ODS_SELECTED) != 0,
                       .disabled = (draw.itemState & (ODS_GRAYED | ODS_DISABLED)) != 0,
                       .checked = (draw.itemState & ODS_CHECKED) != 0});
        return TRUE;
    }
    return std::nullopt;
}

} // namespace kit
