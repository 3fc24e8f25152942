// Where the keys go on the real Vintrel.exe: to the newest of the clock's windows that are open,
// a box as much as a dialog, and with nothing open to the clock while it shows. Orders of opening
// and closing that a user may take, and a seeded random walk of what a user does, some walks
// meeting the alarm at its minute, that checks the rule after every step.
#include "commands/alarm_window.h"
#include "tests/e2e/program_under_test.h"
#include "tests/e2e/tray_steps.h"
#include "tests/e2e/user_input.h"
#include "tests/support/startup_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string_view>
#include <thread>
#include <vector>

namespace e2e {
namespace {

using namespace std::chrono_literals;
using testing_support::StartupPlace;

// A message box: the platform's dialog class.
bool IsBox(HWND window) {
    wchar_t class_name[16] = {};
    GetClassNameW(window, class_name, 16);
    return std::wstring_view(class_name) == L"#32770";
}

bool IsKitWindow(HWND window) {
    wchar_t class_name[64] = {};
    GetClassNameW(window, class_name, 64);
    return std::wstring_view(class_name).starts_with(kit::WindowClassName(L""));
}

// The visible top-level windows of the clock's process that open over the clock, topmost first:
// its dialogs and alarm window (kit windows other than the clock) and its boxes.
std::vector<HWND> OpenWindowsOf(DWORD process_id, HWND clock) {
    std::vector<HWND> open = testing_support::VisibleWindowsOf(process_id);
    std::erase_if(open, [&](HWND window) {
        return window == clock || !(IsBox(window) || IsKitWindow(window));
    });
    return open;
}

// The window with the keyboard focus on the clock's thread, or nullptr.
HWND FocusOf(HWND clock) {
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(clock, nullptr), &info))
        return nullptr;
    return info.hwndFocus;
}

// Keys pressed now reach the window: it is the foreground window and enabled, and the clock's
// focus is on it or on a control of it.
bool HasTheKeys(HWND window, HWND clock) {
    const HWND focus = FocusOf(clock);
    return GetForegroundWindow() == window && IsWindowEnabled(window) &&
           (focus == window || IsChild(window, focus));
}

std::string WhereTheKeysAre(HWND clock) {
    return "the foreground is " + DescribeWindow(GetForegroundWindow()) + ", the focus " +
           DescribeWindow(FocusOf(clock));
}

// No window stands above the point on the screen but the window itself: a click
// there reaches it.
bool Uncovered(POINT at, HWND window) {
    for (HWND above = GetTopWindow(nullptr); above && above != window;
         above = GetWindow(above, GW_HWNDNEXT)) {
        RECT rect{};
        if (IsWindowVisible(above) && GetWindowRect(above, &rect) && PtInRect(&rect, at))
            return false;
    }
    return GetAncestor(WindowFromPoint(at), GA_ROOT) == window;
}

// The clock's open windows as a user sees them come and go, dated by when each first showed.
class OpenWindowsSeen {
  public:
    OpenWindowsSeen(DWORD process_id, HWND clock) : process_id_(process_id), clock_(clock) {}

    // Looks again: windows gone are forgotten, new ones are the newest, in the order the
    // platform stacks them (a window opened over another stands above it).
    void Update() {
        const std::vector<HWND> now = OpenWindowsOf(process_id_, clock_);
        std::erase_if(seen_,
                      [&](HWND window) { return std::ranges::find(now, window) == now.end(); });
        for (auto window = now.rbegin(); window != now.rend(); ++window)
            if (std::ranges::find(seen_, *window) == seen_.end())
                seen_.push_back(*window);
    }
    HWND Newest() const { return seen_.empty() ? nullptr : seen_.back(); }
    const std::vector<HWND>& oldest_first() const { return seen_; }
    // Waits until the clock has handled what was posted to it (WaitUntilHandled), and its open
    // windows have stayed the same for half a second with no popup menu up. Under Wine without a
    // window manager a hide holds the clock for two seconds, and keys pressed meanwhile reach the
    // next menu. Fails when the clock does not answer.
    testing::AssertionResult Settle() {
        if (!WaitUntilHandled(clock_))
            return testing::AssertionFailure()
                   << (IsWindow(clock_) ? "the clock did not answer within 10 s"
                                        : "the clock has ended");
        std::vector<HWND> last = OpenWindowsOf(process_id_, clock_);
        auto stable_since = std::chrono::steady_clock::now();
        WaitUntil(
            [&] {
                std::vector<HWND> now = OpenWindowsOf(process_id_, clock_);
                if (now != last) {
                    last = std::move(now);
                    stable_since = std::chrono::steady_clock::now();
                }
                return !ShownPopupMenu() && std::chrono::steady_clock::now() - stable_since > 500ms;
            },
            10s);
        Update();
        return testing::AssertionSuccess();
    }

