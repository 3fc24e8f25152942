/*
 * Keeps process-wide function pointers for reading the local time, setting it and beeping, plus an
 * optional program path. Each public call goes through the pointer held at that moment. Each
 * setter swaps in a new pointer and returns the old one; nullptr puts back the platform default.
 */
#include "kit/seams.h"

namespace kit {

namespace {

SYSTEMTIME PlatformLocalTime() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return now;
}

void PlatformBeep(UINT type) {
    ::MessageBeep(type);
} // result ignored: a beep may not sound

LocalTimeSource g_time_source = PlatformLocalTime;
LocalTimeSetter g_time_setter = ::SetLocalTime;
BeepSink g_beep_sink = PlatformBeep;
std::wstring g_program_path;

} // namespace

SYSTEMTIME LocalTime() {
    return g_time_source();
}

bool SetLocalTime(const SYSTEMTIME& time) {
    return g_time_setter(&time) != FALSE;
}

void MessageBeep(UINT type) {
    g_beep_sink(type);
}

// A path given to SetProgramPath wins. Otherwise the length GetModuleFileNameW returns bounds the
// string, so a call that copies nothing gives an empty path.
std::wstring ProgramPath() {
    if (!g_program_path.empty())
        return g_program_path;
    wchar_t path[MAX_PATH + 1] = {};
    DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    return std::wstring(path, length);
}

LocalTimeSource SetLocalTimeSource(LocalTimeSource source) {
    LocalTimeSource previous = g_time_source;
    // Storing the default in place of nullptr means LocalTime always has a function to call.
    g_time_source = source ? source : PlatformLocalTime;
    return previous;
}

LocalTimeSetter SetLocalTimeSetter(LocalTimeSetter setter) {
    LocalTimeSetter previous = g_time_setter;
    g_time_setter = setter ? setter : ::SetLocalTime;
    return previous;
}

BeepSink SetBeepSink(BeepSink sink) {
    BeepSink previous = g_beep_sink;
    g_beep_sink = sink ? sink : PlatformBeep;
    return previous;
}

void SetProgramPath(const std::wstring& path) {
    g_program_path = path;
}

} // namespace kit
