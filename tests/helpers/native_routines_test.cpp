// The native wrappers on real device contexts, cursors, windows, menus and files.
#include "helpers/no_entry_cursor.h"
#include "kit/files.h"
#include "kit/handles.h"
#include "runtime/code_page.h"
#include "runtime/dispatch.h"
#include "tests/support/bitmap_pixels.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace helpers {
namespace {

using namespace runtime;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr wchar_t kTestClass[] = L"VintrelNativeRoutinesTest";

// Routines take handles as integer values, so the pointer travels as its integer address.
Value Handle(const void* handle) {
    return Value::Integer(reinterpret_cast<std::intptr_t>(handle));
}

// Turns an integer result back into a handle; any other kind records a failure and gives a null
// handle.
template <typename HandleType> HandleType AsHandle(const Value& value) {
    EXPECT_NE(value.AsInteger(), nullptr) << "a handle is an integer";
    return value.AsInteger() ? reinterpret_cast<HandleType>(*value.AsInteger()) : nullptr;
}

// Records a failure unless the result is logical, and counts only a logical true as true.
bool IsTrue(const Value& value) {
    EXPECT_NE(value.AsLogical(), nullptr) << "a logical result";
    return value.AsLogical() && *value.AsLogical();
}

// Records a failure unless the result is an integer and then gives -12345, so the comparison that
// follows fails as well.
std::int64_t IntegerOf(const Value& value) {
    EXPECT_NE(value.AsInteger(), nullptr) << "an integer result";
    return value.AsInteger() ? *value.AsInteger() : -12345;
}

// The folder of the running executable with its trailing backslash; with no backslash, npos + 1
// wraps to 0 and the result is empty.
std::wstring TestFolder() {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    const std::wstring executable(path, length);
    return executable.substr(0, executable.find_last_of(L'\\') + 1);
}

// A 32 × 32 white drawing surface whose pixels the test reads directly.
class Canvas {
  public:
    // A 32-bit DIB section selected into a memory device context lets GDI draw on memory that
    // bits_ reads back without copying.
    Canvas() {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = kSize;
        // A negative height makes row 0 the top, so pixel (x, y) is bits_[y * 32 + x].
        info.bmiHeader.biHeight = -kSize; // rows from the top
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        bitmap_.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS,
                                       reinterpret_cast<void**>(&bits_), nullptr, 0));
        // The displaced object is kept so the destructor can put it back before bitmap_ is
        // deleted, as DeleteObject does not delete a bitmap still selected into a device context.
        selected_ = SelectObject(dc_.get(), bitmap_.get());
        RECT all{0, 0, kSize, kSize};
        FillRect(dc_.get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    // The destructor body runs before the members go, and bitmap_ is destroyed before dc_, the
    // reverse of their declaration order.
    ~Canvas() { SelectObject(dc_.get(), selected_); }
    HDC dc() const { return dc_.get(); }
    Value dc_value() const { return Handle(dc_.get()); }
    // GdiFlush first so any batched drawing has reached the bits; each 32-bit pixel holds blue in
    // its lowest byte, then green and red, which RGB reorders into a COLORREF.
    COLORREF At(int x, int y) const {
        GdiFlush();
        const std::uint32_t pixel = bits_[y * kSize + x];
        return RGB(pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF);
    }
    // Pixels of the given colour inside [left, right) × [top, bottom) and outside it.
    int CountInside(const RECT& area, COLORREF colour) const { return Count(area, colour, true); }
    int CountOutside(const RECT& area, COLORREF colour) const { return Count(area, colour, false); }

    static constexpr int kSize = 32;

  private:
    // The area is half-open: {2, 5, 10, 6} covers x from 2 to 9 on row 5 only, 8 pixels.
    int Count(const RECT& area, COLORREF colour, bool inside) const {
        int count = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const bool in =
                    x >= area.left && x < area.right && y >= area.top && y < area.bottom;
                count += in == inside && At(x, y) == colour;
            }
        return count;
    }