  private:
    DWORD process_id_;
    HWND clock_;
    std::vector<HWND> seen_;
};

// The rule: the clock runs, and the window that has the keys is the newest of what is open,
// enabled, with the focus on it or a control of it; with nothing open, the clock while it shows.
// With nothing open and the clock hidden, no window of the clock's shows to take the keys, and
// none is asked for: a tray menu then leaves the activation with the hidden clock, as the
// platform's notification-area menus do, which takes no keys (and no key ends it). Every step has
// left its tray menu: one on screen stands beneath a window of the clock's that opened after it,
// and can serve nothing.
testing::AssertionResult KeysWhereTheyBelong(OpenWindowsSeen& open, HWND clock) {
    auto open_windows = [&](testing::AssertionResult failure) {
        failure << "; open, oldest first:";
        for (HWND window : open.oldest_first())
            failure << "\n  " << DescribeWindow(window);
        return failure;
    };
    if (!IsWindow(clock))
        return testing::AssertionFailure() << "the clock has ended";
    if (ShownPopupMenu())
        return open_windows(testing::AssertionFailure() << "a tray menu stays on screen");
    // Looked at again while waiting: a window may still show after the step has settled (one
    // that opens once a box has closed), and is then the newest.
    HWND belongs = nullptr;
    if (WaitUntil(
            [&] {
                open.Update();
                const HWND newest = open.Newest();
                belongs = newest ? newest : IsWindowVisible(clock) ? clock : nullptr;
                return !belongs || HasTheKeys(belongs, clock);
            },
            10s))
        return testing::AssertionSuccess();
    return open_windows(testing::AssertionFailure()
                        << "the keys belong with " << DescribeWindow(belongs) << ", but "
                        << WhereTheKeysAre(clock));
}

// The clock of a case: started at the time of day, or by faketime at a local time such as
// "2020-03-05 05:11:55" where one is given.
ProgramUnderTest StartClock(const ProgramFolder& folder, const std::string& fake_start) {
    if (fake_start.empty())
        return ProgramUnderTest(folder.exe);
    return ProgramUnderTest(folder.exe, FakeStart{.local_time = fake_start});
}

// How a case shows that the window it names has the keys.
enum class Proof {
    EnterClosesTheBox,
    UpRaisesTheLevel, // the transparency dialog
    AltF4ClosesTheDialog,
};

struct Arranged {
    HWND keys = nullptr; // the window that should have them
    Proof proof = Proof::EnterClosesTheBox;
};

struct Order {
    const char* label;
    // Starts at 05:11:55 with the alarm on at 05:12 and no sound file; else at the time of day.
    bool alarm_without_sound;
    // Plays the order on the clock; the window that should have the keys then, and its proof.
    Arranged (*arrange)(HWND clock, DWORD process_id, StartupPlace& startup);
};

// The media window's report of the missing sound, the tray menu opened over it and left.
Arranged MediaReportThenTrayMenu(HWND clock, DWORD process_id, bool colour) {
    const HWND report = WaitForMediaReport(process_id);
    if (!report)
        return {};
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == report; }))
        << "set-up: the report has the keys";
    if (colour) {
        EXPECT_TRUE(ChooseTrayItemFromTop(clock, kGreenFromTop));
    } else {
        EXPECT_TRUE(PopUpTrayMenu(clock));
        PressKey(VK_ESCAPE);
        EXPECT_TRUE(WaitUntil([] { return !ShownPopupMenu(); })) << "Esc left the menu up";
    }
    return {report, Proof::EnterClosesTheBox};
}

