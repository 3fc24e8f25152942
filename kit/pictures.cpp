/*
 * Decodes named pictures into GDI bitmaps and draws them stretched onto a background, with one
 * colour left transparent. A name is tried as a bitmap resource or file, then as a PNG, JPG, GIF,
 * TIF or WMF resource, then as an image file read by GDI+. GDI+ is started only on need inside a
 * PictureSession and ends with the outermost session. FindPicture caches each result, an absent
 * picture too, under a case-insensitive name for the rest of the run. DecodePicture instead hands
 * a fresh picture to the caller. The transparent key is each picture's top-left pixel.
 */
#include "kit/pictures.h"

#include "kit/named_image.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>

#include <objidl.h>

namespace Gdiplus {
using std::max;
using std::min;
} // namespace Gdiplus
#include <gdiplus.h>

namespace kit {

namespace {

// GDI+ is loaded and started only while pictures are decoded, then shut down and unloaded again:
// decoded pictures are kept, so it would otherwise stay mapped, with the codecs it pulls in, for
// the whole run. Picture sessions nest; the outermost one ends GDI+.
class GdiplusSession {
  public:
    // Each entry point is looked up by name. started_ turns true only when all six resolved and
    // GdiplusStartup returned Ok, so while ready() is false none of them may be called.
    GdiplusSession() {
        // From the system folder only, never from the program's folder.
        module_ = LoadLibraryExW(L"gdiplus.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (!module_)
            return;
        auto startup = Function<decltype(&Gdiplus::GdiplusStartup)>("GdiplusStartup");
        shutdown_ = Function<decltype(&Gdiplus::GdiplusShutdown)>("GdiplusShutdown");
        from_stream = Function<decltype(&Gdiplus::DllExports::GdipCreateBitmapFromStream)>(
            "GdipCreateBitmapFromStream");
        from_file = Function<decltype(&Gdiplus::DllExports::GdipCreateBitmapFromFile)>(
            "GdipCreateBitmapFromFile");
        to_hbitmap = Function<decltype(&Gdiplus::DllExports::GdipCreateHBITMAPFromBitmap)>(
            "GdipCreateHBITMAPFromBitmap");
        dispose = Function<decltype(&Gdiplus::DllExports::GdipDisposeImage)>("GdipDisposeImage");
        Gdiplus::GdiplusStartupInput input;
        started_ = startup && shutdown_ && from_stream && from_file && to_hbitmap && dispose &&
                   startup(&token_, &input, nullptr) == Gdiplus::Ok;
    }
    GdiplusSession(const GdiplusSession&) = delete;
    GdiplusSession& operator=(const GdiplusSession&) = delete;
    // Shutdown comes before FreeLibrary, because shutdown_ points into the module being freed.
    ~GdiplusSession() {
        if (started_)
            shutdown_(token_);
        if (module_)
            FreeLibrary(module_); // nothing of GDI+ is used past its shutdown
    }

    bool ready() const { return started_; }

    decltype(&Gdiplus::DllExports::GdipCreateBitmapFromStream) from_stream = nullptr;
    decltype(&Gdiplus::DllExports::GdipCreateBitmapFromFile) from_file = nullptr;
    decltype(&Gdiplus::DllExports::GdipCreateHBITMAPFromBitmap) to_hbitmap = nullptr;
    decltype(&Gdiplus::DllExports::GdipDisposeImage) dispose = nullptr;

  private:
    // The cast through void* turns the FARPROC into the typed pointer; the result is nullptr when
    // the export is absent.
    template <typename Pointer> Pointer Function(const char* name) const {
        return reinterpret_cast<Pointer>(reinterpret_cast<void*>(GetProcAddress(module_, name)));
    }

    HMODULE module_ = nullptr;
    decltype(&Gdiplus::GdiplusShutdown) shutdown_ = nullptr;
    ULONG_PTR token_ = 0;
    bool started_ = false;
};

// This is an optional so that GDI+ can be emplaced on first need and destroyed when the session
// depth returns to 0.
std::optional<GdiplusSession> g_gdiplus;
// Count of nested PictureSessions now open.
int g_session_depth = 0;

// GDI+ of the current session, started on first need; nullptr when it cannot start.
GdiplusSession* ActiveGdiplus() {
    if (!g_gdiplus)
        g_gdiplus.emplace();
    // A session that failed to start stays in place, so later decodes in the same outer session do
    // not retry the load; the next outermost session tries again.
    return g_gdiplus->ready() ? &*g_gdiplus : nullptr;
}

HBITMAP FromGdiplusBitmap(GdiplusSession& gdiplus, Gdiplus::GpBitmap* image) {
    HBITMAP bitmap = nullptr;
    gdiplus.to_hbitmap(image, &bitmap, 0xFF000000); // transparent over opaque black
    // The image is disposed of whether the conversion succeeded or not; on failure the result
    // stays nullptr.
    gdiplus.dispose(image);
    return bitmap;
}

HBITMAP DecodeResource(const std::wstring& name, const wchar_t* type) {
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC resource = FindResourceW(module, name.c_str(), type);
    // GDI+ starts only once a resource of this type exists, so a name found as a file does not
    // start it five times over.
    GdiplusSession* gdiplus = resource ? ActiveGdiplus() : nullptr;
    if (!gdiplus)
        return nullptr;
    DWORD size = SizeofResource(module, resource);
    const void* bytes = LockResource(LoadResource(module, resource));
    if (!bytes)
        return nullptr;
    // GDI+ reads from a stream over a movable copy, which the stream owns once it exists.
    UniqueGlobalMemory copy(GlobalAlloc(GMEM_MOVEABLE, size));
    void* copied = copy ? GlobalLock(copy.get()) : nullptr;
    if (!copied)
        return nullptr;
    memcpy(copied, bytes, size);
    GlobalUnlock(copy.get()); // FALSE with no error: the copy is unlocked now
    IStream* created = nullptr;
    if (FAILED(CreateStreamOnHGlobal(copy.get(), TRUE, &created)))
        return nullptr;
    // Released only after the stream exists: before that a failure leaves the copy with copy,
    // which frees it.
    copy.release();
    UniqueInterface<IStream> stream(created);
    Gdiplus::GpBitmap* image = nullptr;
    if (gdiplus->from_stream(stream.get(), &image) != Gdiplus::Ok)
        return nullptr;
    return FromGdiplusBitmap(*gdiplus, image);
}

HBITMAP DecodeFile(const std::wstring& name) {
    GdiplusSession* gdiplus = ActiveGdiplus();
    Gdiplus::GpBitmap* image = nullptr;
    if (!gdiplus || gdiplus->from_file(name.c_str(), &image) != Gdiplus::Ok)
        return nullptr;
    return FromGdiplusBitmap(*gdiplus, image);
}

HBITMAP LoadPictureBitmap(const std::wstring& name) {
    if (name.empty())
        return nullptr;
    // A plain bitmap needs no GDI+.
    if (UniqueBitmap bitmap = LoadNamedBitmap(name, BitmapFormat::DibSection))
        return bitmap.release();
    // The first type that holds a resource of that name and decodes wins.
    for (const wchar_t* type : {L"PNG", L"JPG", L"GIF", L"TIF", L"WMF"})
        if (HBITMAP bitmap = DecodeResource(name, type))
            return bitmap;
    return DecodeFile(name);
}

std::unique_ptr<DecodedPicture> Decode(const std::wstring& name) {
    HBITMAP bitmap = LoadPictureBitmap(name);
    if (!bitmap)
        return nullptr;
    auto picture = std::make_unique<DecodedPicture>();
    picture->bitmap.reset(bitmap);
    BITMAP info{};
    GetObjectW(bitmap, sizeof(info), &info);
    picture->width = info.bmWidth;
    picture->height = info.bmHeight;
    UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
    SelectionGuard selected(dc.get(), bitmap);
    // The top-left pixel becomes the key: every pixel of that colour is left out when drawn, so
    // the background shows through.
    picture->key = GetPixel(dc.get(), 0, 0);
    return picture;
}

// Orders names the way NamesEqual compares them, so "Logo" and "LOGO" are one cache key.
struct NameLess {
    bool operator()(const std::wstring& a, const std::wstring& b) const {
        return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                    static_cast<int>(b.size()), TRUE) == CSTR_LESS_THAN;
    }
};

// The picture is stretched to width x height; a 16 x 16 picture drawn at 32 x 32 doubles each
// pixel. With no picture, only the background is filled.
UniqueBitmap DrawOnBackground(const DecodedPicture* picture, int width, int height,
                              COLORREF background) {
    WindowDc screen(nullptr);
    // The bitmap is made compatible with the screen, not the memory DC, whose default bitmap would
    // make it monochrome.
    UniqueBitmap result(CreateCompatibleBitmap(screen.get(), width, height));
    UniqueMemoryDc target(CreateCompatibleDC(screen.get()));
    SelectionGuard target_selected(target.get(), result.get());
    UniqueBrush fill(CreateSolidBrush(background));
    RECT area{0, 0, width, height};
    FillRect(target.get(), &area, fill.get());
    if (picture) {
        UniqueMemoryDc source(CreateCompatibleDC(screen.get()));
        SelectionGuard source_selected(source.get(), picture->bitmap.get());
        GdiTransparentBlt(target.get(), 0, 0, width, height, source.get(), 0, 0, picture->width,
                          picture->height, picture->key);
    }
    return result;
}

} // namespace

PictureSession::PictureSession() {
    ++g_session_depth;
}

PictureSession::~PictureSession() {
    // Only the outermost session's end destroys GDI+, shutting it down and unloading it if it had
    // loaded; decoded bitmaps stay valid without it.
    if (--g_session_depth == 0)
        g_gdiplus.reset();
}

const DecodedPicture* FindPicture(const std::wstring& name) {
    // Names that found nothing are kept too, so a missing picture is looked for only once.
    static std::map<std::wstring, std::unique_ptr<DecodedPicture>, NameLess> cache;
    // The pointer returned stays valid for the run: entries are never erased and map nodes do not
    // move.
    auto found = cache.find(name);
    if (found == cache.end()) {
        // The session spans only the decode, so GDI+ ends at once unless an outer session is open.
        PictureSession decoding;
        found = cache.emplace(name, Decode(name)).first;
    }
    return found->second.get();
}

// This path is not cached: each call decodes again and the caller owns the result.
std::unique_ptr<DecodedPicture> DecodePicture(const std::wstring& name) {
    PictureSession decoding;
    return Decode(name);
}

// The name goes through the cache; a picture that is not found still yields a bitmap filled with
// the background.
UniqueBitmap DrawPicture(const std::wstring& name, int width, int height, COLORREF background) {
    return DrawOnBackground(FindPicture(name), width, height, background);
}

UniqueBitmap DrawPicture(const DecodedPicture& picture, int width, int height,
                         COLORREF background) {
    return DrawOnBackground(&picture, width, height, background);
}

} // namespace kit
