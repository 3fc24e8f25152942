#include "kit/check_box.h"

#include "kit/error.h"
#include "kit/fonts.h"
#include "kit/tooltip.h"

#include <uxtheme.h>

namespace kit {

namespace {

class CheckBoxControl : public Control {
  public:
    CheckBoxControl(const CheckBoxDef& def, Window& owner)
        : Control(def.name, owner, {def.width, def.height}), on_change_(def.on_change) {}

    void OnCommand(WORD notification) override {
        if (notification == BN_CLICKED && on_change_)
            on_change_();
    }

    // The box stands on its window's colour, drawn with visual styles or without.
    HBRUSH OnControlColour(HDC dc) override {
        SetBkColor(dc, window.background);
        return window.background_brush.get();
    }

  private:
    Handler on_change_;
};

} // namespace

void DefineCheckBox(const CheckBoxDef& def) {
    Window& window = ParentForDefinition(def.parent);
    auto box = std::make_unique<CheckBoxControl>(def, window);
    // With visual styles the box takes the window's colour as its own background (the colour
    // message); elsewhere it may be drawn transparent, so that the colour shows through.
    const DWORD extended = def.transparent && !IsAppThemed() ? WS_EX_TRANSPARENT : 0;
    box->hwnd = Created(CreateWindowExW(extended, L"BUTTON", def.caption.c_str(),
                                        WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, def.x,
                                        def.y, def.width, def.height, window.hwnd,
                                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(box->id)),
                                        GetModuleHandleW(nullptr), nullptr),
                        def.name, window.name);
    Control& added = AddControl(std::move(box));
    SetControlFont(added.hwnd, WindowFont(window));
    SendMessageW(added.hwnd, BM_SETCHECK, def.checked ? BST_CHECKED : BST_UNCHECKED, 0);
    AddTool(window.tooltip, window.hwnd, added.hwnd, def.tooltip);
}

bool CheckBoxValue(const std::wstring& window, const std::wstring& control) {
    HWND box = ControlOfKind<CheckBoxControl>(window, control).hwnd;
    return SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

} // namespace kit