const Order kOrders[] = {
    {"the media window's report, the tray menu left with Esc", true,
     [](HWND clock, DWORD process_id, StartupPlace&) {
         return MediaReportThenTrayMenu(clock, process_id, false);
     }},
    {"the media window's report, a colour chosen", true,
     [](HWND clock, DWORD process_id, StartupPlace&) {
         return MediaReportThenTrayMenu(clock, process_id, true);
     }},
    {"the older of two warnings closed by a click", false,
     [](HWND clock, DWORD process_id, StartupPlace& startup) -> Arranged {
         HWND first = RefuseSystemTime(clock, process_id);
         if (!first || !startup.Refuse())
             return {};
         HWND second = RefusedAutostartWarning(clock, process_id);
         if (!second)
             return {};
         // Both boxes stand in the middle of the screen: the newer one is moved off the older
         // one's button, as a user would drag it.
         RECT rect{};
         GetWindowRect(second, &rect);
         SetWindowPos(second, nullptr, rect.left, rect.top + 200, 0, 0,
                      SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
         std::this_thread::sleep_for(300ms);
         EXPECT_TRUE(ClickFirstButtonOf(first)) << "set-up: the older warning's button is covered";
         EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(first); })) << "the click left it";
         return {second, Proof::EnterClosesTheBox};
     }},
    {"a tray command's warning up, the clock hidden", false,
     [](HWND clock, DWORD process_id, StartupPlace& startup) -> Arranged {
         HWND warning = startup.Refuse() ? RefusedAutostartWarning(clock, process_id) : nullptr;
         if (!warning)
             return {};
         HideClockFromTray(clock);
         return {warning, Proof::EnterClosesTheBox};
     }},
    {"«Установка времени» open, the clock hidden", false,
     [](HWND clock, DWORD process_id, StartupPlace&) -> Arranged {
         HWND dialog = OpenDialogFromTray(clock, process_id, kSetTimeFromBottom, L"WinTime");
         HideClockFromTray(clock);
         return {dialog, Proof::AltF4ClosesTheDialog};
     }},
    {"«Прозрачность» open, the clock hidden, the dialog closed", false,
     [](HWND clock, DWORD process_id, StartupPlace&) -> Arranged {
         HWND dialog = OpenDialogFromTray(clock, process_id, kTransparencyFromBottom, L"WinTra");
         HideClockFromTray(clock);
         return {dialog, Proof::UpRaisesTheLevel};
     }},
};

// The window has the keys, shown as a user would: Enter closes the box, Up raises the level of
// the transparency dialog, Alt+F4 closes a dialog. Stops the case before a key is pressed into
// another window.
void ExpectTheKeysWith(const Arranged& arranged, HWND clock) {
    ASSERT_TRUE(arranged.keys) << "set-up";
    ASSERT_TRUE(WaitUntil([&] { return HasTheKeys(arranged.keys, clock); }, 10s))
        << "the keys belong with " << DescribeWindow(arranged.keys) << ", but "
        << WhereTheKeysAre(clock);
    switch (arranged.proof) {
    case Proof::EnterClosesTheBox:
        PressKey(VK_RETURN);
        EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(arranged.keys); }, 10s))
            << "Enter left the box";
        break;
    case Proof::UpRaisesTheLevel:
        PressKey(VK_UP);
        EXPECT_TRUE(WaitUntil([&] { return TransparencyLevelText(arranged.keys) == L"10%"; }, 10s))
            << "the level reads " << testing::PrintToString(TransparencyLevelText(arranged.keys));
        PressAltF4();
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(arranged.keys); }, 10s))
            << "Alt+F4 left the dialog";
        break;
    case Proof::AltF4ClosesTheDialog:
        PressAltF4();
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(arranged.keys); }, 10s))
            << "Alt+F4 left the dialog";
        break;
    }
}

