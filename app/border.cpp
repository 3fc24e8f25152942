#include "app/border.h"

#include "app/logic/clock_size.h"
#include "app/logic/colours.h"
#include "app/state.h"
#include "kit/drawings.h"
#include "kit/main_window.h"

namespace vintrel {

namespace {

constexpr int kBorderBottom = 39; // the region's last row is 38: RoundRect's bottom is exclusive

void DrawOutline() {
    kit::DrawRoundRect(kWinMain, {.left = 0,
                                  .top = 0,
                                  .right = kit::WindowWidth(kWinMain) - 1,
                                  .bottom = kBorderBottom,
                                  .corner_width = kCornerSize,
                                  .corner_height = kCornerSize,
                                  .pen = ColourNumber(kWhite),
                                  .pen_width = 1});
}

// The clock draws no bar or pie graphs on its window, so there are none to erase.
void EraseBarGraph(const std::wstring& window) {}
void ErasePieGraph(const std::wstring& window) {}

} // namespace

void DrawBorder() {
    app.lborder = !app.lborder;
    if (app.lborder) {
        DrawOutline();
        return;
    }
    EraseBarGraph(kWinMain);
    ErasePieGraph(kWinMain);
    kit::EraseWindow(kWinMain);
}

void SetStartupBorder() {
    if (app.lborder)
        DrawOutline();
}

} // namespace vintrel
