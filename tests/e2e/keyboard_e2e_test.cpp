// Where the keys go on the real Vintrel.exe: to the newest of the clock's windows that are open,
// a box as much as a dialog, and with nothing open to the clock while it shows. Four orders that
// lost them once, and a seeded random walk of what a user does that checks the rule after every
// step.
#include "tests/e2e/program_under_test.h"
#include "tests/e2e/tray_steps.h"
#include "tests/e2e/user_input.h"
#include "tests/support/startup_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string_view>
#include <thread>
#include <vector>

namespace e2e {
namespace {

using namespace std::chrono_literals;
using testing_support::FindProcessBox;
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

std::wstring TitleOf(HWND window) {
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

std::wstring ClassOf(HWND window) {
    wchar_t text[64] = {};
    GetClassNameW(window, text, 64);
    return text;
}

std::string Describe(HWND window) {
    if (!window)
        return "no window";
    std::ostringstream out;
    out << window << ' ' << Utf8(ClassOf(window)) << " \"" << Utf8(TitleOf(window)) << '"';
    if (!IsWindowEnabled(window))
        out << " (disabled)";
    return out.str();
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
    // Waits until the clock has handled what reached it so far (under Wine without a window
    // manager a hide holds it for two seconds, and keys pressed meanwhile reach the next menu)
    // and its open windows have stayed the same for half a second.
    void Settle() {
        DWORD_PTR answer = 0;
        SendMessageTimeoutW(clock_, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &answer);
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
    }

  private:
    DWORD process_id_;
    HWND clock_;
    std::vector<HWND> seen_;
};

// The rule: the foreground window is the newest of what is open, and enabled; with nothing open,
// the clock while it shows. With nothing open and the clock hidden, no window of the clock's
// shows to take the keys, and none is asked for: a tray menu then leaves the activation with the
// hidden clock, as the platform's notification-area menus do, which takes no keys.
testing::AssertionResult KeysWhereTheyBelong(const OpenWindowsSeen& open, HWND clock) {
    const HWND newest = open.Newest();
    const HWND belongs = newest ? newest : IsWindowVisible(clock) ? clock : nullptr;
    if (!belongs)
        return testing::AssertionSuccess();
    if (WaitUntil([&] { return GetForegroundWindow() == belongs && IsWindowEnabled(belongs); },
                  10s))
        return testing::AssertionSuccess();
    auto failure = testing::AssertionFailure();
    failure << "the keys are with " << Describe(GetForegroundWindow()) << ", not with "
            << Describe(belongs) << "; open, oldest first:";
    for (HWND window : open.oldest_first())
        failure << "\n  " << Describe(window);
    return failure;
}

// The button of a box or of a dialog, or nullptr.
HWND ButtonOf(HWND window) {
    return FindWindowExW(window, nullptr, L"Button", nullptr);
}

// A click on a window's button where the screen shows it; false where another window covers it.
bool ClickButtonOf(HWND window) {
    HWND button = ButtonOf(window);
    if (!button)
        return false;
    const POINT at = Middle(button);
    if (GetAncestor(WindowFromPoint(at), GA_ROOT) != window)
        return false;
    ClickAt(at);
    return true;
}

std::wstring LevelOf(HWND transparency) {
    return TitleOf(FindWindowExW(transparency, nullptr, L"Static", nullptr));
}

// «Убрать с экрана» from the tray.
void HideTheClock(HWND clock) {
    EXPECT_TRUE(ChooseTrayItemFromBottom(clock, kHideFromBottom));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(clock); })) << "the clock shows";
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
    HWND report = nullptr;
    if (!WaitUntil([&] { return (report = FindProcessBox(process_id)) != nullptr; }, 40s)) {
        ADD_FAILURE() << "the media window reported nothing";
        return {};
    }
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
         EXPECT_TRUE(ClickButtonOf(first)) << "set-up: the older warning's button is covered";
         EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(first); })) << "the click left it";
         return {second, Proof::EnterClosesTheBox};
     }},
    {"a tray command's warning up, the clock hidden", false,
     [](HWND clock, DWORD process_id, StartupPlace& startup) -> Arranged {
         HWND warning = startup.Refuse() ? RefusedAutostartWarning(clock, process_id) : nullptr;
         if (!warning)
             return {};
         HideTheClock(clock);
         return {warning, Proof::EnterClosesTheBox};
     }},
    {"«Установка времени» open, the clock hidden", false,
     [](HWND clock, DWORD process_id, StartupPlace&) -> Arranged {
         HWND dialog = OpenDialogFromTray(clock, process_id, kSetTimeFromBottom, L"WinTime");
         HideTheClock(clock);
         return {dialog, Proof::AltF4ClosesTheDialog};
     }},
    {"«Прозрачность» open, the clock hidden, the dialog closed", false,
     [](HWND clock, DWORD process_id, StartupPlace&) -> Arranged {
         HWND dialog = OpenDialogFromTray(clock, process_id, kTransparencyFromBottom, L"WinTra");
         HideTheClock(clock);
         return {dialog, Proof::UpRaisesTheLevel};
     }},
};