TEST(Keyboard, TheNewestWindowHasTheKeysWhateverTheOrder) {
    StartupPlace startup;
    ASSERT_TRUE(startup.ready()) << "no Startup folder";
    int run = 0;
    for (const Order& order : kOrders) {
        SCOPED_TRACE(order.label);
        ASSERT_TRUE(startup.Clear()) << "set-up: the shortcut's place";
        const auto folder = FreshProgramFolder(
            {.suffix = std::to_wstring(++run),
             .settings =
                 order.alarm_without_sound ? std::optional(AlarmOnSettingsLine()) : std::nullopt});
        ASSERT_TRUE(folder);
        ProgramUnderTest started =
            StartClock(folder, order.alarm_without_sound ? kJustBeforeTheAlarm : "");
        const HWND clock = started.WaitForWindow(kProgramName);
        ASSERT_TRUE(clock) << "the clock never showed";
        const Arranged arranged = order.arrange(clock, started.process_id(), startup);
        ASSERT_NO_FATAL_FAILURE(ExpectTheKeysWith(arranged, clock));
        if (!IsWindowVisible(clock)) {
            EXPECT_NE(GetForegroundWindow(), clock) << "the hidden clock has the keys";
            ASSERT_TRUE(ShowClockFromTray(clock));
        }
        ASSERT_TRUE(ChooseTrayItemFromBottom(clock, kQuitFromBottom));
        EXPECT_EQ(started.WaitForExit(), 0u);
    }
}

// What a user does in the walk. Each step says whether it can be taken now.
enum class Step {
    Colour,
    SeeThrough,
    Border,
    Transparency,
    AutostartRefused,
    AutostartAllowed,
    Alarm,
    TopMost,
    SetTime,
    Help,
    TrayMenuLeftWithEscape,
    TrayMenuOverTheAlarmMinute,
    AltF4,
    AltF10,
    ClickTheAlarm,
    ClickABoxsButton,
    Enter,
    Up,
    Space,
    Hide,
    Show,
};

// Every step, as a failure names it.
struct StepName {
    Step step;
    const char* name;
};
constexpr StepName kSteps[] = {
    {Step::Colour, "a colour"},
    {Step::SeeThrough, "see-through"},
    {Step::Border, "border"},
    {Step::Transparency, "«Прозрачность»"},
    {Step::AutostartRefused, "«Автозагрузка» refused"},
    {Step::AutostartAllowed, "«Автозагрузка» allowed"},
    {Step::Alarm, "«Звукой сигнал»"},
    {Step::TopMost, "«Поверх окон»"},
    {Step::SetTime, "«Установка времени»"},
    {Step::Help, "«Описание программы» without its file"},
    {Step::TrayMenuLeftWithEscape, "the tray menu left with Esc"},
    {Step::TrayMenuOverTheAlarmMinute, "the tray menu held open over the alarm's minute"},
    {Step::AltF4, "Alt+F4"},
    {Step::AltF10, "Alt+F10 on the alarm window"},
    {Step::ClickTheAlarm, "a click on the alarm's figures"},
    {Step::ClickABoxsButton, "a click on a box's button"},
    {Step::Enter, "Enter"},
    {Step::Up, "Up"},
    {Step::Space, "Space"},
    {Step::Hide, "«Убрать с экрана»"},
    {Step::Show, "a left press on the tray icon"},
};

// How a walk's clock starts, from its seed. Seeds 1 to 3 of every five (1-3, 6-8, ...) start it
// at the time of day; the others by faketime 12 to 21 s before its alarm minute, with the alarm's
// sound (4, 9, ...) or without it (5, 10, ...: the media window reports the missing file before
// the alarm window shows). The alarm seeds of every other ten (4, 5, 14, 15, ...) hold the tray
// menu open over the alarm minute; the others meet the alarm wherever the walk stands then.
struct WalkStart {
    bool alarm = false;
    bool alarm_sound = false;
    bool menu_over_the_alarm = false;
    int seconds_before_the_alarm = 0;

    // The faketime start, or empty for the time of day.
    std::string FakeStart() const {
        return alarm ? "2020-03-05 05:11:" + std::to_string(60 - seconds_before_the_alarm) : "";
    }
    std::string Label() const {
        if (!alarm)
            return "at the time of day";
        return "the alarm due " + std::to_string(seconds_before_the_alarm) +
               " s after the start, " + (alarm_sound ? "with" : "without") + " its sound" +
               (menu_over_the_alarm ? ", the tray menu held open over it" : "");
    }
};