    // dc_ is declared before bitmap_, so it already exists when the constructor body selects the
    // bitmap into it.
    kit::UniqueMemoryDc dc_{CreateCompatibleDC(nullptr)};
    kit::UniqueBitmap bitmap_;
    std::uint32_t* bits_ = nullptr;
    HGDIOBJ selected_ = nullptr;
};

// Top-level windows of one class of the test's own; the class goes with the last of them.
class TestWindows : public ::testing::Test {
  protected:
    // The class is registered once for the suite, with the default window procedure and the arrow
    // as its cursor.
    static void SetUpTestSuite() {
        WNDCLASSW window_class{};
        window_class.lpfnWndProc = DefWindowProcW;
        window_class.hInstance = GetModuleHandleW(nullptr);
        window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        window_class.lpszClassName = kTestClass;
        ASSERT_NE(RegisterClassW(&window_class), 0);
    }
    static void TearDownTestSuite() { UnregisterClassW(kTestClass, GetModuleHandleW(nullptr)); }
    // Each test gets its own fixture object, so windows_ holds only the windows this test made.
    void TearDown() override {
        for (HWND window : windows_)
            DestroyWindow(window);
    }

    // Hidden: under Wine every top-level window shown and destroyed costs seconds.
    HWND NewWindow(HMENU menu = nullptr, DWORD style = WS_OVERLAPPEDWINDOW) {
        // WS_OVERLAPPEDWINDOW lacks WS_VISIBLE, which keeps the window hidden; a menu passed in is
        // attached to it.
        HWND window = CreateWindowExW(0, kTestClass, L"Native", style, 100, 100, 300, 200, nullptr,
                                      menu, GetModuleHandleW(nullptr), nullptr);
        EXPECT_NE(window, nullptr) << "CreateWindowExW, GetLastError() = " << GetLastError();
        windows_.push_back(window);
        return window;
    }

    std::vector<HWND> windows_;
};

TEST(DrawingRoutines, CreatePenGivesTheCallersPen) {
    // The width 3.7 arrives as 3, its fraction dropped; the returned pen is the caller's to
    // delete, here through UniquePen.
    const Value pen = Call(L"CREATEPEN", {Value::Integer(PS_SOLID), Value::Floating(3.7),
                                          Value::Integer(RGB(200, 10, 20))});
    kit::UniquePen owned(AsHandle<HPEN>(pen));
    LOGPEN description{};
    ASSERT_EQ(GetObjectW(owned.get(), sizeof description, &description), int{sizeof description});
    EXPECT_EQ(description.lopnStyle, UINT{PS_SOLID});
    EXPECT_EQ(description.lopnWidth.x, 3);
    EXPECT_EQ(description.lopnColor, RGB(200, 10, 20));
}

TEST(DrawingRoutines, MoveToAndLineToDrawAndGiveNoValue) {
    Canvas canvas;
    // The line from (2, 5) to (10, 5), drawn with the device context's default black pen, covers x
    // from 2 to 9 because LineTo leaves out its end point.
    EXPECT_TRUE(
        Call(L"MOVETO", {canvas.dc_value(), Value::Integer(2), Value::Integer(5)}).IsNoValue());
    EXPECT_TRUE(
        Call(L"LINETO", {canvas.dc_value(), Value::Integer(10), Value::Integer(5)}).IsNoValue());
    EXPECT_EQ(canvas.CountInside({2, 5, 10, 6}, kBlack), 8) << "the line up to its end point";
    EXPECT_EQ(canvas.CountOutside({2, 5, 10, 6}, kBlack), 0);
    EXPECT_TRUE(Call(L"LINETO", {Value(), Value::Integer(1), Value::Integer(1)}).IsNoValue())
        << "no device context: the failure gives no value either";
}

