#pragma once
// Run-time errors of the program and fatal errors of the window kit. Both are thrown as
// kit::Error, caught at the dispatch boundary and handed to the error handler, which reports
// them and ends the program.
#include <exception>
#include <string>

namespace kit {

class Error : public std::exception {
  public:
    // A fatal error of the window kit: the whole text, ending in " Program terminated."
    static Error Fatal(const std::wstring& text);
    // A run-time error of a subsystem ("BASE", "WINOLE", "TOleAuto", ...) with its subcode.
    Error(std::wstring subsystem, int subcode, std::wstring description,
          std::wstring operation = {});

    const std::wstring& subsystem() const { return subsystem_; }
    int subcode() const { return subcode_; }
    const std::wstring& description() const { return description_; }
    const std::wstring& operation() const { return operation_; }
    // The text the stop box and the error log show.
    std::wstring Text() const;
    const char* what() const noexcept override { return "kit::Error"; }

  private:
    std::wstring subsystem_;
    int subcode_ = 0;
    std::wstring description_;
    std::wstring operation_;
};

// The kit's fatal-error texts.
std::wstring ControlNotDefinedText(const std::wstring& control, const std::wstring& window);
std::wstring ControlAlreadyDefinedText(const std::wstring& control, const std::wstring& window);
std::wstring WindowNotDefinedText(const std::wstring& window);
std::wstring WindowAlreadyDefinedText(const std::wstring& window);
// The platform refused to make a window, class, control or timer. An empty control names the
// window itself.
std::wstring CreationFailedText(const std::wstring& control, const std::wstring& window);

// What a creation call returned, or a fatal kit error naming what it was for when it failed.
template <typename Handle>
Handle Created(Handle handle, const std::wstring& control, const std::wstring& window) {
    if (!handle)
        throw Error::Fatal(CreationFailedText(control, window));
    return handle;
}

// A run-time argument error of a routine ("BASE" subsystem, as the run time raises them).
Error ArgumentError(const std::wstring& operation, int subcode = 1003);

} // namespace kit
