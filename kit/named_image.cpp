/*
 * Loads icons and bitmaps by name through one helper, which tries a resource of the executable
 * first and then a file of that name. The handle is wrapped so that the caller owns it.
 */
#include "kit/named_image.h"

namespace kit {

namespace {

HANDLE LoadNamedImage(const std::wstring& name, UINT type, int size, UINT flags) {
    if (name.empty())
        return nullptr;
    if (HANDLE image = LoadImageW(GetModuleHandleW(nullptr), name.c_str(), type, size, size, flags))
        return image;
    // This is the same request with LR_LOADFROMFILE, so the name is read as a path. A bitmap
    // passes size 0, which keeps its own size.
    return LoadImageW(nullptr, name.c_str(), type, size, size, flags | LR_LOADFROMFILE);
}

} // namespace

UniqueIcon LoadNamedIcon(const std::wstring& name, int size) {
    return UniqueIcon(static_cast<HICON>(LoadNamedImage(name, IMAGE_ICON, size, LR_DEFAULTCOLOR)));
}

UniqueBitmap LoadNamedBitmap(const std::wstring& name, BitmapFormat format) {
    const UINT flags = format == BitmapFormat::DibSection ? LR_CREATEDIBSECTION : LR_DEFAULTCOLOR;
    return UniqueBitmap(static_cast<HBITMAP>(LoadNamedImage(name, IMAGE_BITMAP, 0, flags)));
}

} // namespace kit