// INVERTRECT reads its rectangle from an array of exactly four elements; three or five invert
// nothing. Elements are read as integers, so 2.9 becomes 2 and the text "3" becomes 0, giving {2,
// 0, 6, 7}.
TEST(DrawingRoutines, InvertRectTakesExactlyFourCorners) {
    struct Case {
        const char* label;
        Array corners;
        RECT inverted; // empty: nothing inverted
    } cases[] = {
        {"four corners",
         {Value::Integer(2), Value::Integer(3), Value::Integer(6), Value::Integer(7)},
         {2, 3, 6, 7}},
        {"three elements", {Value::Integer(2), Value::Integer(3), Value::Integer(6)}, {}},
        {"five elements",
         {Value::Integer(2), Value::Integer(3), Value::Integer(6), Value::Integer(7),
          Value::Integer(9)},
         {}},
        {"top that is a text",
         {Value::Floating(2.9), Value::Text("3"), Value::Integer(6), Value::Integer(7)},
         {2, 0, 6, 7}},
    };
    for (const Case& c : cases) {
        Canvas canvas;
        EXPECT_TRUE(Call(L"INVERTRECT", {canvas.dc_value(), Value::OfArray(c.corners)}).IsNoValue())
            << c.label;
        // Inverting white gives black, so the count must equal the area: 4 × 4 = 16 for the first
        // case and 0 for an empty rectangle.
        const int area =
            (c.inverted.right - c.inverted.left) * (c.inverted.bottom - c.inverted.top);
        EXPECT_EQ(canvas.CountInside(c.inverted, kBlack), area) << c.label;
        EXPECT_EQ(canvas.CountOutside(c.inverted, kBlack), 0) << c.label;
    }
    // Inverting one rectangle twice restores it, so the whole canvas must be white again.
    Canvas twice;
    const Value corners = Value::OfArray(
        {Value::Integer(1), Value::Integer(1), Value::Integer(20), Value::Integer(20)});
    Call(L"INVERTRECT", {twice.dc_value(), corners});
    Call(L"INVERTRECT", {twice.dc_value(), corners});
    EXPECT_EQ(twice.CountInside({0, 0, Canvas::kSize, Canvas::kSize}, kWhite),
              Canvas::kSize * Canvas::kSize);
}

TEST(DrawingRoutines, TextAndBackgroundColours) {
    Canvas canvas;
    // The colours are set on the device context directly, so the routines only have to read them
    // back.
    SetTextColor(canvas.dc(), RGB(10, 20, 30));
    SetBkColor(canvas.dc(), RGB(250, 128, 1));
    EXPECT_EQ(IntegerOf(Call(L"GETTEXTCOLOR", {canvas.dc_value()})), RGB(10, 20, 30));
    EXPECT_EQ(IntegerOf(Call(L"GETBKCOLOR", {canvas.dc_value()})), RGB(250, 128, 1));
}

TEST(DrawingRoutines, ColoursOfWhatIsNoDeviceContextAreMinusOne) {
    kit::UniquePen pen(CreatePen(PS_SOLID, 1, RGB(1, 2, 3)));
    kit::UniqueMemoryDc deleted(CreateCompatibleDC(nullptr));
    const HDC gone = deleted.get();
    deleted.reset();
    // None of the four is a live device context: the deleted context's handle is taken before
    // reset deletes it, and the pen is a live GDI object of another type.
    const struct {
        const char* label;
        Value context;
    } cases[] = {
        {"device context 0", Value::Integer(0)},
        {"no value", Value()},
        {"a deleted device context", Handle(gone)},
        {"a pen", Handle(pen.get())},
    };
    // ToCodePage1251 turns the wide routine name into narrow text for the failure message.
    for (const auto& c : cases)
        for (const wchar_t* routine : {L"GETTEXTCOLOR", L"GETBKCOLOR"})
            EXPECT_EQ(IntegerOf(Call(routine, {c.context})), -1)
                << runtime::ToCodePage1251(routine) << " of " << c.label;
}

TEST(DrawingRoutines, DrawIconDrawsAndTellsWhetherItDid) {
    Canvas canvas;
    const HICON icon = LoadIconW(nullptr, IDI_APPLICATION);
    ASSERT_NE(icon, nullptr);
    // The stock application icon leaves at least one non-white pixel when drawn; icon handle 0
    // makes DRAWICON give false.
    EXPECT_TRUE(IsTrue(Call(
        L"DRAWICON", {canvas.dc_value(), Value::Integer(0), Value::Integer(0), Handle(icon)})));
    EXPECT_LT(canvas.CountInside({0, 0, 32, 32}, kWhite), 32 * 32) << "the icon left no mark";
    EXPECT_FALSE(IsTrue(Call(L"DRAWICON", {canvas.dc_value(), Value::Integer(0), Value::Integer(0),
                                           Value::Integer(0)})));
}

