/*
 * Supplies the look of the kit's owner-drawn menus: a process-wide table of 28 colours, read by
 * 1-based slot and replaceable as a whole, plus the measuring and painting of each item.
 * MeasureMenuItem gives an item's size. PaintMenuItem fills a left strip and the rest of the item
 * with gradients, then draws the check box or picture and the caption. Gradients use the
 * platform's gradient fill when it can be found, and a solid fill otherwise.
 */
#include "kit/menu_colours.h"

#include "kit/handles.h"

#include <algorithm>

namespace kit {

namespace {

constexpr COLORREF kDefaultColours[kMenuColourSlots] = {
    RGB(236, 233, 216), RGB(236, 233, 216), RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(192, 192, 192), RGB(255, 252, 248), RGB(136, 133, 116), RGB(0, 0, 0),
    RGB(0, 0, 0),       RGB(192, 192, 192), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(182, 189, 210), RGB(182, 189, 210), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(246, 245, 244), RGB(207, 210, 200), RGB(168, 169, 163), RGB(255, 255, 255),
    RGB(10, 36, 106),   RGB(10, 36, 106),   RGB(10, 36, 106),   RGB(10, 36, 106),
    RGB(0, 0, 0),       RGB(216, 220, 224), RGB(64, 116, 200),  RGB(128, 128, 128),
};

// Starts as a copy of the defaults at static initialisation. Only SetMenuColours changes it
// afterwards.
std::array<COLORREF, kMenuColourSlots> g_colours = [] {
    std::array<COLORREF, kMenuColourSlots> colours{};
    std::copy(std::begin(kDefaultColours), std::end(kDefaultColours), colours.begin());
    return colours;
}();

using GradientFillFunction = BOOL(WINAPI*)(HDC, PTRIVERTEX, ULONG, PVOID, ULONG, ULONG);

// The platform's gradient fill, looked up once: gdi32 first, then msimg32, each from the system
// folder only (a library of that name in the program folder is never loaded).
GradientFillFunction GradientFillOfPlatform() {
    // The static lambda runs on the first call only. A null result, when neither library yields
    // the function, stays null for the process and makes Gradient fill solid.
    static GradientFillFunction function = [] {
        auto lookup = [](const wchar_t* library, const char* name) {
            HMODULE module = LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
            return module ? reinterpret_cast<GradientFillFunction>(
                                reinterpret_cast<void*>(GetProcAddress(module, name)))
                          : nullptr;
        };
        GradientFillFunction found = lookup(L"gdi32.dll", "GdiGradientFill");
        return found ? found : lookup(L"msimg32.dll", "GradientFill");
    }();
    return function;
}

// Channels widen from 8 to 16 bits by shifting, e.g. red 255 becomes 0xFF00. Alpha is left at 0.
TRIVERTEX Vertex(int x, int y, COLORREF colour) {
    return {x,
            y,
            static_cast<COLOR16>(GetRValue(colour) << 8),
            static_cast<COLOR16>(GetGValue(colour) << 8),
            static_cast<COLOR16>(GetBValue(colour) << 8),
            0};
}

// Fills the area from the first colour (left or top edge) to the second.
void Gradient(HDC dc, RECT area, COLORREF first, COLORREF second, bool vertical) {
    // An empty or inverted area draws nothing.
    if (area.right <= area.left || area.bottom <= area.top)
        return;
    GradientFillFunction gradient = GradientFillOfPlatform();
    // Equal colours need no gradient, and a missing platform function leaves only the first
    // colour.
    if (!gradient || first == second) {
        UniqueBrush brush(CreateSolidBrush(first));
        FillRect(dc, &area, brush.get());
        return;
    }
    TRIVERTEX vertices[2] = {Vertex(area.left, area.top, first),
                             Vertex(area.right, area.bottom, second)};
    GRADIENT_RECT corners{0, 1};
    gradient(dc, vertices, 2, &corners, 1, vertical ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H);
}

// A rectangle one pixel high. As with FillRect, the right column is not filled.
void Line(HDC dc, int left, int right, int y, COLORREF colour) {
    RECT line{left, y, right, y + 1};
    UniqueBrush brush(CreateSolidBrush(colour));
    FillRect(dc, &line, brush.get());
}

// The tick of a drawn check box, as runs of pixels in its 16 x 16 square: row, first and last
// column. The same tick as the check-mark picture's.
struct TickRun {
    int row;
    int first;
    int last;
};
constexpr TickRun kTick[] = {{3, 12, 12}, {4, 11, 12}, {5, 10, 12}, {6, 5, 5}, {6, 9, 11},
                             {7, 5, 6},   {7, 8, 10},  {8, 5, 9},   {9, 6, 8}, {10, 7, 7}};

// A square box where the picture would stand: a border, filled in the selection's colour while
// the item is selected, and the tick, grey on a disabled item.
void PaintCheckBox(HDC dc, const RECT& rect, MenuItemState state) {
    const int left = rect.left + 2, top = rect.top + 4;
    RECT box{left, top, left + kMenuPictureSize, top + kMenuPictureSize};
    UniqueBrush fill(CreateSolidBrush(MenuColour(state.selected ? kSelectedTop : kCheckFill)));
    FillRect(dc, &box, fill.get());
    UniqueBrush border(CreateSolidBrush(MenuColour(kCheckBorder)));
    FrameRect(dc, &box, border.get());
    UniqueBrush tick(
        CreateSolidBrush(MenuColour(state.disabled ? kDisabledCheckTick : kCheckTick)));
    for (const TickRun& run : kTick) {
        // FillRect leaves out the right and bottom edges, hence the +1. The run {6, 9, 11} fills
        // columns 9 to 11 of row 6.
        RECT pixels{left + run.first, top + run.row, left + run.last + 1, top + run.row + 1};
        FillRect(dc, &pixels, tick.get());
    }
}

void PaintPicture(HDC dc, const RECT& rect, HBITMAP picture) {
    BITMAP info{};
    GetObjectW(picture, sizeof(info), &info);
    UniqueMemoryDc source(CreateCompatibleDC(dc));
    SelectionGuard selected(source.get(), picture);
    // The top-left pixel's colour is treated as transparent. The whole bitmap is stretched into
    // the 16 x 16 square.
    COLORREF key = GetPixel(source.get(), 0, 0);
    GdiTransparentBlt(dc, rect.left + 2, rect.top + 4, kMenuPictureSize, kMenuPictureSize,
                      source.get(), 0, 0, info.bmWidth, info.bmHeight, key);
}

} // namespace

// Each COLORREF is widened to long long, in slot order.
std::vector<long long> GetMenuColours() {
    return {g_colours.begin(), g_colours.end()};
}

void SetMenuColours(const std::vector<long long>& colours) {
    if (colours.size() < kMenuColourSlots)
        return;
    // Values past the 28th are ignored. Each value keeps only its low 32 bits as a COLORREF.
    for (int i = 0; i < kMenuColourSlots; ++i)
        g_colours[i] = static_cast<COLORREF>(colours[i]);
}

// The slot must be 1..28: slot 8 reads element 7.
COLORREF MenuColour(int slot) {
    return g_colours[slot - 1];
}

SIZE MeasureMenuItem(HWND window, const MenuItemRecord& item) {
    // A separator is 8 pixels high, and its width of 0 adds nothing to the menu's width.
    if (item.separator)
        return {0, kMenuSeparatorHeight};
    WindowDc dc(window);
    SelectionGuard font(dc.get(), GetStockObject(DEFAULT_GUI_FONT));
    SIZE text{};
    GetTextExtentPoint32W(dc.get(), item.caption.c_str(), static_cast<int>(item.caption.size()),
                          &text);
    // A caption 60 wide and 13 high measures {92, 24}: 60 + 32 wide, and max(13, 20) + 4 high.
    return {text.cx + kMenuExtraWidth, std::max<LONG>(text.cy, kMenuPictureCell) + kMenuMargin};
}

void PaintMenuItem(HDC dc, RECT rect, const MenuItemRecord& item, MenuItemState state) {
    const bool selected = state.selected, disabled = state.disabled;
    RECT strip{rect.left, rect.top, rect.left + kMenuStripWidth, rect.bottom};
    RECT rest{rect.left + kMenuStripWidth, rect.top, rect.right, rect.bottom};
    if (item.separator) {
        Gradient(dc, strip, MenuColour(kStripLeft), MenuColour(kStripRight), false);
        Gradient(dc, rest, MenuColour(kItemLeft), MenuColour(kItemRight), false);
        // The separator draws two lines in the middle. With the 8-pixel height these are rows
        // top+4 and top+5.
        int y = rect.top + (rect.bottom - rect.top) / 2;
        Line(dc, rect.left, rect.right, y, MenuColour(kSeparatorLine));
        Line(dc, rect.left, rect.right, y + 1, MenuColour(kSeparatorLineBelow));
        return;
    }
    SelectionGuard font(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, MenuColour(disabled   ? kDisabledItemText
                                : selected ? kSelectedItemText
                                           : kItemText));
    Gradient(dc, strip, MenuColour(kStripLeft), MenuColour(kStripRight), false);
    // A selected item's vertical gradient covers the whole rectangle, strip included, over the
    // strip drawn just before. Otherwise only the part right of the strip is filled.
    if (selected)
        Gradient(dc, rect, MenuColour(kSelectedTop), MenuColour(kSelectedBottom), true);
    else if (disabled)
        Gradient(dc, rest, MenuColour(kDisabledLeft), MenuColour(kDisabledRight), false);
    else
        Gradient(dc, rest, MenuColour(kItemLeft), MenuColour(kItemRight), false);
    // The frame, inset by one pixel, is drawn only on a selected item that is enabled.
    if (selected && !disabled) {
        RECT frame{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
        UniqueBrush brush(CreateSolidBrush(MenuColour(kSelectedFrame)));
        FrameRect(dc, &frame, brush.get());
    }
    // A checked item shows the drawn check box instead of its picture. A disabled picture is drawn
    // by DrawState in its disabled style.
    if (state.checked) {
        PaintCheckBox(dc, rect, state);
    } else if (item.picture) {
        if (disabled)
            DrawStateW(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(item.picture), 0,
                       rect.left + 2, rect.top + 4, kMenuPictureSize, kMenuPictureSize,
                       DST_BITMAP | DSS_DISABLED);
        else
            PaintPicture(dc, rect, item.picture);
    }
    RECT caption{rect.left + kMenuCaptionLeft, rect.top, rect.right, rect.bottom};
    // The caption starts 26 pixels in and is cut to 255 characters. It is vertically centred on
    // one line, with an ellipsis where it runs past the right edge.
    DrawTextW(dc, item.caption.c_str(),
              static_cast<int>(std::min<size_t>(item.caption.size(), 255)), &caption,
              DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS | DT_END_ELLIPSIS);
}

} // namespace kit