WalkStart StartOf(std::uint32_t seed) {
    const std::uint32_t kind = seed % 5;
    if (kind >= 1 && kind <= 3)
        return {};
    return {.alarm = true,
            .alarm_sound = kind == 4,
            .menu_over_the_alarm = (seed + 1) / 5 % 2 == 1,
            .seconds_before_the_alarm = 12 + static_cast<int>(seed % 4) * 3};
}

class Walk {
  public:
    Walk(HWND clock, DWORD process_id, std::uint32_t seed, StartupPlace& startup,
         const WalkStart& start, std::chrono::steady_clock::time_point alarm_due)
        : clock_(clock), process_id_(process_id), random_(seed), open_(process_id, clock),
          startup_(startup), start_(start), alarm_due_(alarm_due) {}

    // Takes a step that can be taken now; fails, saying why, when it could not be carried out.
    testing::AssertionResult Take(Step step) {
        switch (step) {
        case Step::Colour:
            return ChooseFromTop(PositionFromTop(Pick(0, 6)));
        case Step::SeeThrough:
            return ChooseFromTop(kSeeThroughFromTop);
        case Step::Border:
            return ChooseFromTop(kBorderFromTop);
        case Step::Transparency:
            return ChooseFromBottom(kTransparencyFromBottom);
        case Step::AutostartRefused:
            if (!startup_.Refuse())
                return testing::AssertionFailure() << "set-up: the shortcut's place not refused";
            return ChooseFromBottom(kStartUpFromBottom);
        case Step::AutostartAllowed:
            startup_.Allow();
            return ChooseFromBottom(kStartUpFromBottom);
        case Step::Alarm:
            alarm_settings_opened_ = true;
            return ChooseFromBottom(kAlarmFromBottom);
        case Step::TopMost:
            return ChooseFromBottom(kTopMostFromBottom);
        case Step::SetTime:
            return ChooseFromBottom(kSetTimeFromBottom);
        case Step::Help: // the shell's box says that the file is missing
            return ChooseFromBottom(PositionFromBottom(tray_position::kAbout));
        case Step::TrayMenuLeftWithEscape:
            return UseTrayMenu({VK_ESCAPE}, 1s);
        case Step::TrayMenuOverTheAlarmMinute:
            return HoldTrayMenuOverTheAlarmMinute();
        case Step::AltF4:
            PressAltF4();
            return testing::AssertionSuccess();
        case Step::AltF10:
            return AltF10OnTheAlarm();
        case Step::ClickTheAlarm:
            return ClickTheAlarmUntilClosed();
        case Step::ClickABoxsButton: {
            const std::vector<HWND> boxes = BoxesToClick();
            if (ClickFirstButtonOf(boxes[Pick(0, static_cast<int>(boxes.size()) - 1)]))
                return testing::AssertionSuccess();
            return testing::AssertionFailure() << "the box's button is covered";
        }
        case Step::Enter:
            PressKey(VK_RETURN);
            return testing::AssertionSuccess();
        case Step::Up:
            PressKey(VK_UP);
            return testing::AssertionSuccess();
        case Step::Space:
            PressKey(VK_SPACE);
            return testing::AssertionSuccess();
        case Step::Hide:
            return ChooseFromBottom(kHideFromBottom);
        case Step::Show:
            if (ShowClockFromTray(clock_))
                return testing::AssertionSuccess();
            return testing::AssertionFailure() << "the clock stays hidden";
        }
        return testing::AssertionFailure() << "no such step";
    }