// A 24-bit bitmap file: the top-left pixel in the key colour, a cross in another colour, the
// rest in a third.
void WriteBitmapFile(const std::wstring& path, int width, int height) {
    // Rows are padded to a multiple of 4 bytes: width 21 needs 63 and gets 64. After the 14-byte
    // file header and 40-byte info header the pixels start at byte 54, so 29 rows make the file 54
    // + 64 × 29 = 1910 bytes.
    const int row_bytes = (width * 3 + 3) & ~3;
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height; // rows from the bottom
    info.biPlanes = 1;
    info.biBitCount = 24;
    file.bfType = 0x4D42; // "BM"
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + row_bytes * height;
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
    bytes.append(reinterpret_cast<const char*>(&info), sizeof info);
    // Rows are stored bottom first, so row counts down from height - 1 and row 0, the top, is
    // written last; that puts the key pixel at the top left.
    for (int row = height - 1; row >= 0; --row) {
        std::string line(row_bytes, '\0');
        for (int x = 0; x < width; ++x) {
            // Blue, green, red.
            const bool key = x == 0 && row == 0;
            // The cross runs through column width / 2 and row height / 2: column 10 and row 14 for
            // 21 × 29.
            const bool mark = x == width / 2 || row == height / 2;
            line[x * 3 + 0] = static_cast<char>(key ? 0xFF : mark ? 0x00 : 0xC0);
            line[x * 3 + 1] = static_cast<char>(key ? 0x00 : mark ? 0x80 : 0x10);
            line[x * 3 + 2] = static_cast<char>(key ? 0xFF : mark ? 0x00 : 0x10);
        }
        bytes += line;
    }
    ASSERT_TRUE(kit::WriteWholeFile(path, bytes));
}

TEST(DrawingRoutines, LoadPictureBitmapAtThePicturesSizeOnTheButtonFace) {
    // The path reaches the routine as code page 1251 text, with Cyrillic letters in it.
    const std::wstring path = TestFolder() + L"Картинка 21x29.bmp"; // a Cyrillic name
    WriteBitmapFile(path, 21, 29);
    const Value loaded = Call(L"LOADPICTUREBITMAP", {Value::Text(runtime::ToCodePage1251(path))});
    kit::UniqueBitmap bitmap(AsHandle<HBITMAP>(loaded));
    ASSERT_TRUE(bitmap) << "no bitmap from the file";
    const testing_support::Pixels pixels = testing_support::ReadBitmap(bitmap.get());
    ASSERT_EQ(pixels.width, 21);
    ASSERT_EQ(pixels.height, 29);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // The key colour is replaced by the button face colour; (10, 3) lies on the cross's column and
    // (3, 3) on neither of its lines.
    EXPECT_EQ(pixels.at(0, 0), face) << "the key colour shows the button face";
    EXPECT_EQ(pixels.at(10, 3), RGB(0, 0x80, 0)) << "the cross";
    EXPECT_EQ(pixels.at(3, 3), RGB(0x10, 0x10, 0xC0)) << "the rest";
    DeleteFileW(path.c_str()); // the bitmap in memory is ours already

    // A non-text argument and a file that does not exist both give 0.
    EXPECT_EQ(IntegerOf(Call(L"LOADPICTUREBITMAP", {Value::Integer(1)})), 0) << "no text";
    EXPECT_EQ(IntegerOf(Call(L"LOADPICTUREBITMAP", {Value::Text("no such picture.bmp")})), 0);
}

// A picture file changed between calls, each step followed by a load.
struct PictureStep {
    // kKeep loads without touching the file, kWrite first writes it at the written size, and
    // kRemove deletes it, failing the step if there is nothing to delete.
    enum Change { kKeep, kWrite, kRemove };
    const char* label;
    Change change;
    SIZE written; // of the file written at this step
    SIZE loaded;  // {0, 0}: no bitmap
};

