#pragma once
// Named pictures: found among the executable's resources or as files, decoded once per run and
// kept for the controls, then drawn onto a background at a control's size.
#include "kit/handles.h"

#include <memory>
#include <string>

namespace kit {

struct DecodedPicture {
    UniqueBitmap bitmap; // transparent pixels of decoded images are opaque black
    int width = 0;
    int height = 0;
    COLORREF key = 0; // colour of the top-left pixel: left out when drawn
};

// The picture of that name, decoded on first use; nullptr when no source yields one.
// Looks for a bitmap resource, a bitmap file, then resources of type PNG, JPG, GIF, TIF and
// WMF and last an image file; the last six (the five resource types and the file) are decoded
// by GDI+.
const DecodedPicture* FindPicture(const std::wstring& name);

// Pictures decoded while a session lives share one start of GDI+, which the outermost session
// ends; outside a session each decoding starts and ends GDI+ for itself. A session that decodes
// nothing starts nothing.
class PictureSession {
  public:
    PictureSession();
    PictureSession(const PictureSession&) = delete;
    PictureSession& operator=(const PictureSession&) = delete;
    ~PictureSession();
};

// The picture of that name looked up and decoded now, from the same sources, and kept by the
// caller alone: a file written, changed or removed since an earlier call is seen. nullptr when
// no source yields one.
std::unique_ptr<DecodedPicture> DecodePicture(const std::wstring& name);

// A new bitmap of width x height filled with the background, with the picture stretched onto
// it leaving out every pixel of the picture's top-left colour. Without a picture it is empty.
UniqueBitmap DrawPicture(const std::wstring& name, int width, int height, COLORREF background);
UniqueBitmap DrawPicture(const DecodedPicture& picture, int width, int height, COLORREF background);

} // namespace kit
