/*
 * Builds static-text labels and keeps their state: LabelControl owns its brush, font and colours
 * and answers the parent's colour request, DefineLabel creates the platform control and then gives
 * it its font, tooltip and optional blink timer, and the text functions find labels by window and
 * name. A blinking label's timer is a separate control of the same window, released in the label's
 * destructor.
 */
#include "kit/label.h"

#include "kit/error.h"
#include "kit/fonts.h"
#include "kit/timer.h"
#include "kit/tooltip.h"

namespace kit {

namespace {

constexpr UINT kBlinkIntervalMs = 500;

class LabelControl : public Control {
  public:
    LabelControl(const LabelDef& def, Window& owner)
        : Control(def.name, owner, {def.width, def.height}), transparent_(def.transparent),
          text_colour_(def.text_colour), on_click_(def.on_click) {
        // The brush and background_colour_ are set together, so OnControlColour may read
        // *background_colour_ whenever background_ holds a brush.
        if (def.background)
            background_.reset(CreateSolidBrush(*def.background));
        background_colour_ = def.background;
        if (!def.font.empty())
            font_ = CreatePointFont(def.font, def.font_size);
    }

    ~LabelControl() override {
        // Only a blinking label has a timer name; FindControl may come back empty, and then
        // nothing is released.
        if (blink_timer_.empty())
            return;
        if (Control* timer = FindControl(window, blink_timer_))
            ReleaseControl(*timer);
    }

    void OnCommand(WORD notification) override {
        if (notification == STN_CLICKED && on_click_)
            on_click_();
    }

    HBRUSH OnControlColour(HDC dc) override {
        if (!transparent_ && !background_ && !text_colour_)
            return nullptr; // the platform's colours
        // A see-through label without colours of its own writes black, whatever the system's
        // text colour.
        const COLORREF standard = transparent_ ? RGB(0, 0, 0) : GetSysColor(COLOR_WINDOWTEXT);
        SetTextColor(dc, text_colour_.value_or(standard));
        if (transparent_) {
            SetBkMode(dc, TRANSPARENT);
            // NULL_BRUSH paints nothing, so with TRANSPARENT the parent's pixels stay under the
            // text; the text colour was already set above.
            return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
        }
        if (background_) {
            SetBkColor(dc, *background_colour_);
            return background_.get();
        }
        // A label with a text colour but no background still has to return a brush: the system's
        // button-face brush, which the label does not own.
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        return GetSysColorBrush(COLOR_BTNFACE);
    }

    HFONT font(const Window& owner) const { return font_ ? font_.get() : WindowFont(owner); }
    bool transparent() const { return transparent_; }

    void StartBlinking() {
        blink_timer_ = BlinkTimerName(id);
        // The action toggles shown_ and the window's visibility every 500 ms and captures this, so
        // the timer must not outlive the label; the destructor releases it.
        DefineTimer(
            {.name = blink_timer_,
             .parent = window.name,
             .interval = kBlinkIntervalMs,
             .action = [this] { ShowWindow(hwnd, (shown_ = !shown_) ? SW_SHOW : SW_HIDE); }});
    }

  private:
    bool transparent_;
    std::optional<COLORREF> text_colour_;
    std::optional<COLORREF> background_colour_;
    UniqueBrush background_;
    UniqueFont font_;
    Handler on_click_;
    std::wstring blink_timer_;
    bool shown_ = true;
};

LabelControl& Label(const std::wstring& window, const std::wstring& label) {
    return ControlOfKind<LabelControl>(window, label);
}

} // namespace

std::wstring BlinkTimerName(UINT label_id) {
    return L"BlinkTimer" + std::to_wstring(label_id);
}

void DefineLabel(const LabelDef& def) {
    Window& window = ParentForDefinition(def.parent);
    auto label = std::make_unique<LabelControl>(def, window);
    DWORD style = WS_CHILD | WS_VISIBLE | SS_LEFT;
    if (def.centred)
        style = (style & ~SS_LEFT) | SS_CENTER;
    // Without SS_NOTIFY the static control sends no STN_CLICKED, so OnCommand would never see a
    // click.
    if (def.on_click)
        style |= SS_NOTIFY;
    DWORD ex_style =
        (def.transparent ? WS_EX_TRANSPARENT : 0) | (def.client_edge ? WS_EX_CLIENTEDGE : 0);
    label->hwnd = Created(CreateWindowExW(ex_style, L"STATIC", def.text.c_str(), style, def.x,
                                          def.y, def.width, def.height, window.hwnd,
                                          reinterpret_cast<HMENU>(static_cast<UINT_PTR>(label->id)),
                                          GetModuleHandleW(nullptr), nullptr),
                          def.name, window.name);
    auto& added = static_cast<LabelControl&>(AddControl(std::move(label)));
    // font(window) is the label's own font, else the window's font, else the kit's default.
    SetControlFont(added.hwnd, added.font(window));
    AddTool(window.tooltip, window.hwnd, added.hwnd, def.tooltip);
    if (def.blinking)
        added.StartBlinking();
}

std::wstring LabelText(const std::wstring& window, const std::wstring& label) {
    HWND hwnd = Label(window, label).hwnd;
    // The length excludes the terminator; the count passed is one more because the string's buffer
    // holds a null past size(). For "Hi": a string of 2, a count of 3, and GetWindowTextW writes
    // 'H', 'i' and the null.
    std::wstring text(GetWindowTextLengthW(hwnd), L'\0');
    GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()) + 1);
    return text;
}

void SetLabelText(const std::wstring& window, const std::wstring& label, const std::wstring& text) {
    LabelControl& control = Label(window, label);
    SetWindowTextW(control.hwnd, text.c_str());
    if (control.transparent()) {
        // Nothing of the label erases the old text: the window repaints what lies beneath it.
        RECT area{};
        GetWindowRect(control.hwnd, &area);
        // The label's screen rectangle is mapped into the parent's client coordinates (its two
        // corners as points), so only that area is invalidated; RDW_ERASE repaints the parent's
        // background there and RDW_ALLCHILDREN redraws the label over it.
        MapWindowPoints(nullptr, control.window.hwnd, reinterpret_cast<POINT*>(&area), 2);
        RedrawWindow(control.window.hwnd, &area, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
}

} // namespace kit
