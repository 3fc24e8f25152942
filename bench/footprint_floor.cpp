// The floors of the footprint benchmark: what any tray clock pays for on this platform and
// nothing more. A bare 121 x 40 pop-up window whose 1 s timer shows and hides one child, a
// notify-area icon and a balloon tooltip. It carries the clock's resources (manifest, icon,
// face pictures), so both load the same common controls. A close request removes the icon and
// ends it.
//   footprint_floor.exe          the face floor: five picture controls where the clock has its
//                                face, the separator's and the four digits of the local time
//                                decoded from the clock's PNG resources through GDI+ before the
//                                window shows; the timer shows and hides the separator
//   footprint_floor.exe --plain  the plain floor: one child without a picture
#include "kit/handles.h"

#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>
#include <shlwapi.h>

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

#include <objidl.h>

namespace Gdiplus {
using std::max;
using std::min;
} // namespace Gdiplus
#include <gdiplus.h>

namespace {

constexpr wchar_t kTitle[] = L"Footprint floor";
constexpr wchar_t kClassName[] = L"FootprintFloor";
constexpr wchar_t kPlainSwitch[] = L"--plain";
constexpr int kWidth = 121;
constexpr int kHeight = 40;
constexpr UINT_PTR kTimerId = 1;
constexpr UINT kTimerInterval = 1000;
constexpr UINT kTrayMessage = WM_APP + 1;
constexpr int kFirstChildId = 100;
constexpr COLORREF kRed = RGB(220, 0, 0);
constexpr Gdiplus::ARGB kOpaqueBlack = 0xFF000000;

// The places of the clock's face and the plain floor's child.
constexpr int kFaceTop = 6;
constexpr int kFaceHeight = 29;
constexpr int kSeparatorX = 58;
constexpr int kSeparatorWidth = 6;
constexpr int kDigitWidth = 21;
constexpr int kDigitX[] = {8, 33, 68, 93}; // hour tens to minute units

// The clock's picture resources: a digit's name is the digit followed by this.
constexpr wchar_t kDigitPictureSuffix[] = L"ZEBRA";
constexpr wchar_t kSeparatorPicture[] = L"DEF";
constexpr wchar_t kPictureType[] = L"PNG";

HWND g_separator = nullptr;
NOTIFYICONDATAW g_icon{};

LRESULT CALLBACK FloorProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_TIMER: {
        bool shown = (GetWindowLongW(g_separator, GWL_STYLE) & WS_VISIBLE) != 0;
        ShowWindow(g_separator, shown ? SW_HIDE : SW_SHOW);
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

// Creation failures end the floor at once: a benchmark of a half-built floor would mislead.
template <typename T> T Required(T made) {
    if (!made)
        ExitProcess(1);
    return made;
}

// A bitmap of the picture's size filled with the background, the picture drawn onto it leaving
// out its top-left pixel's colour (the transparent pixels, which GDI+ made black): a picture
// control of common controls 6 would blend the transparent pixels onto its own face colour.
kit::UniqueBitmap OnBackground(kit::UniqueBitmap decoded) {
    BITMAP size{};
    GetObjectW(decoded.get(), sizeof(size), &size);
    kit::WindowDc screen(nullptr);
    kit::UniqueBitmap result(
        Required(CreateCompatibleBitmap(screen.get(), size.bmWidth, size.bmHeight)));
    kit::UniqueMemoryDc target(CreateCompatibleDC(screen.get()));
    kit::UniqueMemoryDc source(CreateCompatibleDC(screen.get()));
    {
        kit::SelectionGuard target_selected(target.get(), result.get());
        kit::SelectionGuard source_selected(source.get(), decoded.get());
        kit::UniqueBrush fill(CreateSolidBrush(kRed));
        RECT area{0, 0, size.bmWidth, size.bmHeight};
        FillRect(target.get(), &area, fill.get());
        GdiTransparentBlt(target.get(), 0, 0, size.bmWidth, size.bmHeight, source.get(), 0, 0,
                          size.bmWidth, size.bmHeight, GetPixel(source.get(), 0, 0));
    }
    return result;
}

// GDI+ loaded from the system folder and started for the decoding alone, then shut down and
// unloaded, as the clock does: it would otherwise stay mapped for the whole run.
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

    // The PNG resource of that name drawn on the clock's background colour.
    kit::UniqueBitmap Decode(const std::wstring& name) const {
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
        return OnBackground(kit::UniqueBitmap(bitmap));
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

struct Picture {
    int x;
    int width;
    std::wstring name;
};

// The face's five pictures left to right: two hour digits, the separator, two minute digits.
std::vector<Picture> FacePictures() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    auto digit = [](int value) {
        return std::wstring(1, static_cast<wchar_t>(L'0' + value)) + kDigitPictureSuffix;
    };
    return {{kDigitX[0], kDigitWidth, digit(now.wHour / 10)},
            {kDigitX[1], kDigitWidth, digit(now.wHour % 10)},
            {kSeparatorX, kSeparatorWidth, kSeparatorPicture},
            {kDigitX[2], kDigitWidth, digit(now.wMinute / 10)},
            {kDigitX[3], kDigitWidth, digit(now.wMinute % 10)}};
}

HWND CreateChild(HWND window, HINSTANCE instance, int id, int x, int width, DWORD style) {
    return Required(CreateWindowExW(
        0, L"STATIC", nullptr, WS_CHILD | WS_VISIBLE | style, x, kFaceTop, width, kFaceHeight,
        window, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), instance, nullptr));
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

    HWND window = Required(CreateWindowExW(0, kClassName, kTitle, WS_POPUP, 100, 100, kWidth,
                                           kHeight, nullptr, nullptr, instance, nullptr));
    // The bitmaps stay with their controls for the whole run.
    std::vector<kit::UniqueBitmap> bitmaps;
    std::vector<HWND> children;
    if (plain) {
        g_separator =
            CreateChild(window, instance, kFirstChildId, kSeparatorX, kSeparatorWidth, SS_NOTIFY);
        children.push_back(g_separator);
    } else {
        GdiplusDecoder gdiplus;
        for (const Picture& picture : FacePictures()) {
            HWND child = CreateChild(window, instance, kFirstChildId + children.size(), picture.x,
                                     picture.width, SS_BITMAP | SS_NOTIFY);
            bitmaps.push_back(gdiplus.Decode(picture.name));
            SendMessageW(child, STM_SETIMAGE, IMAGE_BITMAP,
                         reinterpret_cast<LPARAM>(bitmaps.back().get()));
            if (picture.name == kSeparatorPicture)
                g_separator = child;
            children.push_back(child);
        }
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
