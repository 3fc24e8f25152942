// The alarm and the system-time dialog on the real Vintrel.exe: started at a chosen time with
// faketime, its sound captured through ALSA's default device (a file, see tests/CMakeLists.txt)
// and judged with sox.
#include "tests/e2e/face_on_screen.h"
#include "tests/e2e/program_under_test.h"
#include "tests/e2e/tray_steps.h"
#include "tests/e2e/user_input.h"

#include <gtest/gtest.h>
#include <mmsystem.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <thread>
#include <vector>

namespace e2e {
namespace {

using namespace std::chrono_literals;

// The capture holds 16-bit stereo frames at 48 kHz.
constexpr size_t kBytesPerSecond = 48000 * 2 * 2;
// How long a sound may take to reach the device once it plays; where silence is expected, the
// capture is listened to as long, so that a late sound cannot slip past.
constexpr auto kSoundReachesTheDevice = 20s;

std::string ReadBytes(const std::wstring& path) {
    return kit::ReadWholeFile(path);
}

size_t CaptureSize() {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(WindowsPath(AUDIO_CAPTURE).c_str(), GetFileExInfoStandard, &data))
        return 0;
    return data.nFileSizeLow;
}

// Runs a shell command line of the build machine; returns once the marker file it writes last
// exists (a Linux process started from Wine gives no handle to wait on).
bool RunOnHost(const std::string& command, const std::wstring& done) {
    DeleteFileW(done.c_str());
    std::wstring line = L"/bin/sh -c \"" + std::wstring(command.begin(), command.end()) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return WaitUntil([&] { return PathExists(done); }, 30s);
}

std::string UnixPath(const std::wstring& windows_path) { // Z:\a\b -> /a/b
    std::string path;
    for (wchar_t c : windows_path.substr(2))
        path += c == L'\\' ? '/' : static_cast<char>(c);
    return path;
}

// What sox says of a stretch of the capture: its RMS amplitude and rough frequency, or why it
// could not say. A stretch not judged is neither a tone nor silence: every caller fails on it.
struct SoundStats {
    double rms = 0;
    double frequency = 0;
    std::string failure; // empty once sox has judged the stretch
};

SoundStats Judge(const std::wstring& folder, size_t from, size_t to) {
    std::string bytes = ReadBytes(WindowsPath(AUDIO_CAPTURE));
    to = std::min(to, bytes.size()) & ~size_t{3}; // whole frames
    from = std::min(from & ~size_t{3}, to);
    if (from == to)
        return {.failure = "no whole frame to judge in a capture of " +
                           std::to_string(bytes.size()) + " bytes"};
    const std::wstring stretch = folder + L"\\stretch.raw";
    const std::wstring report = folder + L"\\stretch.txt";
    if (!kit::WriteWholeFile(stretch, std::string_view(bytes).substr(from, to - from)))
        return {.failure = "the stretch could not be written to " + Utf8(stretch)};
    const std::string unix_report = UnixPath(report);
    if (!RunOnHost("sox -t raw -r 48000 -e signed -b 16 -c 2 " + UnixPath(stretch) +
                       " -n stat 2> " + unix_report + ".part; mv " + unix_report + ".part " +
                       unix_report,
                   report))
        return {.failure = "sox wrote no report to " + Utf8(report)};
    std::string text = ReadBytes(report);
    auto value = [&](const char* label) -> std::optional<double> {
        size_t at = text.find(label);
        if (at == std::string::npos)
            return std::nullopt;
        return std::atof(text.c_str() + text.find(':', at) + 1);
    };
    const std::optional<double> rms = value("RMS     amplitude");
    const std::optional<double> frequency = value("Rough   frequency");
    if (!rms || !frequency)
        return {.failure = "sox said: " + text};
    return {.rms = *rms, .frequency = *frequency};
}

// A tone: clearly audible, with a pitch in the range of a chime (white noise would read far
// higher, silence as zero).
bool IsTone(const SoundStats& stats) {
    return stats.rms > 0.02 && stats.frequency > 200 && stats.frequency < 3000;
}

// A WAV file of one second of a 440 Hz tone at a third of full scale, in the capture's format.
std::string ReferenceToneWave() {
    constexpr std::uint32_t kRate = 48000;
    constexpr std::uint16_t kChannels = 2;
    constexpr std::uint16_t kBytesPerFrame = kChannels * 2;
    constexpr std::uint32_t kDataBytes = kRate * kBytesPerFrame;
    std::string wave;
    auto put = [&](auto value) {
        wave.append(reinterpret_cast<const char*>(&value), sizeof(value));
    };
    wave += "RIFF";
    put(std::uint32_t{36 + kDataBytes});
    wave += "WAVEfmt ";
    put(std::uint32_t{16});
    put(std::uint16_t{WAVE_FORMAT_PCM});
    put(kChannels);
    put(kRate);
    put(std::uint32_t{kRate * kBytesPerFrame});
    put(kBytesPerFrame);
    put(std::uint16_t{16});
    wave += "data";
    put(kDataBytes);
    for (std::uint32_t frame = 0; frame < kRate; ++frame) {
        const auto sample =
            static_cast<std::int16_t>(10000 * std::sin(2 * std::numbers::pi * 440 * frame / kRate));
        for (int channel = 0; channel < kChannels; ++channel)
            put(sample);
    }
    return wave;
}

// Plays a tone from this process through the default device, as the clock plays through it:
// true when the capture took it in. Where the clock is meant to stay silent, this tells silence
// from a capture that hears nothing. The device starts its file anew when it is opened, so the
// capture is removed first and then holds the tone alone.
bool CaptureHearsAReferenceTone(const std::wstring& folder) {
    DeleteFileW(WindowsPath(AUDIO_CAPTURE).c_str());
    const std::string wave = ReferenceToneWave();
    if (!PlaySoundW(reinterpret_cast<LPCWSTR>(wave.data()), nullptr,
                    SND_MEMORY | SND_SYNC | SND_NODEFAULT)) {
        ADD_FAILURE() << "the reference tone did not play";
        return false;
    }
    if (!WaitUntil([&] { return CaptureSize() >= kBytesPerSecond; }, 20s)) {
        ADD_FAILURE() << "the capture holds " << CaptureSize() << " bytes of a second of tone";
        return false;
    }
    SoundStats heard = Judge(folder, 0, CaptureSize());
    if (!heard.failure.empty()) {
        ADD_FAILURE() << "the reference tone was not judged: " << heard.failure;
        return false;
    }
    EXPECT_TRUE(IsTone(heard)) << "rms " << heard.rms << " frequency " << heard.frequency;
    return IsTone(heard);
}

// What the platform says of that error of the media layer.
std::wstring MediaErrorText(MCIERROR error) {
    wchar_t said[MAXERRORLENGTH] = {};
    if (!mciGetErrorStringW(error, said, MAXERRORLENGTH))
        ADD_FAILURE() << "the platform has no text for the media error " << error;
    return said;
}

HWND AlarmWindow() {
    return FindProcessKitWindow(kAnyProcess, L"WinAlarm");
}

// A visible dialog box of the process of that window, or nullptr.
HWND BoxOf(HWND window) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return testing_support::FindProcessBox(process);
}