    bool CanTake(Step step) const {
        switch (step) {
        case Step::TrayMenuOverTheAlarmMinute:
            return start_.menu_over_the_alarm && !alarm_settings_opened_ && !alarm_seen_ &&
                   !AlarmWindowExists() && std::chrono::steady_clock::now() > alarm_due_ - 8s;
        case Step::AltF4: // on an open window or the hidden clock: on the shown clock it quits
            return ClockHasTheForeground() &&
                   (open_.Newest() != nullptr || !IsWindowVisible(clock_));
        case Step::AltF10: {
            const HWND alarm = AlarmWindow();
            return alarm && alarm == open_.Newest() && GetForegroundWindow() == alarm;
        }
        case Step::ClickTheAlarm: {
            const HWND alarm = AlarmWindow();
            return alarm && IsWindowEnabled(alarm) && Uncovered(Middle(alarm), alarm);
        }
        case Step::Enter:
        case Step::Up:
        case Step::Space: // keys meant for the clock, not for another program
            return ClockHasTheForeground();
        case Step::ClickABoxsButton:
            return !BoxesToClick().empty();
        case Step::Show:
            return !IsWindowVisible(clock_);
        case Step::Hide:
            return IsWindowVisible(clock_) != FALSE;
        default:
            return true;
        }
    }

    // The tray menu held over the alarm minute once its time has come; else any step that can
    // be taken.
    StepName Next() {
        std::vector<StepName> possible;
        for (const StepName& step : kSteps)
            if (CanTake(step.step))
                possible.push_back(step);
        for (const StepName& step : possible)
            if (step.step == Step::TrayMenuOverTheAlarmMinute)
                return step;
        return possible[Pick(0, static_cast<int>(possible.size()) - 1)];
    }

    // Waits until the clock has handled the step (failing when it does not answer) and notes
    // whether its alarm has fallen due.
    testing::AssertionResult Settle() {
        testing::AssertionResult settled = open_.Settle();
        alarm_seen_ = alarm_seen_ || AlarmWindowExists();
        return settled;
    }

    // «Выход» from the tray.
    testing::AssertionResult Quit() { return ChooseFromBottom(kQuitFromBottom); }

    OpenWindowsSeen& open() { return open_; }
    bool alarm_seen() const { return alarm_seen_; }
    bool alarm_settings_opened() const { return alarm_settings_opened_; }