void RunPictureSteps(const std::wstring& file, const std::vector<PictureStep>& steps) {
    const std::wstring path = TestFolder() + file;
    const Value name = Value::Text(runtime::ToCodePage1251(path));
    // A file left by an earlier run is deleted first, so the first step starts without one.
    DeleteFileW(path.c_str());
    for (const PictureStep& step : steps) {
        if (step.change == PictureStep::kWrite) {
            WriteBitmapFile(path, step.written.cx, step.written.cy);
        } else if (step.change == PictureStep::kRemove) {
            ASSERT_TRUE(DeleteFileW(path.c_str())) << step.label;
        }
        kit::UniqueBitmap bitmap(AsHandle<HBITMAP>(Call(L"LOADPICTUREBITMAP", {name})));
        BITMAP got{};
        // When no bitmap came back, got stays zeroed and so matches a loaded size of {0, 0}.
        if (bitmap)
            GetObjectW(bitmap.get(), sizeof got, &got);
        EXPECT_EQ(got.bmWidth, step.loaded.cx) << step.label;
        EXPECT_EQ(got.bmHeight, step.loaded.cy) << step.label;
    }
}

// Each load must see the file as it is then: a new size shows at once, a removed file gives no
// bitmap, and a file that appears after a failed load is found.
TEST(DrawingRoutines, LoadPictureBitmapLooksThePictureUpOnEveryCall) {
    RunPictureSteps(L"changing picture.bmp",
                    {{"written", PictureStep::kWrite, {4, 4}, {4, 4}},
                     {"rewritten with other dimensions", PictureStep::kWrite, {6, 2}, {6, 2}},
                     {"removed", PictureStep::kRemove, {}, {}}});
    RunPictureSteps(L"late picture.bmp", {{"not there yet", PictureStep::kKeep, {}, {}},
                                          {"appeared", PictureStep::kWrite, {4, 4}, {4, 4}}});
}

// SETNOENTRYCURSOR makes its cursor current; after a switch to the arrow, a second call must bring
// back the same handle rather than make another cursor.
TEST(CursorRoutines, NoEntryCursorMadeOnceFromItsMasks) {
    Call(L"SETNOENTRYCURSOR");
    const HCURSOR first = GetCursor();
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    EXPECT_TRUE(Call(L"SETNOENTRYCURSOR").IsNoValue());
    const HCURSOR second = GetCursor();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, LoadCursorW(nullptr, IDC_ARROW));
    EXPECT_EQ(second, first) << "a second call made another cursor";

    // GetIconInfo hands back bitmaps the caller must delete, hence the two owners.
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(first, &info));
    kit::UniqueBitmap mask(info.hbmMask);
    kit::UniqueBitmap colour(info.hbmColor);
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, 6u);
    EXPECT_EQ(info.yHotspot, 0u);
    EXPECT_FALSE(colour) << "a monochrome cursor";
    const MonochromeCursorPicture& picture = NoEntryCursorPicture();
    // A monochrome cursor's mask bitmap is twice its height, the AND mask above the XOR mask, so
    // its bits hold both masks one after the other.
    std::vector<std::uint8_t> masks(2 * picture.kMaskBytes);
    ASSERT_EQ(GetBitmapBits(mask.get(), static_cast<LONG>(masks.size()), masks.data()),
              static_cast<LONG>(masks.size()));
    EXPECT_TRUE(std::equal(picture.and_mask.begin(), picture.and_mask.end(), masks.begin()));
    EXPECT_TRUE(std::equal(picture.xor_mask.begin(), picture.xor_mask.end(),
                           masks.begin() + picture.kMaskBytes));
}

TEST(CursorRoutines, SystemCursorsGiveThePreviousCursor) {
    const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    const HCURSOR size_we = LoadCursorW(nullptr, IDC_SIZEWE);
    const HCURSOR size_all = LoadCursorW(nullptr, IDC_SIZEALL);
    SetCursor(arrow);
    // Each of these routines gives the cursor that was current before it; with no cursor before,
    // that is 0.
    EXPECT_EQ(AsHandle<HCURSOR>(Call(L"SETSIZEWECURSOR")), arrow);
    EXPECT_EQ(GetCursor(), size_we);
    EXPECT_EQ(AsHandle<HCURSOR>(Call(L"SETSIZEALLCURSOR")), size_we);
    EXPECT_EQ(GetCursor(), size_all);
    SetCursor(nullptr);
    EXPECT_EQ(IntegerOf(Call(L"SETSIZEWECURSOR")), 0) << "no cursor before";
}