// True when the clock ticks within ten seconds (it ticks once a second; a busy machine may hold
// it back): the separator shows or hides with every tick, so the visibility of one of the
// clock's children changes.
bool Ticks(HWND clock) {
    auto shown = [clock] {
        std::vector<bool> children;
        for (HWND child = GetWindow(clock, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            children.push_back((GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE) != 0);
        return children;
    };
    const std::vector<bool> before = shown();
    return WaitUntil([&] { return shown() != before; }, 10s);
}

// Clicks the middle of the alarm window whenever its figures show, until it has closed.
bool ClickFiguresUntilClosed(HWND alarm) {
    HWND figures = FindWindowExW(alarm, nullptr, L"Static", nullptr);
    return WaitUntil(
        [&] {
            if (!IsWindow(alarm))
                return true;
            if (IsWindowVisible(figures)) {
                ClickAt(Middle(alarm));
                std::this_thread::sleep_for(300ms);
            }
            return !IsWindow(alarm);
        },
        20s);
}

// The device stays silent, if it writes at all, for as long as a sound may take to reach it.
// The capture is emptied where it stands first (not removed, nor judged by its size: a device
// opened anew starts it anew, one still open writes on past a hole of zeros), so whatever
// reaches the device meanwhile is all it then holds.
void ExpectSilence(const std::wstring& folder, const std::string& when) {
    ASSERT_TRUE(
        kit::WriteWholeFile(WindowsPath(AUDIO_CAPTURE), "", FILE_SHARE_READ | FILE_SHARE_WRITE))
        << "the capture could not be emptied";
    std::this_thread::sleep_for(kSoundReachesTheDevice);
    if (CaptureSize() == 0)
        return; // nothing reached the device
    SoundStats heard = Judge(folder, 0, CaptureSize());
    ASSERT_EQ(heard.failure, "") << "the capture " << when << " was not judged";
    EXPECT_LT(heard.rms, 0.001) << "a sound " << when;
}

// The alarm window has just closed: what was on its way to the device before the stop has been
// written, and from then on the device stays silent.
void ExpectSilenceOnceClosed(const std::wstring& folder, const char* how) {
    std::this_thread::sleep_for(1s);
    ExpectSilence(folder, std::string("after ") + how);
}

// How long the alarm window may take to show once the clock stands, started half a minute
// before its minute.
constexpr auto kAlarmShows = 90s;

// Waits for the alarm window of the clock and for a second of its sound; the window, or nullptr.
HWND AlarmWindowSounding(const std::wstring& folder) {
    HWND alarm = nullptr;
    if (!WaitUntil([&] { return (alarm = AlarmWindow()) != nullptr; }, kAlarmShows)) {
        ADD_FAILURE() << "no alarm window at 05:12";
        return nullptr;
    }
    const size_t opened = CaptureSize();
    if (!WaitUntil([&] { return CaptureSize() >= opened + kBytesPerSecond; },
                   kSoundReachesTheDevice)) {
        ADD_FAILURE() << "nothing reaches the sound device";
        return nullptr;
    }
    SoundStats playing = Judge(folder, opened, CaptureSize());
    if (!playing.failure.empty()) {
        ADD_FAILURE() << "the alarm's sound was not judged: " << playing.failure;
        return nullptr;
    }
    EXPECT_TRUE(IsTone(playing)) << "rms " << playing.rms << " frequency " << playing.frequency;
    return alarm;
}

// The program folder with the alarm on at 05:12, on red.
ProgramFolder PrepareFolder(bool with_sound) {
    return FreshProgramFolder(
        {.settings = AlarmOnSettingsLine({.wincol = 300}), .alarm_sound = with_sound});
}
constexpr COLORREF kRed = RGB(220, 0, 0);

// The hot key pressed on the keyboard, with the alarm window the foreground window; true once
// the alarm window has closed.
bool AltF10WithTheAlarmWindowInFront(HWND alarm) {
    SetForegroundWindow(alarm);
    if (!WaitForForeground(alarm))
        return false;
    PressKeyWith(VK_MENU, VK_F10);
    return WaitUntil([&] { return !IsWindow(alarm); }, 10s);
}

// A way the user stops the sounding alarm; true once the alarm window has closed.
struct StopAction {
    const char* label;
    bool (*stop)(HWND alarm);
};

void ExpectTheAlarmOverTheClockSilencedBy(const StopAction& action) {
    const auto [folder, exe] = PrepareFolder(true);
    ASSERT_FALSE(exe.empty());
    // Half a minute before the alarm minute: room for a slow start, which the face then proves.
    ProgramUnderTest clock(exe, FakeStart{"2020-03-05 05:11:30"});
    HWND window = clock.WaitForWindow(kProgramName);
    ASSERT_TRUE(window);
    RECT face{};
    GetWindowRect(window, &face);
    std::wstring shown;
    ASSERT_TRUE(WaitUntil(
        [&] { return (shown = DigitsOnScreen(face, kRed)).find(L'?') == shown.npos; }, 20s))
        << "the face shows " << testing::PrintToString(shown);
    // The alarm window covers the face: read after it was looked for, 05:11 on the face shows it
    // was looked for before 05:12.
    const bool alarm_open = AlarmWindow() != nullptr;
    shown = DigitsOnScreen(face, kRed);
    ASSERT_EQ(shown, L"0511")
        << "the clock came up too late to show that nothing opens before 05:12";
    EXPECT_FALSE(alarm_open) << "not before 05:12";

    HWND alarm = AlarmWindowSounding(folder);
    ASSERT_TRUE(alarm);
    RECT over{}, under{};
    GetWindowRect(alarm, &over);
    GetWindowRect(window, &under);
    EXPECT_EQ(over.left, under.left + 3);
    EXPECT_EQ(over.top, under.top + 2);
    EXPECT_EQ(over.right - over.left, 115);
    EXPECT_EQ(over.bottom - over.top, 36);
    wchar_t figures[16] = {};
    GetWindowTextW(FindWindowExW(alarm, nullptr, L"Static", nullptr), figures, 16);
    EXPECT_STREQ(figures, L"05:12");

    ASSERT_TRUE(action.stop(alarm)) << action.label << " did not close the alarm";
    ExpectSilenceOnceClosed(folder, action.label);
    EXPECT_TRUE(IsWindowEnabled(window));
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(clock.WaitForExit(), 0u);
}

TEST(Alarm, OpensAtItsMinuteOverTheClockPlaysAToneAndAClickOnTheFiguresOrAltF10SilencesIt) {
    for (const StopAction& action : {StopAction{"the click", ClickFiguresUntilClosed},
                                     StopAction{"Alt+F10", AltF10WithTheAlarmWindowInFront}}) {
        SCOPED_TRACE(action.label);
        ExpectTheAlarmOverTheClockSilencedBy(action);
    }
}

TEST(Alarm, WithoutTheSoundFileTheMediaWindowSaysSoAndTheSilentWindowStillCloses) {
    const auto [folder, exe] = PrepareFolder(false);
    ASSERT_FALSE(exe.empty());
    ProgramUnderTest clock(exe, FakeStart{kJustBeforeTheAlarm});
    HWND window = clock.WaitForWindow(kProgramName);
    ASSERT_TRUE(window);
    HWND box = WaitForMediaReport(clock.process_id());
    ASSERT_TRUE(box);
    // The box names the error, not the file. Wine's media device gives its general error for
    // every file it cannot play: a missing file, an empty one, one of other bytes than sound,
    // one that another process holds open without sharing, a folder of that name (tried each).
    const std::wstring report = MessageBoxText(box);
    EXPECT_EQ(report, MediaErrorText(MCIERR_INTERNAL)) << "the box says " << Utf8(report);
    EXPECT_FALSE(AlarmWindow()) << "the report comes before the window shows";
    PostMessageW(box, WM_COMMAND, IDOK, 0);

    HWND alarm = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (alarm = AlarmWindow()) != nullptr; }, 20s));
    ExpectSilence(folder, "under the alarm window without its sound file");
    EXPECT_TRUE(CaptureHearsAReferenceTone(folder)) << "the capture would not have heard a sound";
    EXPECT_TRUE(ClickFiguresUntilClosed(alarm));
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(clock.WaitForExit(), 0u);
}

