// Drawing wrappers: CREATEPEN, MOVETO, LINETO, DRAWICON, INVERTRECT, GETTEXTCOLOR, GETBKCOLOR and
// LOADPICTUREBITMAP. Bad arguments reach the platform as 0; its failure value comes back.
#include "helpers/native_values.h"
#include "kit/pictures.h"
#include "runtime/dispatch.h"

namespace helpers {

namespace {

using runtime::Argument;
using runtime::Arguments;
using runtime::ReadInteger;
using runtime::Value;

constexpr std::size_t kRectangleElements = 4;

// CREATEPEN(style, width, colour): the new pen, which belongs to the caller; 0 on failure.
Value CreatePenRoutine(const Arguments& arguments) {
    return HandleResult(CreatePen(ReadInteger(Argument(arguments, 1)),
                                  ReadInteger(Argument(arguments, 2)),
                                  static_cast<COLORREF>(ReadInteger(Argument(arguments, 3)))));
}

// MOVETO(dc, x, y): no value; the previous position is dropped.
Value MoveToRoutine(const Arguments& arguments) {
    MoveToEx(HandleArgument<HDC>(arguments, 1), ReadInteger(Argument(arguments, 2)),
             ReadInteger(Argument(arguments, 3)), nullptr);
    return Value();
}

// LINETO(dc, x, y): no value, whatever the drawing gave.
Value LineToRoutine(const Arguments& arguments) {
    LineTo(HandleArgument<HDC>(arguments, 1), ReadInteger(Argument(arguments, 2)),
           ReadInteger(Argument(arguments, 3)));
    return Value();
}

// DRAWICON(dc, x, y, icon): logical.
Value DrawIconRoutine(const Arguments& arguments) {
    return LogicalResult(
        DrawIcon(HandleArgument<HDC>(arguments, 1), ReadInteger(Argument(arguments, 2)),
                 ReadInteger(Argument(arguments, 3)), HandleArgument<HICON>(arguments, 4)));
}

// INVERTRECT(dc, {left, top, right, bottom}): no value; anything but an array of exactly four
// elements inverts nothing.
Value InvertRectRoutine(const Arguments& arguments) {
    const runtime::Array* corners = Argument(arguments, 2).AsArray();
    if (!corners || corners->size() != kRectangleElements)
        return Value();
    const RECT rectangle{ReadInteger((*corners)[0]), ReadInteger((*corners)[1]),
                         ReadInteger((*corners)[2]), ReadInteger((*corners)[3])};
    InvertRect(HandleArgument<HDC>(arguments, 1), &rectangle);
    return Value();
}

bool IsDeviceContext(HDC dc) {
    switch (GetObjectType(dc)) {
    case OBJ_DC:
    case OBJ_MEMDC:
    case OBJ_METADC:
    case OBJ_ENHMETADC:
        return true;
    default:
        return false;
    }
}

// GETTEXTCOLOR(dc), GETBKCOLOR(dc): the colour number; -1 (CLR_INVALID) when the call fails.
// The context is checked first: Wine's GetTextColor answers 0 (black) for one that is none.
Value ColourOfContext(const Arguments& arguments, COLORREF(WINAPI* read)(HDC)) {
    const HDC dc = HandleArgument<HDC>(arguments, 1);
    return IntegerResult(IsDeviceContext(dc) ? read(dc) : CLR_INVALID);
}

Value GetTextColorRoutine(const Arguments& arguments) {
    return ColourOfContext(arguments, GetTextColor);
}

Value GetBkColorRoutine(const Arguments& arguments) {
    return ColourOfContext(arguments, GetBkColor);
}

// LOADPICTUREBITMAP(name, window): a new bitmap of the named picture at its own size, its
// pixels of the top-left pixel's colour showing the button face; 0 when no picture is found.
// The picture is looked up on every call, so a file that appeared, changed or went since the
// last one is seen. The bitmap belongs to the caller. The kit makes it compatible with the
// screen, which the device context of every window on it shares, so the window argument
// changes nothing.
Value LoadPictureBitmap(const Arguments& arguments) {
    const std::optional<std::wstring> name = NameArgument(arguments, 1);
    const std::unique_ptr<kit::DecodedPicture> picture = name ? kit::DecodePicture(*name) : nullptr;
    if (!picture)
        return Value::Integer(0);
    kit::UniqueBitmap bitmap =
        kit::DrawPicture(*picture, picture->width, picture->height, GetSysColor(COLOR_BTNFACE));
    return HandleResult(bitmap.release());
}

constexpr runtime::NamedRoutine kRoutines[] = {
    {L"CREATEPEN", CreatePenRoutine},   {L"MOVETO", MoveToRoutine},
    {L"LINETO", LineToRoutine},         {L"DRAWICON", DrawIconRoutine},
    {L"INVERTRECT", InvertRectRoutine}, {L"GETTEXTCOLOR", GetTextColorRoutine},
    {L"GETBKCOLOR", GetBkColorRoutine}, {L"LOADPICTUREBITMAP", LoadPictureBitmap},
};
const runtime::RoutineModule kModule(kRoutines);

} // namespace

} // namespace helpers