  private:
    int Pick(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random_); }

    bool ClockHasTheForeground() const {
        DWORD owner = 0;
        GetWindowThreadProcessId(GetForegroundWindow(), &owner);
        return owner == process_id_;
    }

    // The boxes whose button no other window covers, oldest first.
    std::vector<HWND> BoxesToClick() const {
        std::vector<HWND> boxes;
        for (HWND window : open_.oldest_first()) {
            if (!IsWindow(window) || !IsWindowVisible(window) || !IsBox(window))
                continue;
            const HWND button = FirstButtonOf(window);
            if (button && Uncovered(Middle(button), window))
                boxes.push_back(window);
        }
        return boxes;
    }

    // The visible alarm window, or nullptr.
    HWND AlarmWindow() const { return FindProcessKitWindow(process_id_, vintrel::kWinAlarm); }

    // The alarm window has been made, shown or not (it waits hidden behind the media window's
    // report of a missing sound).
    bool AlarmWindowExists() const {
        const std::wstring class_name = kit::WindowClassName(vintrel::kWinAlarm);
        for (HWND window = FindWindowExW(nullptr, nullptr, class_name.c_str(), nullptr); window;
             window = FindWindowExW(nullptr, window, class_name.c_str(), nullptr)) {
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == process_id_)
                return true;
        }
        return false;
    }

    // The clock's open windows that were not open before.
    std::vector<HWND> OpenedSince(const std::vector<HWND>& before) const {
        std::vector<HWND> opened = OpenWindowsOf(process_id_, clock_);
        std::erase_if(
            opened, [&](HWND window) { return std::ranges::find(before, window) != before.end(); });
        return opened;
    }

    // A tray menu that stays on screen: what opened since it popped up, and what was open before.
    static testing::AssertionResult MenuStays(const char* how, const std::vector<HWND>& opened,
                                              const std::vector<HWND>& before) {
        auto failure = testing::AssertionFailure() << "the tray menu stays on screen " << how;
        for (HWND window : opened)
            failure << "\n  " << DescribeWindow(window);
        failure << "\nopen before it:";
        for (HWND window : before)
            failure << "\n  " << DescribeWindow(window);
        return failure;
    }

    // Pops up the tray menu by a right press on its icon and watches it while it is up: a window
    // of the clock's that opens meanwhile must take it from the screen within two seconds, and
    // the keys are then not pressed (they would reach that window). Otherwise presses the keys
    // after `hold`, the last of which (Enter or Esc) leaves the menu.
    testing::AssertionResult UseTrayMenu(const std::vector<WORD>& keys,
                                         std::chrono::milliseconds hold) {
        PostMessageW(clock_, kTrayCallback, 0, WM_RBUTTONDOWN);
        if (!WaitUntil(ShownPopupMenu, 10s))
            return testing::AssertionFailure() << "a right press on the tray icon opened no menu";
        // What shows as the menu first does opened before it (the clock may open the alarm window
        // between the press and the menu): the menu stands over it by right.
        const std::vector<HWND> before = OpenWindowsOf(process_id_, clock_);
        std::vector<HWND> opened;
        WaitUntil(
            [&] {
                opened = OpenedSince(before);
                return !opened.empty() || !ShownPopupMenu();
            },
            hold);
        if (opened.empty() && ShownPopupMenu()) {
            for (WORD key : keys)
                PressKey(key);
            if (WaitUntil([] { return !ShownPopupMenu(); }, 10s))
                return testing::AssertionSuccess();
            return MenuStays("after its keys; opened since it popped up:", OpenedSince(before),
                             before);
        }
        // The menu goes first and the window opens once it has gone, or the window opens first
        // and takes the menu from the screen.
        if (!WaitUntil([&] { return !(opened = OpenedSince(before)).empty(); }, 10s))
            return testing::AssertionFailure()
                   << "the tray menu left the screen by itself and nothing opened";
        if (!WaitUntil([] { return !ShownPopupMenu(); }, 2s))
            return MenuStays("beneath what opened after it:", opened, before);
        return testing::AssertionSuccess();
    }

    testing::AssertionResult ChooseFromTop(int from_top) {
        std::vector<WORD> keys(from_top, VK_DOWN);
        keys.push_back(VK_RETURN);
        return UseTrayMenu(keys, 0ms);
    }
    testing::AssertionResult ChooseFromBottom(int from_bottom) {
        std::vector<WORD> keys(from_bottom, VK_UP);
        keys.push_back(VK_RETURN);
        return UseTrayMenu(keys, 0ms);
    }

    // The tray menu popped up before the alarm minute and held open until a window of the alarm
    // opens (the alarm window, or the media window's report of the missing sound), then left
    // with Esc if it still shows.
    testing::AssertionResult HoldTrayMenuOverTheAlarmMinute() {
        const auto hold = std::chrono::duration_cast<std::chrono::milliseconds>(
                              alarm_due_ - std::chrono::steady_clock::now()) +
                          20s;
        testing::AssertionResult held = UseTrayMenu({VK_ESCAPE}, hold);
        if (held && !AlarmWindowExists())
            return testing::AssertionFailure()
                   << "nothing of the alarm opened under the tray menu held over its minute";
        return held;
    }

    testing::AssertionResult AltF10OnTheAlarm() {
        const HWND alarm = AlarmWindow();
        PressKeyWith(VK_MENU, VK_F10);
        if (WaitUntil([&] { return !IsWindow(alarm); }, 10s))
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "the alarm window stays";
    }

    // The figures blink: a click in the middle of the alarm window reaches them while they show.
    testing::AssertionResult ClickTheAlarmUntilClosed() {
        const HWND alarm = AlarmWindow();
        const HWND figures = FindWindowExW(alarm, nullptr, L"Static", nullptr);
        if (WaitUntil(
                [&] {
                    if (IsWindowVisible(figures)) {
                        ClickAt(Middle(alarm));
                        std::this_thread::sleep_for(300ms);
                    }
                    return !IsWindow(alarm);
                },
                10s))
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "the alarm window stays";
    }

    HWND clock_;
    DWORD process_id_;
    std::mt19937 random_;
    OpenWindowsSeen open_;
    StartupPlace& startup_;
    WalkStart start_;
    std::chrono::steady_clock::time_point alarm_due_;
    bool alarm_seen_ = false;
    bool alarm_settings_opened_ = false; // the alarm may have been moved or switched off since
};