TEST(CursorRoutines, DestroyCursorTellsWhetherItDestroyed) {
    const MonochromeCursorPicture& picture = NoEntryCursorPicture();
    const HCURSOR made =
        CreateCursor(GetModuleHandleW(nullptr), 0, 0, picture.kWidth, picture.kHeight,
                     picture.and_mask.data(), picture.xor_mask.data());
    ASSERT_NE(made, nullptr);
    // DESTROYCURSOR gives true for a cursor it destroyed and false for handle 0.
    EXPECT_TRUE(IsTrue(Call(L"DESTROYCURSOR", {Handle(made)})));
    EXPECT_FALSE(IsTrue(Call(L"DESTROYCURSOR", {Value::Integer(0)})));
}

using WindowRoutines = TestWindows;

TEST_F(WindowRoutines, CrossCursorBecomesTheCursorOfTheWholeClass) {
    HWND first = NewWindow();
    HWND second = NewWindow();
    // The cursor is set on the class, not the window, so the second window shows it too.
    EXPECT_TRUE(Call(L"SETCROSSCURSOR", {Handle(first)}).IsNoValue());
    const auto cross = reinterpret_cast<ULONG_PTR>(LoadCursorW(nullptr, IDC_CROSS));
    EXPECT_EQ(GetClassLongPtrW(second, GCLP_HCURSOR), cross) << "the other window of the class";
    // The class cursor goes back to the arrow so later tests using the class start from it.
    SetClassLongPtrW(first, GCLP_HCURSOR,
                     reinterpret_cast<LONG_PTR>(LoadCursorW(nullptr, IDC_ARROW)));
}

TEST_F(WindowRoutines, CaptureGoesToTheWindowAndBack) {
    HWND first = NewWindow();
    HWND second = NewWindow();
    // Capture is released first so the first SETCAPTURE finds nobody holding it and gives 0; the
    // second then gives the first window.
    ReleaseCapture();
    EXPECT_EQ(IntegerOf(Call(L"SETCAPTURE", {Handle(first)})), 0) << "nobody held the capture";
    EXPECT_EQ(AsHandle<HWND>(Call(L"SETCAPTURE", {Handle(second)})), first);
    EXPECT_EQ(GetCapture(), second);
    EXPECT_TRUE(IsTrue(Call(L"RELEASECAPTURE")));
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(WindowRoutines, IsIconicTellsAMinimisedWindow) {
    EXPECT_FALSE(IsTrue(Call(L"ISICONIC", {Handle(NewWindow())})));
    // WS_MINIMIZE creates the window minimised; no handle at all gives false.
    HWND minimised = NewWindow(nullptr, WS_OVERLAPPEDWINDOW | WS_MINIMIZE);
    EXPECT_TRUE(IsTrue(Call(L"ISICONIC", {Handle(minimised)})));
    EXPECT_FALSE(IsTrue(Call(L"ISICONIC", {Value()})));
}

// Reads the n-th of the record's 4-byte fields, least significant byte first: field 2 starts at
// byte 8.
std::uint32_t RecordField(const std::string& record, int n) {
    std::uint32_t field = 0;
    for (int byte = 3; byte >= 0; --byte)
        field = field << 8 | static_cast<unsigned char>(record[n * 4 + byte]);
    return field;
}

// Record fields are 4 bytes wide, so pointers are compared by their low 32 bits.
std::uint32_t Low32(const void* pointer) {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(pointer));
}

// A procedure of the test's own, so its address can be recognised in the record.
LRESULT CALLBACK RecordedProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    return DefWindowProcW(window, message, wparam, lparam);
}

