/*
 * Opens each modal window of the program in one frame over the clock window. A call either defers
 * itself until windows may open, returns when the named window is already defined, or shows the
 * clock and defines the window inset into its rectangle. It then runs the window's own control
 * definitions, adds the Ok button and rounded corners when an Ok action is given, ends the
 * definition, activates the window and runs the follow-up once activation returns.
 */
#include "commands/modal_frame.h"

#include "app/logic/clock_size.h"
#include "app/logic/colours.h"
#include "app/state.h"
#include "kit/main_window.h"
#include "kit/modal_window.h"
#include "kit/owner_button.h"
#include "kit/put_off_commands.h"
#include "kit/region.h"

namespace vintrel {

namespace {

constexpr int kSideMargin = 3;
const std::wstring kDialogFont = L"Arial";
constexpr int kDialogFontSize = 10;

constexpr int kOkLeft = 90;
constexpr int kOkTop = 5;
constexpr int kOkWidth = 25;
constexpr int kOkHeight = 22;

} // namespace

void OpenModalFrame(const ModalFrame& frame) {
    if (!kit::WindowsMayOpen()) {
        // The frame is copied into the deferred call, so the handlers it holds must stay valid
        // after this call has returned.
        kit::WhenWindowsMayOpen([frame] { OpenModalFrame(frame); });
        return;
    }
    if (kit::IsWindowDefined(frame.name))
        return;
    // The clock is shown before its place is read, so the window lands on the rectangle where the
    // clock stands now.
    kit::ShowWindowByName(kWinMain); // pending messages run here, a tick among them

    const int left = kit::WindowCol(kWinMain);
    const int top = kit::WindowRow(kWinMain);
    const int width = kit::WindowWidth(kWinMain);
    const int height = kit::WindowHeight(kWinMain);
    // Inset by the margins: e.g. a 120×32 clock with margins 3 gives a 114×26 window, 3 pixels
    // right of and below the clock's corner.
    kit::DefineModalWindow({
        .name = frame.name,
        .owner = kWinMain,
        .left = left + kSideMargin,
        .top = top + frame.top_margin,
        .width = width - 2 * kSideMargin,
        .height = height - frame.top_margin - frame.bottom_margin,
        .background = ColourNumber(app.ltra ? kWhite : BackgroundColour(app.iclr)),
        .font = frame.dialog_font ? kDialogFont : L"",
        .font_size = frame.dialog_font ? kDialogFontSize : 0,
    });
    if (frame.define_controls)
        frame.define_controls();
    if (frame.ok_action) {
        kit::DefineOwnerButton({
            .name = kOkButton,
            .x = kOkLeft,
            .y = kOkTop,
            .width = kOkWidth,
            .height = kOkHeight,
            .caption = L"Ok",
            .face = ColourNumber(kWhite),
            .action = frame.ok_action,
        });
        // The region is cut after the controls, to the window's own size, with kCornerSize
        // corners.
        kit::SetRoundRegion(frame.name, kCornerSize, kCornerSize, kit::WindowWidth(frame.name),
                            kit::WindowHeight(frame.name));
    }
    kit::EndWindow();
    // on_defined runs after EndWindow, so the player of the alarm window exists when it is
    // started.
    if (frame.on_defined)
        frame.on_defined();
    // The nested loop runs inside this call until the window is destroyed, so follow_up sees the
    // values the handlers left.
    kit::ActivateModalWindow(frame.name);
    if (frame.follow_up)
        frame.follow_up();
}

} // namespace vintrel
