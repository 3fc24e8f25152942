/*
 * Builds a spinner from two platform windows: an EDIT field, which is the control's own hwnd, and
 * an up-down arrows window made its buddy. The arrows then write their position into the field as
 * a number. The control keeps the range and the change handler. Values are read and written
 * through the arrows' 32-bit position messages, and the field is pulled back into range when it
 * loses focus.
 */
#include "kit/spinner.h"

#include "kit/error.h"
#include "kit/fonts.h"
#include "kit/tooltip.h"

#include <commctrl.h>

#include <algorithm>
#include <cwchar>

namespace kit {

namespace {

// The arrows' share of the spinner's width.
constexpr int kArrowWidth = 7;

class SpinnerControl : public Control {
  public:
    SpinnerControl(const SpinnerDef& def, Window& owner)
        : Control(def.name, owner, {def.width, def.height}), minimum_(def.minimum),
          maximum_(def.maximum), on_change_(def.on_change) {}

    // The arrows are not the control's hwnd, so their tool and window are removed here. Their
    // identifier is freed whether or not the windows still exist.
    ~SpinnerControl() override {
        if (hwnd) { // else the platform destroyed both with their window
            RemoveTool(window.tooltip, window.hwnd, arrows_);
            DestroyWindow(arrows_);
        }
        FreeIdentifier(arrows_id_);
    }

    void Create(const SpinnerDef& def) {
        // Placed side by side by the kit: the platforms differ in how wide they make the arrows.
        const int field_width = std::max(def.width - kArrowWidth, 0);
        // With width 50 the field is 43 wide and the arrows take the other 7. Below 7 the field
        // has zero width and the arrows take the whole width.
        hwnd = Created(CreateWindowExW(0, L"EDIT", nullptr,
                                       WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_NUMBER | ES_CENTER,
                                       def.x, def.y, field_width, def.height, window.hwnd,
                                       reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                                       GetModuleHandleW(nullptr), nullptr),
                       def.name, window.name);
        // Zero margins on both sides give the centred digits the full width of the narrow field.
        SendMessageW(hwnd, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
        // The arrows carry an identifier of their own: their notifications are the platform's.
        arrows_ =
            Created(CreateWindowExW(
                        0, UPDOWN_CLASSW, nullptr,
                        WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS,
                        def.x + field_width, def.y, def.width - field_width, def.height,
                        window.hwnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(arrows_id_)),
                        GetModuleHandleW(nullptr), nullptr),
                    def.name, window.name);
        // With UDS_SETBUDDYINT the arrows write each new position into this field as text.
        SendMessageW(arrows_, UDM_SETBUDDY, reinterpret_cast<WPARAM>(hwnd), 0);
        // Some platforms give the arrows their own width when they get the field.
        SetWindowPos(arrows_, nullptr, def.x + field_width, def.y, def.width - field_width,
                     def.height, SWP_NOZORDER | SWP_NOACTIVATE);
        // The range is in place before the starting value is given, so the arrows step within the
        // spinner's own range.
        SendMessageW(arrows_, UDM_SETRANGE32, minimum_, maximum_);
        SetValue(def.value);
    }

    HWND arrows() const { return arrows_; }

    // The position comes from the arrows, not from the field's text.
    int Value() const { return static_cast<int>(SendMessageW(arrows_, UDM_GETPOS32, 0, 0)); }
    void SetValue(int value) { SendMessageW(arrows_, UDM_SETPOS32, 0, value); }

    // An EN_CHANGE during definition comes from the starting value being written into the field,
    // which is why nothing runs then.
    void OnCommand(WORD notification) override {
        if (notification == EN_CHANGE && on_change_ && !BeingDefined(window))
            on_change_();
        else if (notification == EN_KILLFOCUS)
            ClampField();
    }

  private:
    // A number beyond the range becomes the nearest end; an empty field stays empty.
    void ClampField() {
        wchar_t text[32] = {};
        GetWindowTextW(hwnd, text, 32);
        // An empty field is left for the user to finish, not set to the minimum.
        if (!*text)
            return;
        // Parsing into 64 bits lets a long run of digits compare against the int range without
        // wrapping. For example, "999999999999" with maximum 100 becomes 100.
        long long number = std::wcstoll(text, nullptr, 10);
        if (number > maximum_)
            SetValue(maximum_);
        else if (number < minimum_)
            SetValue(minimum_);
    }

    int minimum_;
    int maximum_;
    Handler on_change_;
    // The arrows' identifier is taken with the control and given back in the destructor.
    UINT arrows_id_ = NewIdentifier();
    HWND arrows_ = nullptr;
};

} // namespace

void DefineSpinner(const SpinnerDef& def) {
    Window& window = ParentForDefinition(def.parent);
    auto& spinner =
        static_cast<SpinnerControl&>(AddControl(std::make_unique<SpinnerControl>(def, window)));
    spinner.Create(def);
    SetControlFont(spinner.hwnd, WindowFont(window));
    // Both windows get the same tip, since the mouse may rest over either one.
    AddTool(window.tooltip, window.hwnd, spinner.hwnd, def.tooltip);
    AddTool(window.tooltip, window.hwnd, spinner.arrows(), def.tooltip);
}

int SpinnerValue(const std::wstring& window, const std::wstring& spinner) {
    return ControlOfKind<SpinnerControl>(window, spinner).Value();
}

void SetSpinnerValue(const std::wstring& window, const std::wstring& spinner, int value) {
    ControlOfKind<SpinnerControl>(window, spinner).SetValue(value);
}

} // namespace kit
