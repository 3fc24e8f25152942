/*
 * Builds the popup menu of a window's notification-area icon in steps. DefineNotifyMenu starts a
 * menu in g_menu_being_defined. DefineMenuItem and DefineSeparator append to it, each item backed
 * by a MenuItemControl added to the window whose definition is innermost. EndMenuDefinition hands
 * the menu to that window. So the calls must come in the order start, items, end, all inside one
 * open window definition. NewMenuStyle switches between text items and owner-drawn items for later
 * appends.
 */
#include "kit/tray_menu.h"

#include "kit/error.h"
#include "kit/menu_colours.h"

namespace kit {

namespace {

bool g_owner_drawn = false;
HMENU g_menu_being_defined = nullptr;

class MenuItemControl : public Control {
  public:
    MenuItemControl(const std::wstring& name, Window& owner, const std::wstring& caption,
                    Handler action, bool separator)
        : Control(name, owner), action_(std::move(action)) {
        // An unnamed item is named after its identifier (id 105 gives DummyMenuName105), so
        // several unnamed items pass AddControl's duplicate-name check.
        if (this->name.empty())
            this->name = L"DummyMenuName" + std::to_wstring(id);
        // A separator carries command 0, so no WM_COMMAND reaches this control from it.
        record.command = separator ? 0 : id;
        record.caption = caption.substr(0, 255);
        record.separator = separator;
    }

    // The menu is closed before the action runs, so an action that shows a box or releases windows
    // does not run under an open menu.
    void OnCommand(WORD) override {
        ::EndMenu();
        if (action_)
            action_();
    }

    // The control owns the bitmap and the record only points at it; a new picture deletes the one
    // held before.
    void SetPicture(UniqueBitmap picture) {
        picture_ = std::move(picture);
        record.picture = picture_.get();
    }

    MenuItemRecord record;

  private:
    Handler action_;
    UniqueBitmap picture_;
};

void AppendItem(const std::wstring& caption, Handler action, const std::wstring& name,
                bool separator) {
    Window& window = ParentForDefinition(L"");
    auto item =
        std::make_unique<MenuItemControl>(name, window, caption, std::move(action), separator);
    // The control reached here is the MenuItemControl just made, since AddControl returns the
    // stored one.
    auto& added = static_cast<MenuItemControl&>(AddControl(std::move(item)));
    UINT flags = (separator ? MF_SEPARATOR : MF_STRING) | (g_owner_drawn ? MF_OWNERDRAW : 0);
    // An owner-drawn item passes the record's address as its item data, so the record must stay at
    // that address as long as the menu holds the item.
    if (g_owner_drawn)
        AppendMenuW(g_menu_being_defined, flags, added.record.command,
                    reinterpret_cast<LPCWSTR>(&added.record));
    else
        AppendMenuW(g_menu_being_defined, flags, added.record.command,
                    added.record.caption.c_str());
}

} // namespace

bool NewMenuStyle(bool owner_drawn) {
    // Returns the previous style, so a caller can put it back.
    return std::exchange(g_owner_drawn, owner_drawn);
}

void DefineNotifyMenu() {
    g_menu_being_defined = CreatePopupMenu();
}

void DefineMenuItem(const std::wstring& caption, Handler action, const std::wstring& name) {
    AppendItem(caption, std::move(action), name, false);
}

void DefineSeparator() {
    AppendItem(L"", nullptr, L"", true);
}

void EndMenuDefinition() {
    ParentForDefinition(L"").tray_menu.reset(std::exchange(g_menu_being_defined, nullptr));
}

void SetMenuItemBitmap(const std::wstring& item, const std::wstring& window,
                       const std::wstring& picture) {
    auto bitmap = static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr), picture.c_str(),
                                                  IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
    // A resource of the program's module is tried first, then the string as a file path.
    if (!bitmap)
        bitmap = static_cast<HBITMAP>(
            LoadImageW(nullptr, picture.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    ControlOfKind<MenuItemControl>(window, item).SetPicture(UniqueBitmap(bitmap));
}

void PopupTrayMenu(Window& window) {
    POINT cursor{};
    GetCursorPos(&cursor);
    // Without the foreground and the WM_NULL posted after it, a click elsewhere would leave the
    // menu open.
    SetForegroundWindow(window.hwnd);
    TrackPopupMenu(window.tray_menu.get(), 0, cursor.x, cursor.y, 0, window.hwnd, nullptr);
    PostMessageW(window.hwnd, WM_NULL, 0, 0);
}

} // namespace kit