// The window has the keys, shown as a user would: Enter closes the box, Up raises the level of
// the transparency dialog, Alt+F4 closes a dialog.
void ExpectTheKeysWith(const Arranged& arranged) {
    ASSERT_TRUE(arranged.keys) << "set-up";
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == arranged.keys; }, 10s))
        << "the keys are with " << Describe(GetForegroundWindow()) << ", not with "
        << Describe(arranged.keys);
    switch (arranged.proof) {
    case Proof::EnterClosesTheBox:
        PressKey(VK_RETURN);
        EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(arranged.keys); }, 10s))
            << "Enter left the box";
        break;
    case Proof::UpRaisesTheLevel:
        PressKey(VK_UP);
        EXPECT_TRUE(WaitUntil([&] { return LevelOf(arranged.keys) == L"10%"; }, 10s))
            << "the level reads " << testing::PrintToString(LevelOf(arranged.keys));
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

TEST(Keyboard, TheNewestWindowHasTheKeysInTheOrdersThatLostThem) {
    StartupPlace startup;
    ASSERT_TRUE(startup.ready()) << "no Startup folder";
    int run = 0;
    for (const Order& order : kOrders) {
        SCOPED_TRACE(order.label);
        ASSERT_TRUE(startup.Clear()) << "set-up: the shortcut's place";
        const auto suffix = std::to_wstring(++run);
        std::optional<ProgramUnderTest> started;
        HWND clock = nullptr;
        DWORD process_id = 0;
        if (order.alarm_without_sound) {
            auto folder = FreshProgramFolder(
                {.suffix = suffix,
                 .settings = SettingsFileLine(
                     {.wincol = DefaultClockColumn(), .alarmtime = L"05:12", .lalarm = true})});
            ASSERT_TRUE(folder);
            started.emplace(folder.exe, FakeStart{"2020-03-05 05:11:55"});
            clock = started->WaitForWindow(kProgramName);
            process_id = started->process_id();
        } else {
            const auto folder = FreshProgramFolder({.suffix = suffix});
            ASSERT_TRUE(folder);
            started.emplace(folder.exe);
            clock = started->WaitForWindow(kProgramName);
            process_id = started->process_id();
        }
        ASSERT_TRUE(clock) << "the clock never showed";
        const Arranged arranged = order.arrange(clock, process_id, startup);
        ExpectTheKeysWith(arranged);
        if (!IsWindowVisible(clock)) {
            EXPECT_NE(GetForegroundWindow(), clock) << "the hidden clock has the keys";
            PostMessageW(clock, kTrayCallback, 0, WM_LBUTTONDOWN); // shows it again
            EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(clock) != FALSE; }));
        }
        ASSERT_TRUE(ChooseTrayItemFromBottom(clock, kQuitFromBottom));
        EXPECT_EQ(started->WaitForExit(), 0u);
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
    AltF4,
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
    {Step::AltF4, "Alt+F4"},
    {Step::ClickABoxsButton, "a click on a box's button"},
    {Step::Enter, "Enter"},
    {Step::Up, "Up"},
    {Step::Space, "Space"},
    {Step::Hide, "«Убрать с экрана»"},
    {Step::Show, "a left press on the tray icon"},
};

class Walk {
  public:
    Walk(HWND clock, DWORD process_id, std::uint32_t seed, StartupPlace& startup)
        : clock_(clock), process_id_(process_id), random_(seed), open_(process_id, clock),
          startup_(startup) {}

    // Takes a step that can be taken now; false when it could not be carried out.
    bool Take(Step step) {
        switch (step) {
        case Step::Colour:
            return ChooseTrayItemFromTop(clock_, PositionFromTop(Pick(0, 6)));
        case Step::SeeThrough:
            return ChooseTrayItemFromTop(clock_, kSeeThroughFromTop);
        case Step::Border:
            return ChooseTrayItemFromTop(clock_, kBorderFromTop);
        case Step::Transparency:
            return ChooseTrayItemFromBottom(clock_, kTransparencyFromBottom);
        case Step::AutostartRefused:
            return startup_.Refuse() && ChooseTrayItemFromBottom(clock_, kStartUpFromBottom);
        case Step::AutostartAllowed:
            startup_.Allow();
            return ChooseTrayItemFromBottom(clock_, kStartUpFromBottom);
        case Step::Alarm:
            return ChooseTrayItemFromBottom(clock_, kAlarmFromBottom);
        case Step::TopMost:
            return ChooseTrayItemFromBottom(clock_, kTopMostFromBottom);
        case Step::SetTime:
            return ChooseTrayItemFromBottom(clock_, kSetTimeFromBottom);
        case Step::Help: // the shell's box says that the file is missing
            return ChooseTrayItemFromBottom(clock_, PositionFromBottom(tray_position::kAbout));
        case Step::TrayMenuLeftWithEscape:
            if (!PopUpTrayMenu(clock_))
                return false;
            PressKey(VK_ESCAPE);
            return WaitUntil([] { return !ShownPopupMenu(); });
        case Step::AltF4:
            PressAltF4();
            return true;
        case Step::ClickABoxsButton:
            return ClickButtonOf(Boxes()[Pick(0, static_cast<int>(Boxes().size()) - 1)]);
        case Step::Enter:
            PressKey(VK_RETURN);
            return true;
        case Step::Up:
            PressKey(VK_UP);
            return true;
        case Step::Space:
            PressKey(VK_SPACE);
            return true;
        case Step::Hide:
            return ChooseTrayItemFromBottom(clock_, kHideFromBottom);
        case Step::Show:
            PostMessageW(clock_, kTrayCallback, 0, WM_LBUTTONDOWN);
            return WaitUntil([&] { return IsWindowVisible(clock_) != FALSE; });
        }
        return false;
    }

