// The floors of the footprint benchmark: what any tray clock pays for on this platform and
// nothing more. A bare pop-up window of the clock's size whose 1 s timer shows and hides one
// child, a notify-area icon and a balloon tooltip with a tool over every child. It carries the
// clock's resources (manifest, icon, face pictures), so both load the same common controls. A
// close request removes the icon and ends it.
//   footprint_floor.exe          the face floor: the clock's five picture controls, laid out as
//                                the clock's face (app/logic/face_layout.h), on a window with the
//                                clock's rounded corners. Before the window shows, the separator
//                                and the four digits of the local time are decoded from the
//                                clock's PNG resources in one GDI+ session; every second the
//                                timer shows and hides the separator and puts on the digits that
//                                changed, as the clock's tick does
//   footprint_floor.exe --plain  the plain floor: one child without a picture
#include "app/logic/clock_size.h"
#include "app/logic/face_layout.h"
#include "kit/handles.h"

#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>
#include <shlwapi.h>

#include <algorithm>
#include <array>
#include <cwchar>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <objidl.h>

namespace Gdiplus {
using std::max;
using std::min;
} // namespace Gdiplus
#include <gdiplus.h>

namespace {

using vintrel::kFaceLayout;

constexpr wchar_t kTitle[] = L"Footprint floor";
constexpr wchar_t kClassName[] = L"FootprintFloor";
constexpr wchar_t kPlainSwitch[] = L"--plain";
constexpr UINT_PTR kTimerId = 1;
constexpr UINT kTimerInterval = 1000;
constexpr UINT kTrayMessage = WM_APP + 1;
constexpr int kFirstChildId = 100;
constexpr COLORREF kRed = RGB(220, 0, 0);
constexpr Gdiplus::ARGB kOpaqueBlack = 0xFF000000;
constexpr wchar_t kPictureType[] = L"PNG";

// Creation failures end the floor at once: a benchmark of a half-built floor would mislead.
template <typename T> T Required(T made) {
    if (!made)
        ExitProcess(1);
    return made;
}

// A picture as GDI+ decoded it, kept for the rest of the run as the clock keeps its pictures.
struct DecodedPicture {
    kit::UniqueBitmap bitmap; // transparent pixels are opaque black
    int width = 0;
    int height = 0;
    COLORREF key = 0; // the top-left pixel's colour, left out when drawn
};

// GDI+ loaded from the system folder and started for one session of decoding, then shut down
// and unloaded, as the clock does: it would otherwise stay mapped for the whole run.
class GdiplusDecoder {
  public:
    GdiplusDecoder() {
        module_ = Required(LoadLibraryExW(L"gdiplus.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
        auto startup = Function<decltype(&Gdiplus::GdiplusStartup)>("GdiplusStartup");
        shutdown_ = Function<decltype(&Gdiplus::GdiplusShutdown)>("GdiplusShutdown");
        from_stream_ = Function<decltype(&Gdiplus::DllExports::GdipCreateBitmapFromStream)>(
            "GdipCreateBitmapFromStream");
        to_hbitmap_ = Function<decltype(&Gdiplus::DllExports::GdipCreateHBITMAPFromBitmap)>(
            "GdipCreateHBITMAPFromBitmap");
        dispose_ = Function<decltype(&Gdiplus::DllExports::GdipDisposeImage)>("GdipDisposeImage");
        Gdiplus::GdiplusStartupInput input;
        if (startup(&token_, &input, nullptr) != Gdiplus::Ok)
            ExitProcess(1);
    }
    GdiplusDecoder(const GdiplusDecoder&) = delete;
    GdiplusDecoder& operator=(const GdiplusDecoder&) = delete;
    ~GdiplusDecoder() {
        shutdown_(token_);
        FreeLibrary(module_);
    }

    // The PNG resource of that name.
    DecodedPicture Decode(const std::wstring& name) const {
        HMODULE executable = GetModuleHandleW(nullptr);
        HRSRC resource = Required(FindResourceW(executable, name.c_str(), kPictureType));
        auto bytes = static_cast<const BYTE*>(
            Required(LockResource(Required(LoadResource(executable, resource)))));
        kit::UniqueInterface<IStream> stream(
            Required(SHCreateMemStream(bytes, SizeofResource(executable, resource))));
        Gdiplus::GpBitmap* image = nullptr;
        if (from_stream_(stream.get(), &image) != Gdiplus::Ok)
            ExitProcess(1);
        HBITMAP bitmap = nullptr;
        Gdiplus::Status made = to_hbitmap_(image, &bitmap, kOpaqueBlack);
        dispose_(image);
        if (made != Gdiplus::Ok)
            ExitProcess(1);
        DecodedPicture picture;
        picture.bitmap.reset(bitmap);
        BITMAP size{};
        GetObjectW(bitmap, sizeof(size), &size);
        picture.width = size.bmWidth;
        picture.height = size.bmHeight;
        kit::UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
        kit::SelectionGuard selected(dc.get(), bitmap);
        picture.key = GetPixel(dc.get(), 0, 0);
        return picture;
    }

  private:
    template <typename Pointer> Pointer Function(const char* name) const {
        return reinterpret_cast<Pointer>(
            reinterpret_cast<void*>(Required(GetProcAddress(module_, name))));
    }

    HMODULE module_ = nullptr;
    ULONG_PTR token_ = 0;
    decltype(&Gdiplus::GdiplusShutdown) shutdown_ = nullptr;
    decltype(&Gdiplus::DllExports::GdipCreateBitmapFromStream) from_stream_ = nullptr;
    decltype(&Gdiplus::DllExports::GdipCreateHBITMAPFromBitmap) to_hbitmap_ = nullptr;
    decltype(&Gdiplus::DllExports::GdipDisposeImage) dispose_ = nullptr;
};

// Decodes the pictures not decoded before, all within one GDI+ session that starts with the
// first of them: a session that decodes nothing starts nothing.
class PictureSession {
  public:
    const DecodedPicture& Find(const std::wstring& name) {
        static std::map<std::wstring, DecodedPicture> decoded;
        auto found = decoded.find(name);
        if (found == decoded.end()) {
            if (!gdiplus_)
                gdiplus_.emplace();
            found = decoded.emplace(name, gdiplus_->Decode(name)).first;
        }
        return found->second;
    }

  private:
    std::optional<GdiplusDecoder> gdiplus_;
};

// A new bitmap of the control's size filled with the background, the picture drawn onto it
// leaving out its key colour (the transparent pixels, which GDI+ made black): a picture control
// of common controls 6 would blend the transparent pixels onto its own face colour.
kit::UniqueBitmap OnBackground(const DecodedPicture& picture, int width, int height) {
    kit::WindowDc screen(nullptr);
    kit::UniqueBitmap result(Required(CreateCompatibleBitmap(screen.get(), width, height)));
    kit::UniqueMemoryDc target(CreateCompatibleDC(screen.get()));
    kit::UniqueMemoryDc source(CreateCompatibleDC(screen.get()));
    kit::SelectionGuard target_selected(target.get(), result.get());
    kit::SelectionGuard source_selected(source.get(), picture.bitmap.get());
    kit::UniqueBrush fill(CreateSolidBrush(kRed));
    RECT area{0, 0, width, height};
    FillRect(target.get(), &area, fill.get());
    GdiTransparentBlt(target.get(), 0, 0, width, height, source.get(), 0, 0, picture.width,
                      picture.height, picture.key);
    return result;
}

// One picture control of the face and the picture it shows.
struct FaceControl {
    HWND hwnd = nullptr;
    int width = 0;
    std::wstring picture;
    kit::UniqueBitmap bitmap;

    // The picture's ready pixels drawn onto the background and put on the control, as the
    // clock sets a picture.
    void SetPicture(PictureSession& session, const std::wstring& name) {
        picture = name;
        kit::UniqueBitmap drawn = OnBackground(session.Find(name), width, vintrel::kFaceHeight);
        auto handed_back = reinterpret_cast<HBITMAP>(
            SendMessageW(hwnd, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(drawn.get())));
        // Common controls 6 show a copy of a bitmap with alpha and hand that copy back.
        if (handed_back && handed_back != bitmap.get())
            DeleteObject(handed_back);
        bitmap = std::move(drawn);
    }
};

HWND g_separator = nullptr;
std::vector<FaceControl> g_face; // the face floor's controls, in the order of kFaceLayout
NOTIFYICONDATAW g_icon{};

// The place in kFaceLayout of the face image of that name.
size_t PlaceOf(const wchar_t* image) {
    size_t place = 0;
    while (place < std::size(kFaceLayout) && wcscmp(kFaceLayout[place].name, image) != 0)
        ++place;
    if (place == std::size(kFaceLayout))
        ExitProcess(1);
    return place;
}

// The digits the face shows at that time, in the order of kDigitImages: hour tens to minute units.
std::array<wchar_t, std::size(vintrel::kDigitImages)> DigitsOf(const SYSTEMTIME& time) {
    auto digit = [](int value) { return static_cast<wchar_t>(L'0' + value); };
    return {digit(time.wHour / 10), digit(time.wHour % 10), digit(time.wMinute / 10),
            digit(time.wMinute % 10)};
}

// Puts the digits of the local time on the face's digit images that do not show them yet, as
// the clock's tick does; the session decodes those not decoded before.
void ShowTime(PictureSession& decoding) {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    auto digits = DigitsOf(now);
    for (size_t i = 0; i < digits.size(); ++i) {
        FaceControl& control = g_face[PlaceOf(vintrel::kDigitImages[i])];
        if (control.picture.empty() || control.picture[0] != digits[i])
            control.SetPicture(decoding, vintrel::DigitPicture(digits[i]));
    }
}

LRESULT CALLBACK FloorProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_TIMER: {
        bool shown = (GetWindowLongW(g_separator, GWL_STYLE) & WS_VISIBLE) != 0;
        ShowWindow(g_separator, shown ? SW_HIDE : SW_SHOW);
        if (!g_face.empty()) {
            PictureSession decoding;
            ShowTime(decoding);
        }
        return 0;
    }
    case WM_CLOSE:
        Shell_NotifyIconW(NIM_DELETE, &g_icon);
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

HWND CreateChild(HWND window, HINSTANCE instance, int id, int x, int width, DWORD style) {
    return Required(CreateWindowExW(0, L"STATIC", nullptr, WS_CHILD | WS_VISIBLE | style, x,
                                    vintrel::kFaceTop, width, vintrel::kFaceHeight, window,
                                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), instance,
                                    nullptr));
}

// The clock's face: a picture control for each of its images, the separator given its picture
// and the digits those of the local time, all decoded in one session.
void DefineFace(HWND window, HINSTANCE instance) {
    g_face.reserve(std::size(kFaceLayout));
    for (const vintrel::FaceImage& image : kFaceLayout) {
        FaceControl& control = g_face.emplace_back();
        control.hwnd = CreateChild(window, instance, kFirstChildId + g_face.size() - 1, image.x,
                                   image.width, SS_BITMAP | SS_NOTIFY);
        control.width = image.width;
    }
    PictureSession decoding;
    size_t separator = PlaceOf(vintrel::kSeparatorImage);
    g_separator = g_face[separator].hwnd;
    g_face[separator].SetPicture(decoding, kFaceLayout[separator].picture);
    ShowTime(decoding);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR command_line, int) {
    const bool plain = wcsstr(command_line, kPlainSwitch) != nullptr;
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);