// The video library that makes media windows is looked for only when the alarm sounds; where
// it is missing the clock says so and the alarm window still shows and closes.
TEST(Alarm, WithoutTheMediaLibraryThePlayerFailureIsReportedAndTheWindowStillCloses) {
    const auto [folder, exe] = PrepareFolder(true);
    ASSERT_FALSE(exe.empty());
    ProgramUnderTest clock(exe, FakeStart{kJustBeforeTheAlarm, "mscoree,mshtml=;msvfw32=d"});
    HWND window = clock.WaitForWindow(kProgramName);
    ASSERT_TRUE(window) << "the clock needs no media library to start";
    HWND box = WaitForMediaReport(clock.process_id());
    ASSERT_TRUE(box) << "the missing media library was not reported";
    EXPECT_EQ(MessageBoxText(box), L"Player Creation Failed!");
    wchar_t title[32] = {};
    GetWindowTextW(box, title, 32);
    EXPECT_STREQ(title, L"Error!");
    PostMessageW(box, WM_COMMAND, IDOK, 0);

    HWND alarm = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (alarm = AlarmWindow()) != nullptr; }, 20s));
    EXPECT_TRUE(ClickFiguresUntilClosed(alarm));
    EXPECT_TRUE(IsWindowEnabled(window));
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(clock.WaitForExit(), 0u);
}