TEST(ClassInfoRoutine, FortyByteRecordOfTenFields) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    const wchar_t kName[] = L"КлассТеста"; // found through its name in code page 1251
    WNDCLASSW registered{};
    registered.style = CS_HREDRAW | CS_DBLCLKS;
    registered.lpfnWndProc = RecordedProcedure;
    registered.cbClsExtra = 8;
    registered.cbWndExtra = 16;
    registered.hInstance = instance;
    registered.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    registered.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    registered.lpszClassName = kName;
    ASSERT_NE(RegisterClassW(&registered), 0);

    const Value record =
        Call(L"GETCLASSINFO", {Handle(instance), Value::Text(ToCodePage1251(kName))});
    // The class is unregistered before the checks, so a failing assertion does not leave it
    // registered.
    UnregisterClassW(kName, instance);
    ASSERT_NE(record.AsText(), nullptr);
    const std::string& bytes = *record.AsText();
    // Ten fields of 4 bytes; the checks below take the first nine in the order of WNDCLASS,
    // leaving the tenth unchecked.
    ASSERT_EQ(bytes.size(), 40u);
    EXPECT_EQ(RecordField(bytes, 0), UINT{CS_HREDRAW | CS_DBLCLKS}) << "style";
    EXPECT_EQ(RecordField(bytes, 1), Low32(reinterpret_cast<void*>(RecordedProcedure)));
    EXPECT_EQ(RecordField(bytes, 2), 8u) << "class extra bytes";
    EXPECT_EQ(RecordField(bytes, 3), 16u) << "window extra bytes";
    EXPECT_EQ(RecordField(bytes, 4), Low32(instance));
    EXPECT_EQ(RecordField(bytes, 5), 0u) << "no icon";
    EXPECT_EQ(RecordField(bytes, 6), Low32(registered.hCursor));
    EXPECT_EQ(RecordField(bytes, 7), UINT{COLOR_WINDOW + 1}) << "background";
    EXPECT_EQ(RecordField(bytes, 8), 0u) << "no menu name";
}

TEST(ClassInfoRoutine, SystemClassWithoutInstanceAndMissingClasses) {
    // With no instance the routine still finds a system class, whose procedure field is nonzero;
    // an unknown name or a non-text name gives no value.
    const Value button = Call(L"GETCLASSINFO", {Value(), Value::Text("Button")});
    ASSERT_NE(button.AsText(), nullptr);
    EXPECT_EQ(button.AsText()->size(), 40u);
    EXPECT_NE(RecordField(*button.AsText(), 1), 0u) << "the system's window procedure";
    EXPECT_TRUE(Call(L"GETCLASSINFO", {Value(), Value::Text("NoClassBearsThisName")}).IsNoValue());
    EXPECT_TRUE(Call(L"GETCLASSINFO", {Value(), Value::Integer(1)}).IsNoValue()) << "no name";
}

// Asks only for the background brush; a menu never given one reports null.
HBRUSH MenuBrush(HMENU menu) {
    MENUINFO info{};
    info.cbSize = sizeof info;
    info.fMask = MIM_BACKGROUND;
    EXPECT_TRUE(GetMenuInfo(menu, &info));
    return info.hbrBack;
}

COLORREF BrushColour(HBRUSH brush) {
    LOGBRUSH description{};
    EXPECT_EQ(GetObjectW(brush, sizeof description, &description), int{sizeof description});
    return description.lbColor;
}

// GetObjectType reports OBJ_BRUSH only while the brush still exists, so a deleted brush reads as
// gone.
bool BrushExists(HBRUSH brush) {
    return GetObjectType(brush) == OBJ_BRUSH;
}