// The whole number in the environment variable, or the fallback while it is unset or empty;
// nullopt when it holds anything else, or a number below `least`.
std::optional<std::uint32_t> Setting(const char* name, std::uint32_t fallback,
                                     std::uint32_t least) {
    const char* value = std::getenv(name);
    if (!value || !*value)
        return fallback;
    const char* end = value + std::strlen(value);
    std::uint32_t number = 0;
    const auto [stop, error] = std::from_chars(value, end, number);
    if (error != std::errc() || stop != end || number < least)
        return std::nullopt;
    return number;
}

// A walk of 30 steps from the seed, on a clock started as StartOf tells; a failure ends this
// walk only.
void WalkFrom(std::uint32_t seed, StartupPlace& startup) {
    constexpr int kStepsPerWalk = 30;
    const WalkStart start = StartOf(seed);
    SCOPED_TRACE("seed " + std::to_string(seed) + ", " + start.Label());
    ASSERT_TRUE(startup.Clear()) << "set-up: the shortcut's place";
    const auto folder = FreshProgramFolder(
        {.suffix = std::to_wstring(seed),
         .settings = start.alarm ? std::optional(AlarmOnSettingsLine()) : std::nullopt,
         .alarm_sound = start.alarm_sound});
    ASSERT_TRUE(folder);
    const auto launched = std::chrono::steady_clock::now();
    ProgramUnderTest started = StartClock(folder, start.FakeStart());
    const HWND clock = started.WaitForWindow(kProgramName);
    ASSERT_TRUE(clock) << "the clock never showed";
    Walk walk(clock, started.process_id(), seed, startup, start,
              launched + std::chrono::seconds(start.seconds_before_the_alarm));
    std::string steps;
    auto seed_and_steps = [&] { return "; seed " + std::to_string(seed) + ", steps: " + steps; };
    for (int taken = 0; taken < kStepsPerWalk; ++taken) {
        const StepName step = walk.Next();
        steps += std::string(taken ? ", " : "") + step.name;
        ASSERT_TRUE(walk.Take(step.step))
            << " (the step could not be taken; "
            << (IsWindow(clock) ? WhereTheKeysAre(clock) : "the clock has ended") << ')'
            << seed_and_steps();
        ASSERT_TRUE(walk.Settle()) << seed_and_steps();
        ASSERT_FALSE(PathExists(folder.folder + L"\\" + kErrorLogName))
            << "a run-time error" << seed_and_steps();
        ASSERT_TRUE(KeysWhereTheyBelong(walk.open(), clock)) << seed_and_steps();
    }
    ASSERT_TRUE(walk.Quit()) << seed_and_steps();
    EXPECT_EQ(started.WaitForExit(), 0u) << seed_and_steps();
    EXPECT_FALSE(PathExists(folder.folder + L"\\" + kErrorLogName))
        << "a run-time error" << seed_and_steps();
    if (start.alarm && !walk.alarm_settings_opened()) {
        EXPECT_TRUE(walk.alarm_seen()) << "the alarm never fell due" << seed_and_steps();
    }
}

// Walks from seeds 1 to 5; VINTREL_KEYBOARD_WALKS=N walks N seeds, from VINTREL_KEYBOARD_SEED
// (default 1).
TEST(Keyboard, ARandomWalkKeepsTheKeysWithTheNewestWindowAfterEveryStep) {
    const std::optional<std::uint32_t> first_seed = Setting("VINTREL_KEYBOARD_SEED", 1, 0);
    ASSERT_TRUE(first_seed) << "VINTREL_KEYBOARD_SEED=" << std::getenv("VINTREL_KEYBOARD_SEED")
                            << " is no seed";
    const std::optional<std::uint32_t> walks = Setting("VINTREL_KEYBOARD_WALKS", 5, 1);
    ASSERT_TRUE(walks) << "VINTREL_KEYBOARD_WALKS=" << std::getenv("VINTREL_KEYBOARD_WALKS")
                       << " is no number of walks, 1 or more";
    StartupPlace startup;
    ASSERT_TRUE(startup.ready()) << "no Startup folder";
    for (std::uint32_t seed = *first_seed; seed < *first_seed + *walks; ++seed)
        WalkFrom(seed, startup);
}

} // namespace
} // namespace e2e
