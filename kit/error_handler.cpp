/*
 * Reports a fatal error and ends the process. HandleError appends an HTML report to ErrorLog.htm
 * beside the program, shows a system-modal box with the error text, destroys all windows and
 * exits. The g_handling flag sends any later error straight to ExitProcess. ReportCurrentException
 * sets that flag too but only writes to the log. CurrentError rethrows the exception in flight, so
 * it must be called from inside a catch handler.
 */
#include "kit/error_handler.h"

#include "kit/message_loop.h"
#include "kit/seams.h"
#include "kit/window.h"

#include <windows.h>

#include <string>

namespace kit {

namespace {

std::wstring ErrorLogPath() {
    std::wstring path = ProgramPath();
    // Keeps everything up to and including the last backslash, so C:\Apps\run.exe gives
    // C:\Apps\ErrorLog.htm. With no backslash, npos plus one wraps to zero and the bare log name
    // is used.
    return path.substr(0, path.find_last_of(L'\\') + 1) + L"ErrorLog.htm";
}

std::string Utf8(const std::wstring& text) {
    // The first call measures and the second converts; passing explicit lengths means no
    // terminator is written, and an empty text gives size 0 and an empty string.
    int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr,
                                   0, nullptr, nullptr);
    std::string bytes(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), size,
                        nullptr, nullptr);
    return bytes;
}

std::wstring HtmlEscaped(const std::wstring& text) {
    std::wstring escaped;
    for (wchar_t c : text) {
        switch (c) {
        case L'<':
            escaped += L"&lt;";
            break;
        case L'>':
            escaped += L"&gt;";
            break;
        case L'&':
            escaped += L"&amp;";
            break;
        case L'"':
            escaped += L"&quot;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

std::wstring Report(const Error& error) {
    SYSTEMTIME now = LocalTime();
    wchar_t stamp[64];
    swprintf(stamp, 64, L"%04u-%02u-%02u %02u:%02u:%02u", now.wYear, now.wMonth, now.wDay,
             now.wHour, now.wMinute, now.wSecond);
    std::wstring report =
        L"<hr>\r\n<p><b>Application error</b> " + std::wstring(stamp) + L"</p>\r\n<table>\r\n";
    auto row = [&](const wchar_t* label, const std::wstring& value) {
        // Rows with empty values are left out, so a fatal kit error, which has no subsystem, shows
        // neither a Subsystem nor a Subcode row.
        if (!value.empty())
            report += L"<tr><td>" + std::wstring(label) + L"</td><td>" + HtmlEscaped(value) +
                      L"</td></tr>\r\n";
    };
    row(L"Program", ProgramPath());
    row(L"Window", CurrentEvent().window);
    row(L"Control", CurrentEvent().control);
    row(L"Subsystem", error.subsystem());
    if (!error.subsystem().empty())
        row(L"Subcode", std::to_wstring(error.subcode()));
    row(L"Description", error.description());
    row(L"Operation", error.operation());
    return report + L"</table>\r\n";
}

// Appends the report; a log that cannot be written is not allowed to stop the stop box.
void AppendToErrorLog(const Error& error) {
    UniqueKernelHandle file =
        OwnedFile(CreateFileW(ErrorLogPath().c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return;
    std::string bytes;
    // OPEN_ALWAYS sets ERROR_ALREADY_EXISTS when the file was already there, so the HTML head is
    // written only into a new file.
    if (GetLastError() != ERROR_ALREADY_EXISTS)
        bytes = "<html><head><meta charset=\"utf-8\"><title>Error log</title></head><body>\r\n";
    bytes += Utf8(Report(error));
    DWORD written = 0;
    WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

bool g_handling = false;

// The exception in flight as the kit's error.
Error CurrentError() {
    try {
        // Rethrowing needs an active exception; a std::exception's text is widened byte by byte,
        // one wide character per byte.
        throw;
    } catch (const Error& error) {
        return error;
    } catch (const std::exception& error) {
        std::string what = error.what();
        return Error(L"BASE", 0, std::wstring(what.begin(), what.end()));
    } catch (...) {
        return Error(L"BASE", 0, L"Unknown error");
    }
}

} // namespace

bool ErrorBeingHandled() {
    return g_handling;
}

[[noreturn]] void HandleError(const Error& error) {
    if (!g_handling) { // an error raised while tearing down must not report again
        g_handling = true;
        AppendToErrorLog(error);
        MessageBoxW(GetActiveWindow(), error.Text().c_str(), L"Program Error",
                    MB_OK | MB_ICONHAND | MB_SYSTEMMODAL | MB_TOPMOST);
        DestroyAllWindows();
    }
    // Exit code 0 in every case; a second error arrives here directly.
    ExitProcess(0);
}

[[noreturn]] void HandleCurrentException() {
    HandleError(CurrentError());
}

void ReportCurrentException() {
    // The flag is never cleared, so a later HandleError neither logs nor shows a box and only
    // exits.
    g_handling = true;
    AppendToErrorLog(CurrentError());
}

} // namespace kit