TEST_F(WindowRoutines, MenuBackColourAndTheBrushesItReplaces) {
    HMENU bar = CreateMenu();
    HMENU popup = CreatePopupMenu();
    AppendMenuW(popup, MF_STRING, 1, L"Пункт");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), L"Меню");
    HWND window = NewWindow(bar); // the window owns the menu from now on

    EXPECT_TRUE(Call(L"SETMENUBACKCOLOR",
                     {Handle(window),
                      Value::OfArray({Value::Integer(300), Value::Integer(-1), Value::Integer(0)})})
                    .IsNoValue());
    // The first call colours only the bar: {300, -1, 0} becomes RGB(44, 255, 0), each part cut to
    // 8 bits, and the popup gets no brush.
    const HBRUSH first = MenuBrush(bar);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(BrushColour(first), RGB(44, 255, 0));
    EXPECT_EQ(MenuBrush(popup), nullptr) << "the submenu without the flag";

    // A third argument of true extends the colour to the submenus, and the bar's previous brush is
    // deleted.
    Call(L"SETMENUBACKCOLOR", {Handle(window), Value::Integer(128), Value::Logical(true)});
    const HBRUSH second = MenuBrush(bar);
    EXPECT_EQ(BrushColour(second), RGB(128, 128, 128));
    EXPECT_EQ(MenuBrush(popup), second) << "the submenu with the flag";
    EXPECT_FALSE(BrushExists(first)) << "the replaced brush is used no more";

    // Only the bar changes this time, to RGB(1, 0, 0) from a one-element array; the previous brush
    // survives because the popup still paints with it.
    Call(L"SETMENUBACKCOLOR", {Handle(window), Value::OfArray({Value::Integer(1)})});
    EXPECT_EQ(BrushColour(MenuBrush(bar)), RGB(1, 0, 0));
    EXPECT_TRUE(BrushExists(second)) << "the submenu still paints with it";
    EXPECT_EQ(MenuBrush(popup), second);
}

// A window without a menu bar has nothing to paint: the menu of another window, coloured by an
// earlier call, keeps its brush, and that brush stays alive.
TEST_F(WindowRoutines, MenuBackColourOfAWindowWithoutMenuLeavesOtherMenusAlone) {
    HMENU bar = CreateMenu();
    AppendMenuW(bar, MF_STRING, 1, L"Пункт");
    HWND with_menu = NewWindow(bar); // the window owns the menu from now on
    Call(L"SETMENUBACKCOLOR", {Handle(with_menu), Value::Integer(128)});
    const HBRUSH given = MenuBrush(bar);
    ASSERT_NE(given, nullptr);

    HWND without_menu = NewWindow();
    EXPECT_TRUE(Call(L"SETMENUBACKCOLOR", {Handle(without_menu), Value::Integer(7)}).IsNoValue());
    EXPECT_EQ(GetMenu(without_menu), nullptr);
    EXPECT_EQ(MenuBrush(bar), given) << "the other window's menu changed";
    EXPECT_TRUE(BrushExists(given)) << "the brush the other menu paints with was freed";
    EXPECT_EQ(BrushColour(given), RGB(128, 128, 128));
}

TEST(FileRoutines, MoveFileWithCyrillicNames) {
    const std::wstring from = TestFolder() + L"Старое имя.txt";
    const std::wstring to = TestFolder() + L"Новое имя.txt";
    // DeleteFileW just fails on an absent file, so this only clears a leftover.
    DeleteFileW(to.c_str()); // left by an earlier run, or absent
    kit::WriteWholeFile(from, "");
    ASSERT_NE(GetFileAttributesW(from.c_str()), INVALID_FILE_ATTRIBUTES);

    // Both names go in code page 1251; the move succeeds once, after which the source is gone and
    // a second move gives false.
    EXPECT_TRUE(IsTrue(
        Call(L"MOVEFILE", {Value::Text(ToCodePage1251(from)), Value::Text(ToCodePage1251(to))})));
    EXPECT_EQ(GetFileAttributesW(from.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(GetFileAttributesW(to.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(IsTrue(
        Call(L"MOVEFILE", {Value::Text(ToCodePage1251(from)), Value::Text(ToCodePage1251(to))})))
        << "nothing left to move";
    // With only one name given, MOVEFILE gives false and the file stays where it is.
    EXPECT_FALSE(IsTrue(Call(L"MOVEFILE", {Value::Text(ToCodePage1251(to))}))) << "no new name";
    EXPECT_NE(GetFileAttributesW(to.c_str()), INVALID_FILE_ATTRIBUTES);
    DeleteFileW(to.c_str());
}

TEST(FileRoutines, AnsiCodePage) {
    // GETACP gives the process's ANSI code page as an integer.
    EXPECT_EQ(IntegerOf(Call(L"GETACP")), GetACP());
}

} // namespace
} // namespace helpers