    bool CanTake(Step step) const {
        switch (step) {
        case Step::AltF4: // on an open window: on the clock it would quit
            return open_.Newest() != nullptr && ClockHasTheForeground();
        case Step::Enter:
        case Step::Up:
        case Step::Space: // keys meant for the clock, not for another program
            return ClockHasTheForeground();
        case Step::ClickABoxsButton:
            return !Boxes().empty();
        case Step::Show:
            return !IsWindowVisible(clock_);
        case Step::Hide:
            return IsWindowVisible(clock_) != FALSE;
        default:
            return true;
        }
    }

    StepName Next() {
        std::vector<StepName> possible;
        for (const StepName& step : kSteps)
            if (CanTake(step.step))
                possible.push_back(step);
        return possible[Pick(0, static_cast<int>(possible.size()) - 1)];
    }

    OpenWindowsSeen& open() { return open_; }

  private:
    int Pick(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random_); }

    bool ClockHasTheForeground() const {
        DWORD owner = 0;
        GetWindowThreadProcessId(GetForegroundWindow(), &owner);
        return owner == process_id_;
    }

    std::vector<HWND> Boxes() const {
        std::vector<HWND> boxes;
        for (HWND window : open_.oldest_first())
            if (IsWindow(window) && IsWindowVisible(window) && IsBox(window))
                boxes.push_back(window);
        return boxes;
    }

    HWND clock_;
    DWORD process_id_;
    std::mt19937 random_;
    OpenWindowsSeen open_;
    StartupPlace& startup_;
};

// Walks of 30 steps from seeds 1, 2 and 3; VINTREL_KEYBOARD_WALKS=N walks N seeds, from
// VINTREL_KEYBOARD_SEED (default 1).
std::uint32_t Setting(const char* name, std::uint32_t fallback) {
    const char* value = std::getenv(name);
    return value && *value ? static_cast<std::uint32_t>(std::strtoul(value, nullptr, 10))
                           : fallback;
}

TEST(Keyboard, ARandomWalkKeepsTheKeysWithTheNewestWindowAfterEveryStep) {
    constexpr int kStepsPerWalk = 30;
    const std::uint32_t first_seed = Setting("VINTREL_KEYBOARD_SEED", 1);
    const std::uint32_t walks = Setting("VINTREL_KEYBOARD_WALKS", 3);
    StartupPlace startup;
    ASSERT_TRUE(startup.ready()) << "no Startup folder";
    for (std::uint32_t seed = first_seed; seed < first_seed + walks; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ASSERT_TRUE(startup.Clear()) << "set-up: the shortcut's place";
        const auto folder = FreshProgramFolder({.suffix = std::to_wstring(seed)});
        ASSERT_TRUE(folder);
        ProgramUnderTest started(folder.exe);
        HWND clock = started.WaitForWindow(kProgramName);
        ASSERT_TRUE(clock) << "the clock never showed";
        Walk walk(clock, started.process_id(), seed, startup);
        std::string steps;
        for (int taken = 0; taken < kStepsPerWalk; ++taken) {
            const StepName step = walk.Next();
            steps += std::string(taken ? ", " : "") + step.name;
            ASSERT_TRUE(walk.Take(step.step))
                << "the step could not be taken (" << (ShownPopupMenu() ? "a" : "no")
                << " popup menu shows; the foreground is " << Describe(GetForegroundWindow())
                << "); seed " << seed << ", steps: " << steps;
            walk.open().Settle();
            ASSERT_FALSE(PathExists(folder.folder + L"\\" + kErrorLogName))
                << "a run-time error; seed " << seed << ", steps: " << steps;
            ASSERT_TRUE(KeysWhereTheyBelong(walk.open(), clock))
                << "seed " << seed << ", steps: " << steps;
        }
        ASSERT_TRUE(ChooseTrayItemFromBottom(clock, kQuitFromBottom)) << "steps: " << steps;
        EXPECT_EQ(started.WaitForExit(), 0u) << "steps: " << steps;
    }
}

} // namespace
} // namespace e2e