// The box of the missing media library is up while the alarm window is still being built; the
// user opens the system-time dialog from the tray meanwhile, closes it, then presses Ok on the
// box: the alarm window is built to its end and opens, and the clock quits as usual.
TEST(Alarm, SystemTimeDialogOpenedAndClosedUnderThePlayerFailureLeavesTheAlarmWhole) {
    const auto [folder, exe] = PrepareFolder(true);
    ASSERT_FALSE(exe.empty());
    ProgramUnderTest clock(exe, FakeStart{kJustBeforeTheAlarm, "mscoree,mshtml=;msvfw32=d"});
    HWND window = clock.WaitForWindow(kProgramName);
    ASSERT_TRUE(window);
    HWND box = WaitForMediaReport(clock.process_id());
    ASSERT_TRUE(box);
    ASSERT_EQ(MessageBoxText(box), L"Player Creation Failed!");

    HWND dialog = OpenDialogFromTray(window, clock.process_id(), kSetTimeFromBottom, L"WinTime");
    ASSERT_TRUE(dialog) << "no system-time dialog over the box";
    ASSERT_TRUE(CloseAsAltF4Does(dialog));
    PostMessageW(box, WM_COMMAND, IDOK, 0);

    HWND alarm = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (alarm = AlarmWindow()) != nullptr; }, 20s))
        << "box now: " << Utf8(BoxOf(window) ? MessageBoxText(BoxOf(window)) : L"");
    EXPECT_FALSE(PathExists(folder + L"\\" + kErrorLogName));
    EXPECT_TRUE(ClickFiguresUntilClosed(alarm));
    EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(window) != FALSE; }));
    const FILETIME prepared = DateLongAgo(folder + L"\\" + kSettingsFileName);
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(clock.WaitForExit(), 0u);
    const FILETIME saved = LastWritten(folder + L"\\" + kSettingsFileName);
    EXPECT_EQ(CompareFileTime(&prepared, &saved), -1) << "the settings were not written at quit";
}