    kit::UniqueBrush background(CreateSolidBrush(kRed));
    // Icons loaded from resources by LoadImageW without LR_SHARED are owned here.
    kit::UniqueIcon icon(
        static_cast<HICON>(LoadImageW(instance, L"MAIN", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                      GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR)));

    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof(window_class);
    window_class.lpfnWndProc = FloorProcedure;
    window_class.hInstance = instance;
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.hbrBackground = background.get();
    window_class.lpszClassName = kClassName;
    Required(RegisterClassExW(&window_class));

    HWND window =
        Required(CreateWindowExW(0, kClassName, kTitle, WS_POPUP, 100, 100, vintrel::kClockWidth,
                                 vintrel::kClockHeight, nullptr, nullptr, instance, nullptr));
    std::vector<HWND> children;
    if (plain) {
        const vintrel::FaceImage& place = kFaceLayout[PlaceOf(vintrel::kSeparatorImage)];
        g_separator = CreateChild(window, instance, kFirstChildId, place.x, place.width, SS_NOTIFY);
        children.push_back(g_separator);
    } else {
        DefineFace(window, instance);
        for (const FaceControl& control : g_face)
            children.push_back(control.hwnd);
        // The clock's rounded corners; the system owns the region once it is set.
        HRGN region = Required(CreateRoundRectRgn(0, 0, vintrel::kClockWidth, vintrel::kClockHeight,
                                                  vintrel::kCornerSize, vintrel::kCornerSize));
        if (!SetWindowRgn(window, region, TRUE))
            DeleteObject(region);
    }

    g_icon.cbSize = sizeof(g_icon);
    g_icon.hWnd = window;
    g_icon.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    g_icon.uCallbackMessage = kTrayMessage;
    g_icon.hIcon = icon.get();
    lstrcpynW(g_icon.szTip, kTitle, ARRAYSIZE(g_icon.szTip));
    Shell_NotifyIconW(NIM_ADD, &g_icon); // without a notification area there is nothing to add

    HWND tooltip = Required(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                            WS_POPUP | TTS_ALWAYSTIP | TTS_BALLOON, CW_USEDEFAULT,
                                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window,
                                            nullptr, instance, nullptr));
    // Every child is a tool, as every picture of the clock's face shows its tip.
    for (HWND child : children) {
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = window;
        tool.uId = reinterpret_cast<UINT_PTR>(child);
        tool.lpszText = const_cast<wchar_t*>(kTitle);
        SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }

    Required(SetTimer(window, kTimerId, kTimerInterval, nullptr));
    ShowWindow(window, SW_SHOW);

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
