/*
 * Owner-drawn push buttons. DefineOwnerButton creates a BS_OWNERDRAW BUTTON child of the parent
 * window and registers it as a control. It then subclasses the child so that Hover tracks whether
 * the mouse is over it, in hot_. OnDrawItem paints each draw request: with the BUTTON theme when
 * the application is themed and the theme opens, else as a flat face in the definition's colour.
 * BN_CLICKED arrives through OnCommand and runs the action.
 */
#include "kit/owner_button.h"

#include "kit/error.h"
#include "kit/fonts.h"

#include <commctrl.h>
#include <vssym32.h>

namespace kit {

namespace {

// Subclass id shared by SetWindowSubclass and both RemoveWindowSubclass calls, so they name the
// same subclass.
constexpr UINT_PTR kHoverSubclass = 1;
constexpr int kPressedShadePercent = 85; // the flat face while pressed
// The focus rectangle sits this many pixels inside each edge of the button.
constexpr int kFocusInset = 2;

// Integer arithmetic truncates each channel: at 85 percent, 255 gives 216 and 100 gives 85.
COLORREF Shaded(COLORREF colour, int percent) {
    return RGB(GetRValue(colour) * percent / 100, GetGValue(colour) * percent / 100,
               GetBValue(colour) * percent / 100);
}

class OwnerButtonControl : public Control {
  public:
    OwnerButtonControl(const OwnerButtonDef& def, Window& owner)
        : Control(def.name, owner, {def.width, def.height}), caption_(def.caption), face_(def.face),
          action_(def.action) {}

    // Removes the hover subclass while the handle is still set; Hover also removes itself on
    // WM_NCDESTROY, whichever comes first.
    ~OwnerButtonControl() override {
        if (hwnd)
            RemoveWindowSubclass(hwnd, Hover, kHoverSubclass);
    }

    // The platform reports no hot state to owner-drawn buttons: the mouse is followed here.
    void FollowTheMouse() {
        // The control's own address is the subclass data that Hover casts back, so the control
        // must stay alive while the subclass is installed.
        SetWindowSubclass(hwnd, Hover, kHoverSubclass, reinterpret_cast<DWORD_PTR>(this));
    }

    void OnCommand(WORD notification) override {
        if (notification == BN_CLICKED && action_)
            action_();
    }

    void OnDrawItem(const DRAWITEMSTRUCT& draw) override {
        const bool pressed = draw.itemState & ODS_SELECTED;
        const bool focused = draw.itemState & ODS_FOCUS;
        const bool disabled = draw.itemState & ODS_DISABLED;
        SelectionGuard font(draw.hDC, WindowFont(window));
        // Themed drawing needs both visual styles and a BUTTON theme that opens; if OpenThemeData
        // fails, the code falls through to flat drawing.
        if (IsAppThemed()) {
            UniqueTheme theme(OpenThemeData(hwnd, L"BUTTON"));
            if (theme) {
                DrawThemed(theme.get(), draw, ThemeState(pressed, focused, disabled));
                return;
            }
        }
        DrawFlat(draw, pressed, focused, disabled);
    }

  private:
    static LRESULT CALLBACK Hover(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                  DWORD_PTR data) {
        auto& button = *reinterpret_cast<OwnerButtonControl*>(data);
        switch (message) {
        case WM_MOUSEMOVE:
            // Only the first move after entering acts: it sets hot_, asks for a single
            // WM_MOUSELEAVE (TME_LEAVE is one-shot) and repaints. Later moves change nothing until
            // the leave clears hot_.
            if (!button.hot_) {
                button.hot_ = true;
                TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, hwnd, 0};
                TrackMouseEvent(&track);
                InvalidateRect(hwnd, nullptr, FALSE);
            }
            break;
        case WM_MOUSELEAVE:
            button.hot_ = false;
            InvalidateRect(hwnd, nullptr, FALSE);
            break;
        case WM_NCDESTROY:
            RemoveWindowSubclass(hwnd, Hover, kHoverSubclass);
            break;
        }
        // Every message, handled here or not, goes on to the button's own procedure, so clicks,
        // keys and painting work as usual.
        return DefSubclassProc(hwnd, message, wparam, lparam);
    }

    // Precedence is disabled, then pressed, then hot, then focused. For example, a pressed button
    // under the mouse draws PBS_PRESSED. Focus shows only as PBS_DEFAULTED; themed drawing has no
    // focus rectangle.
    int ThemeState(bool pressed, bool focused, bool disabled) const {
        if (disabled)
            return PBS_DISABLED;
        if (pressed)
            return PBS_PRESSED;
        if (hot_)
            return PBS_HOT;
        return focused ? PBS_DEFAULTED : PBS_NORMAL;
    }

    void DrawThemed(HTHEME theme, const DRAWITEMSTRUCT& draw, int state) const {
        RECT area = draw.rcItem;
        // Parts with transparent edges first get the parent's background beneath them, so stale
        // pixels don't show through.
        if (IsThemeBackgroundPartiallyTransparent(theme, BP_PUSHBUTTON, state))
            DrawThemeParentBackground(hwnd, draw.hDC, &area);
        DrawThemeBackground(theme, draw.hDC, BP_PUSHBUTTON, state, &area, nullptr);
        DrawThemeText(theme, draw.hDC, BP_PUSHBUTTON, state, caption_.c_str(), -1,
                      DT_CENTER | DT_VCENTER | DT_SINGLELINE, 0, &area);
    }

    void DrawFlat(const DRAWITEMSTRUCT& draw, bool pressed, bool focused, bool disabled) const {
        RECT area = draw.rcItem;
        // A pressed button gets the shaded face, so a white face becomes RGB(216, 216, 216).
        UniqueBrush face(CreateSolidBrush(pressed ? Shaded(face_, kPressedShadePercent) : face_));
        FillRect(draw.hDC, &area, face.get());
        RECT text = area;
        // The caption moves one pixel right and down while pressed.
        if (pressed)
            OffsetRect(&text, 1, 1);
        SetBkMode(draw.hDC, TRANSPARENT);
        SetTextColor(draw.hDC, GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
        DrawTextW(draw.hDC, caption_.c_str(), -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        if (focused) {
            // On a 75 x 23 button the focus rectangle runs from (2, 2) to (73, 21).
            InflateRect(&area, -kFocusInset, -kFocusInset);
            DrawFocusRect(draw.hDC, &area);
        }
    }

    std::wstring caption_;
    COLORREF face_;
    Handler action_;
    bool hot_ = false;
};

} // namespace

void DefineOwnerButton(const OwnerButtonDef& def) {
    Window& window = ParentForDefinition(def.parent);
    auto& button = static_cast<OwnerButtonControl&>(
        AddControl(std::make_unique<OwnerButtonControl>(def, window)));
    // The control's id becomes the child id, which the parent's WM_COMMAND and WM_DRAWITEM carry
    // for this button.
    button.hwnd = Created(CreateWindowExW(0, L"BUTTON", def.caption.c_str(),
                                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, def.x,
                                          def.y, def.width, def.height, window.hwnd,
                                          reinterpret_cast<HMENU>(static_cast<UINT_PTR>(button.id)),
                                          GetModuleHandleW(nullptr), nullptr),
                          def.name, window.name);
    SetControlFont(button.hwnd, WindowFont(window));
    // Subclassing happens only after the handle exists, because FollowTheMouse subclasses hwnd.
    button.FollowTheMouse();
}

} // namespace kit
