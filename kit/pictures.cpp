#include "kit/pictures.h"

#include <algorithm>
#include <map>
#include <memory>

#include <objidl.h>

namespace Gdiplus {
using std::max;
using std::min;
} // namespace Gdiplus
#include <gdiplus.h>

namespace kit {

namespace {

using namespace Gdiplus::DllExports;

// Starts GDI+ on first use; it stays up for the rest of the process.
bool GdiplusReady() {
    static bool ready = [] {
        ULONG_PTR token = 0;
        Gdiplus::GdiplusStartupInput input;
        return Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok;
    }();
    return ready;
}

HBITMAP FromGdiplusBitmap(Gdiplus::GpBitmap* image) {
    HBITMAP bitmap = nullptr;
    GdipCreateHBITMAPFromBitmap(image, &bitmap, 0xFF000000); // transparent over opaque black
    GdipDisposeImage(image);
    return bitmap;
}

HBITMAP DecodeResource(const std::wstring& name, const wchar_t* type) {
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC resource = FindResourceW(module, name.c_str(), type);
    if (!resource || !GdiplusReady())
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
    copy.release();
    UniqueInterface<IStream> stream(created);
    Gdiplus::GpBitmap* image = nullptr;
    if (GdipCreateBitmapFromStream(stream.get(), &image) != Gdiplus::Ok)
        return nullptr;
    return FromGdiplusBitmap(image);
}

HBITMAP DecodeFile(const std::wstring& name) {
    Gdiplus::GpBitmap* image = nullptr;
    if (!GdiplusReady() || GdipCreateBitmapFromFile(name.c_str(), &image) != Gdiplus::Ok)
        return nullptr;
    return FromGdiplusBitmap(image);
}

HBITMAP LoadNamedBitmap(const std::wstring& name) {
    if (name.empty())
        return nullptr;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    if (auto bitmap = static_cast<HBITMAP>(
            LoadImageW(instance, name.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)))
        return bitmap;
    if (auto bitmap = static_cast<HBITMAP>(LoadImageW(nullptr, name.c_str(), IMAGE_BITMAP, 0, 0,
                                                      LR_LOADFROMFILE | LR_CREATEDIBSECTION)))
        return bitmap;
    for (const wchar_t* type : {L"PNG", L"JPG", L"GIF", L"TIF", L"WMF"})
        if (HBITMAP bitmap = DecodeResource(name, type))
            return bitmap;
    return DecodeFile(name);
}

std::unique_ptr<DecodedPicture> Decode(const std::wstring& name) {
    HBITMAP bitmap = LoadNamedBitmap(name);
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
    picture->key = GetPixel(dc.get(), 0, 0);
    return picture;
}

struct NameLess {
    bool operator()(const std::wstring& a, const std::wstring& b) const {
        return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                    static_cast<int>(b.size()), TRUE) == CSTR_LESS_THAN;
    }
};

} // namespace

const DecodedPicture* FindPicture(const std::wstring& name) {
    // Names that found nothing are kept too, so a missing picture is looked for only once.
    static std::map<std::wstring, std::unique_ptr<DecodedPicture>, NameLess> cache;
    auto found = cache.find(name);
    if (found == cache.end())
        found = cache.emplace(name, Decode(name)).first;
    return found->second.get();
}

UniqueBitmap DrawPicture(const std::wstring& name, int width, int height, COLORREF background) {
    WindowDc screen(nullptr);
    UniqueBitmap result(CreateCompatibleBitmap(screen.get(), width, height));
    UniqueMemoryDc target(CreateCompatibleDC(screen.get()));
    SelectionGuard target_selected(target.get(), result.get());
    UniqueBrush fill(CreateSolidBrush(background));
    RECT area{0, 0, width, height};
    FillRect(target.get(), &area, fill.get());
    if (const DecodedPicture* picture = FindPicture(name)) {
        UniqueMemoryDc source(CreateCompatibleDC(screen.get()));
        SelectionGuard source_selected(source.get(), picture->bitmap.get());
        TransparentBlt(target.get(), 0, 0, width, height, source.get(), 0, 0, picture->width,
                       picture->height, picture->key);
    }
    return result;
}

} // namespace kit
