// Cursor and mouse-capture wrappers: SETSIZEWECURSOR, SETSIZEALLCURSOR, SETNOENTRYCURSOR,
// DESTROYCURSOR, SETCROSSCURSOR, SETCAPTURE and RELEASECAPTURE.
#include "helpers/native_values.h"
#include "helpers/no_entry_cursor.h"
#include "runtime/dispatch.h"

namespace helpers {

namespace {

using runtime::Arguments;
using runtime::Value;

// Made by the first SETNOENTRYCURSOR that succeeds and kept, never destroyed, for the rest of
// the process.
HCURSOR g_no_entry_cursor = nullptr;

// The previous cursor's handle, 0 when there was none.
Value SetSystemCursor(const wchar_t* cursor) {
    return HandleResult(SetCursor(LoadCursorW(nullptr, cursor)));
}

Value SetSizeWeCursor(const Arguments&) {
    return SetSystemCursor(IDC_SIZEWE);
}

Value SetSizeAllCursor(const Arguments&) {
    return SetSystemCursor(IDC_SIZEALL);
}

// SETNOENTRYCURSOR(): no value. When the cursor cannot be made, no cursor is shown until the
// next one is set, and the next call tries again.
Value SetNoEntryCursor(const Arguments&) {
    if (!g_no_entry_cursor) {
        const MonochromeCursorPicture& picture = NoEntryCursorPicture();
        g_no_entry_cursor = CreateCursor(GetModuleHandleW(nullptr), picture.hot_spot_x,
                                         picture.hot_spot_y, picture.kWidth, picture.kHeight,
                                         picture.and_mask.data(), picture.xor_mask.data());
    }
    SetCursor(g_no_entry_cursor); // the previous cursor is dropped
    return Value();
}

// DESTROYCURSOR(cursor): logical.
Value DestroyCursorRoutine(const Arguments& arguments) {
    return LogicalResult(DestroyCursor(HandleArgument<HCURSOR>(arguments, 1)));
}

// SETCROSSCURSOR(window): no value. The cross-hair becomes the cursor of the window's class,
// so of every window of that class; the previous class cursor is dropped.
Value SetCrossCursor(const Arguments& arguments) {
    SetClassLongPtrW(HandleArgument<HWND>(arguments, 1), GCLP_HCURSOR,
                     reinterpret_cast<LONG_PTR>(LoadCursorW(nullptr, IDC_CROSS)));
    return Value();
}

// SETCAPTURE(window): the window that held the mouse capture before, 0 when none did.
Value SetCaptureRoutine(const Arguments& arguments) {
    return HandleResult(SetCapture(HandleArgument<HWND>(arguments, 1)));
}

// RELEASECAPTURE(): logical.
Value ReleaseCaptureRoutine(const Arguments&) {
    return LogicalResult(ReleaseCapture());
}

constexpr runtime::NamedRoutine kRoutines[] = {
    {L"SETSIZEWECURSOR", SetSizeWeCursor},      {L"SETSIZEALLCURSOR", SetSizeAllCursor},
    {L"SETNOENTRYCURSOR", SetNoEntryCursor},    {L"DESTROYCURSOR", DestroyCursorRoutine},
    {L"SETCROSSCURSOR", SetCrossCursor},        {L"SETCAPTURE", SetCaptureRoutine},
    {L"RELEASECAPTURE", ReleaseCaptureRoutine},
};
const runtime::RoutineModule kModule(kRoutines);

} // namespace

} // namespace helpers
