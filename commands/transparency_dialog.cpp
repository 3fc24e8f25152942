/*
 * Opens the transparency dialog in the shared modal frame: a bordered white label shows the
 * level's text and a spinner beside it picks a level from 0 to 9. Each spinner change stores the
 * level in app.ntraclock and rewrites the label at once. The clock itself changes only when the
 * follow-up ApplyTransparencyLevel runs after the dialog has closed.
 */
#include "commands/transparency_dialog.h"

#include "app/background.h"
#include "app/logic/colours.h"
#include "app/logic/transparency_text.h"
#include "app/state.h"
#include "commands/modal_frame.h"
#include "kit/label.h"
#include "kit/message_loop.h"
#include "kit/modal_window.h"
#include "kit/spinner.h"

namespace vintrel {

namespace {

const std::wstring kLevelLabel = L"LblTra";
const std::wstring kLevelSpinner = L"spnTra";
const std::wstring kLevelTip = L"Уровень прозрачности";
// The spinner's range, so any level set through this dialog lies within 0 to 9.
constexpr int kLowestLevel = 0;
constexpr int kHighestLevel = 9;

void OnLevelChanged() {
    const kit::EventContext& event = kit::CurrentEvent();
    // The label is rewritten from the value just stored, so the label and the state stay equal
    // while the dialog is open.
    app.ntraclock = kit::SpinnerValue(event.window, event.control);
    kit::SetLabelText(kWinTra, kLevelLabel, TransparencyText(app.ntraclock));
}

void DefineLevelControls() {
    kit::DefineLabel({
        .name = kLevelLabel,
        .x = 10,
        .y = 5,
        .width = 50,
        .height = 22,
        .text = TransparencyText(app.ntraclock),
        .centred = true,
        .client_edge = true,
        .background = ColourNumber(kWhite),
        .tooltip = kLevelTip,
    });
    // The spinner and the label share one tooltip text.
    kit::DefineSpinner({
        .name = kLevelSpinner,
        .x = 60,
        .y = 5,
        .width = 15,
        .height = 22,
        .minimum = kLowestLevel,
        .maximum = kHighestLevel,
        .value = static_cast<int>(app.ntraclock),
        .tooltip = kLevelTip,
        .on_change = OnLevelChanged,
    });
}

} // namespace

void SetTraClock() {
    OpenModalFrame({
        .name = kWinTra,
        .define_controls = DefineLevelControls,
        .ok_action = [] { kit::ReleaseWindow(kWinTra); },
        .follow_up = ApplyTransparencyLevel,
    });
}

} // namespace vintrel