TEST(SystemTime, OkWithoutTheRightToSetTheClockShowsTheReasonAndTheClockGoesOn) {
    ProgramUnderTest clock(FreshProgramFolder().exe);
    HWND window = clock.WaitForWindow(kProgramName);
    ASSERT_TRUE(window);
    HWND dialog = nullptr;
    HWND box = RefuseSystemTime(window, clock.process_id(), &dialog);
    ASSERT_TRUE(box);
    wchar_t title[64] = {};
    GetWindowTextW(box, title, 64);
    EXPECT_STREQ(title, kProgramName);
    const std::wstring expected = SystemErrorText(ERROR_PRIVILEGE_NOT_HELD);
    ASSERT_FALSE(expected.empty()) << "the system has no text for ERROR_PRIVILEGE_NOT_HELD";
    std::wstring text = MessageBoxText(box);
    EXPECT_NE(text.find(expected), std::wstring::npos) << "box says " << Utf8(text);
    EXPECT_TRUE(IsWindow(dialog)) << "the dialog waits for the warning";
    PostMessageW(box, WM_COMMAND, IDOK, 0);

    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); })) << "the dialog stays";
    EXPECT_EQ(clock.WaitForExit(500ms), static_cast<DWORD>(STILL_ACTIVE));
    EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(window) != FALSE; }));
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(clock.WaitForExit(), 0u);
}

struct RefusalUnderTransparency {
    HWND dialog = nullptr;
    HWND transparency = nullptr;
};

// Blue chosen, then "Установка времени" with its Ok refused, and while the warning is up
// "Прозрачность" from the tray.
void OpenRefusalUnderTransparency(HWND window, DWORD process_id, RefusalUnderTransparency& open) {
    ASSERT_TRUE(ChooseTrayItemFromTop(window, kBlueFromTop));
    HWND box = RefuseSystemTime(window, process_id, &open.dialog);
    ASSERT_TRUE(box);
    EXPECT_EQ(MessageBoxText(box).rfind(L"Системное время не изменено.", 0), 0u)
        << Utf8(MessageBoxText(box));
    EXPECT_TRUE(Ticks(window)) << "the clock ticks under the warning";

    open.transparency = OpenDialogFromTray(window, process_id, kTransparencyFromBottom, L"WinTra");
    ASSERT_TRUE(open.transparency);
    EXPECT_TRUE(Ticks(window)) << "the clock ticks under the transparency dialog";
}

