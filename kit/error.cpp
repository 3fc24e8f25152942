/*
 * Builds error texts. Error::Text formats subsystem run-time errors, and the helper functions
 * build fatal kit messages that end in " Program terminated.".
 */
#include "kit/error.h"

namespace kit {

namespace {
const wchar_t kTerminated[] = L" Program terminated.";
}

Error Error::Fatal(const std::wstring& text) {
    return Error(L"", 0, text);
}

Error::Error(std::wstring subsystem, int subcode, std::wstring description, std::wstring operation)
    : subsystem_(std::move(subsystem)), subcode_(subcode), description_(std::move(description)),
      operation_(std::move(operation)) {}

std::wstring Error::Text() const {
    // A fatal error has an empty subsystem, so only its description is shown.
    if (subsystem_.empty())
        return description_;
    // Example: subsystem BASE, subcode 1003, description "Argument error" and operation X give
    // "Error BASE/1003  Argument error: X"; an empty description or operation drops its part.
    std::wstring text = L"Error " + subsystem_ + L"/" + std::to_wstring(subcode_);
    if (!description_.empty())
        text += L"  " + description_;
    if (!operation_.empty())
        text += L": " + operation_;
    return text;
}

std::wstring ControlNotDefinedText(const std::wstring& control, const std::wstring& window) {
    return L"Control: " + control + L" Of " + window + L" Not defined." + kTerminated;
}

std::wstring ControlAlreadyDefinedText(const std::wstring& control, const std::wstring& window) {
    return L"Control: " + control + L" Of " + window + L" Already defined." + kTerminated;
}

std::wstring WindowNotDefinedText(const std::wstring& window) {
    return L"Window: " + window + L" is not defined." + kTerminated;
}

std::wstring WindowAlreadyDefinedText(const std::wstring& window) {
    return L"Window: " + window + L" Already defined." + kTerminated;
}

std::wstring CreationFailedText(const std::wstring& control, const std::wstring& window) {
    // Example: control Ok of window Main gives "Control: Ok Of Main could not be created. Program
    // terminated."; an empty control gives "Window: Main could not be created. Program
    // terminated.".
    std::wstring what =
        control.empty() ? L"Window: " + window : L"Control: " + control + L" Of " + window;
    return what + L" could not be created." + kTerminated;
}

Error ArgumentError(const std::wstring& operation, int subcode) {
    return Error(L"BASE", subcode, L"Argument error", operation);
}

} // namespace kit
