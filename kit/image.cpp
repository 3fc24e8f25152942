#include "kit/image.h"

#include "kit/error.h"
#include "kit/pictures.h"
#include "kit/tooltip.h"

namespace kit {

namespace {

class ImageControl : public Control {
  public:
    ImageControl(const ImageDef& def, Window& owner)
        : Control(def.name, owner, {def.width, def.height}), background_(def.background),
          on_click_(def.on_click) {}

    void OnCommand(WORD notification) override {
        if (notification == STN_CLICKED && on_click_)
            on_click_();
    }

    const std::wstring& picture() const { return picture_; }

    void SetPicture(const std::wstring& name) {
        picture_ = name;
        UniqueBitmap drawn = DrawPicture(name, defined_size.cx, defined_size.cy, background_);
        auto handed_back = reinterpret_cast<HBITMAP>(
            SendMessageW(hwnd, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(drawn.get())));
        // Common controls 6 show a copy of a bitmap with alpha and hand that copy back here: it
        // is ours to delete, or every picture change would leave one bitmap behind.
        if (handed_back && handed_back != bitmap_.get())
            DeleteObject(handed_back);
        bitmap_ = std::move(drawn); // deletes the previous bitmap once the control let it go
    }

  private:
    COLORREF background_;
    Handler on_click_;
    std::wstring picture_;
    UniqueBitmap bitmap_;
};

} // namespace

void DefineImage(const ImageDef& def) {
    Window& window = ParentForDefinition(def.parent);
    auto image = std::make_unique<ImageControl>(def, window);
    // No extent until a picture is drawn: the control then takes the bitmap's size. An empty
    // control would otherwise paint the system's face colour over the window's background.
    image->hwnd = Created(CreateWindowExW(0, L"STATIC", nullptr,
                                          WS_CHILD | WS_VISIBLE | SS_BITMAP | SS_NOTIFY, def.x,
                                          def.y, 0, 0, window.hwnd,
                                          reinterpret_cast<HMENU>(static_cast<UINT_PTR>(image->id)),
                                          GetModuleHandleW(nullptr), nullptr),
                          def.name, window.name);
    auto& added = static_cast<ImageControl&>(AddControl(std::move(image)));
    AddTool(window.tooltip, window.hwnd, added.hwnd, def.tooltip);
    if (!def.picture.empty())
        added.SetPicture(def.picture);
}

const std::wstring& Picture(const std::wstring& window, const std::wstring& control) {
    return ControlOfKind<ImageControl>(window, control).picture();
}

void SetPicture(const std::wstring& window, const std::wstring& control, const std::wstring& name) {
    ControlOfKind<ImageControl>(window, control).SetPicture(name);
}

void SetVisible(const std::wstring& window, const std::wstring& control, bool visible) {
    HWND hwnd = ControlNamed(window, control).hwnd;
    // The control's own style bit: IsWindowVisible would also read the parent's state.
    bool shown = (GetWindowLongW(hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
    if (visible != shown)
        ShowWindow(hwnd, visible ? SW_SHOW : SW_HIDE);
}

} // namespace kit