// Ok refused, and while the warning is up "Прозрачность" is chosen from the tray and closed
// with Alt+F4; then Alt+F4 once more, and Ok on the warning if it is still there. The dialog
// behind its warning never takes that Alt+F4, the program goes on, and quitting writes the
// colour chosen before.
TEST(SystemTime, WindowsOpenedAndClosedUnderTheRefusalEndNothing) {
    const auto [folder, exe] = FreshProgramFolder();
    ProgramUnderTest clock(exe);
    HWND window = clock.WaitForWindow(kProgramName);
    ASSERT_TRUE(window);
    RefusalUnderTransparency open;
    ASSERT_NO_FATAL_FAILURE(OpenRefusalUnderTransparency(window, clock.process_id(), open));
    const HWND dialog = open.dialog;
    const HWND transparency = open.transparency;
    ASSERT_TRUE(WaitForForeground(transparency));
    PressAltF4();
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(transparency); })) << "Alt+F4 left it open";
    EXPECT_FALSE(IsWindowEnabled(dialog)) << "the dialog waits behind its warning";

    PressAltF4(); // to whichever window has the input now
    std::this_thread::sleep_for(500ms);
    if (HWND still = BoxOf(window))
        ClickAt(Middle(FindWindowExW(still, nullptr, L"Button", nullptr)));
    // The end: the dialog closed and the clock enabled again, or the error handler's report.
    const std::wstring error_log = folder + L"\\" + kErrorLogName;
    WaitUntil(
        [&] {
            return PathExists(error_log) ||
                   (!IsWindow(dialog) && IsWindowEnabled(window) && !BoxOf(window));
        },
        20s);
    std::this_thread::sleep_for(500ms);
    ASSERT_FALSE(PathExists(error_log)) << ReadBytes(error_log);
    EXPECT_FALSE(IsWindow(dialog)) << "the dialog stays";
    EXPECT_TRUE(IsWindowEnabled(window)) << "the clock is left disabled";
    EXPECT_FALSE(BoxOf(window)) << "a box is left";

    ASSERT_TRUE(ChooseTrayItemFromBottom(window, kQuitFromBottom));
    EXPECT_EQ(clock.WaitForExit(), 0u);
    // Row, column, then the colour.
    const std::string saved = ReadBytes(folder + L"\\" + kSettingsFileName);
    const size_t colour = saved.find(',', saved.find(',') + 1) + 1;
    EXPECT_EQ(saved.substr(colour, 2), "3,") << saved;
}

// Ok refused, "Прозрачность" chosen while the warning is up, and then the warning closed with a
// click on its button: the system-time dialog stays disabled beneath the transparency dialog,
// which keeps the input, so Alt+F4 closes it; the refused Ok then goes on and closes its dialog.
TEST(SystemTime, TheRefusalClosedUnderTheTransparencyDialogLeavesTheInputToThatDialog) {
    const auto [folder, exe] = FreshProgramFolder();
    ProgramUnderTest clock(exe);
    HWND window = clock.WaitForWindow(kProgramName);
    ASSERT_TRUE(window);
    RefusalUnderTransparency open;
    ASSERT_NO_FATAL_FAILURE(OpenRefusalUnderTransparency(window, clock.process_id(), open));
    HWND box = BoxOf(window);
    ASSERT_TRUE(box) << "the warning went with the transparency dialog";
    ClickAt(Middle(FindWindowExW(box, nullptr, L"Button", nullptr)));
    ASSERT_TRUE(WaitUntil([&] { return !BoxOf(window); })) << "the click left the warning";

    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == open.transparency; }))
        << "the input goes to " << GetForegroundWindow() << ", not to the transparency dialog";
    EXPECT_FALSE(IsWindowEnabled(open.dialog)) << "the dialog beneath the transparency dialog";
    EXPECT_FALSE(IsWindowEnabled(window)) << "the clock beneath the transparency dialog";
    PressAltF4();
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(open.transparency); }))
        << "Alt+F4 left the transparency dialog open";
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(open.dialog) && IsWindowEnabled(window); }))
        << "the refused Ok did not close its dialog";
    EXPECT_FALSE(PathExists(folder + L"\\" + kErrorLogName));

    ASSERT_TRUE(ChooseTrayItemFromBottom(window, kQuitFromBottom));
    EXPECT_EQ(clock.WaitForExit(), 0u);
}

} // namespace
} // namespace e2e
