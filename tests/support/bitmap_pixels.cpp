/*
 * Copies pixels out of bitmaps, windows and the screen into top-down COLORREF grids, and writes a
 * screen area as a BMP file. Every reader ends in FromDc, which asks GDI for 32-bit rows. Screen
 * and window reads first copy the area into a temporary bitmap with BitBlt, and painted pixels
 * come from a memory context over a new bitmap. SaveScreen turns a screen read back into bottom-up
 * 24-bit rows.
 */
#include "tests/support/bitmap_pixels.h"

#include "kit/files.h"

#include <string>

namespace testing_support {

namespace {

Pixels FromDc(HDC dc, HBITMAP bitmap, int width, int height) {
    Pixels pixels{width, height, std::vector<COLORREF>(static_cast<size_t>(width) * height)};
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down rows
    info.bmiHeader.biPlanes = 1;
    // With 32 bits per pixel and BI_RGB, each row is made of whole DWORDs, so the raw buffer needs
    // exactly width times height entries.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> raw(pixels.colours.size());
    GetDIBits(dc, bitmap, 0, height, raw.data(), &info, DIB_RGB_COLORS);
    for (size_t i = 0; i < raw.size(); ++i) // 0x00RRGGBB to COLORREF 0x00BBGGRR
        pixels.colours[i] = RGB((raw[i] >> 16) & 0xFF, (raw[i] >> 8) & 0xFF, raw[i] & 0xFF);
    return pixels;
}

// A rectangle of the window's device context (the screen's for no window).
Pixels ReadDc(HWND window, int left, int top, int width, int height) {
    HDC source = GetDC(window);
    HDC memory = CreateCompatibleDC(source);
    HBITMAP bitmap = CreateCompatibleBitmap(source, width, height);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, source, left, top, SRCCOPY);
    // The bitmap is selected out before FromDc, because GetDIBits requires that it not be selected
    // into a device context.
    SelectObject(memory, previous);
    Pixels pixels = FromDc(source, bitmap, width, height);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, source);
    return pixels;
}

} // namespace

Pixels ReadBitmap(HBITMAP bitmap) {
    BITMAP info{};
    GetObjectW(bitmap, sizeof(info), &info);
    HDC screen = GetDC(nullptr);
    Pixels pixels = FromDc(screen, bitmap, info.bmWidth, info.bmHeight);
    ReleaseDC(nullptr, screen);
    return pixels;
}

Pixels PaintedPixels(int width, int height, const std::function<void(HDC, const RECT&)>& paint) {
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    paint(dc, {0, 0, width, height});
    SelectObject(dc, previous);
    // ReadBitmap runs only after the bitmap is selected out of dc, for the same reason as in
    // ReadDc.
    Pixels pixels = ReadBitmap(bitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return pixels;
}

HBITMAP ControlBitmap(HWND control) {
    return reinterpret_cast<HBITMAP>(SendMessageW(control, STM_GETIMAGE, IMAGE_BITMAP, 0));
}

Pixels ReadScreen(int left, int top, int width, int height) {
    return ReadDc(nullptr, left, top, width, height);
}

Pixels ReadClient(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    // The client rectangle starts at (0, 0), so its right and bottom give the width and height.
    return ReadDc(window, 0, 0, client.right, client.bottom);
}

bool SaveScreen(const wchar_t* path, const RECT& area) {
    Pixels pixels = ReadScreen(area.left, area.top, area.right - area.left, area.bottom - area.top);
    // BMP rows are padded to a multiple of four bytes: a width of 5 gives 15 bytes, which round up
    // to 16.
    const int row_bytes = (pixels.width * 3 + 3) & ~3;
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    info.biSize = sizeof(info);
    info.biWidth = pixels.width;
    info.biHeight = pixels.height; // bottom-up rows
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biSizeImage = row_bytes * pixels.height;
    file.bfType = 0x4D42; // "BM"
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + info.biSizeImage;
    std::vector<BYTE> rows(info.biSizeImage);
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x) {
            // Row y from the top lands at row height - 1 - y of the file, and each pixel is stored
            // as blue, green, red.
            BYTE* pixel = &rows[(pixels.height - 1 - y) * row_bytes + x * 3];
            COLORREF colour = pixels.at(x, y);
            pixel[0] = GetBValue(colour);
            pixel[1] = GetGValue(colour);
            pixel[2] = GetRValue(colour);
        }
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof(file));
    bytes.append(reinterpret_cast<const char*>(&info), sizeof(info));
    bytes.append(reinterpret_cast<const char*>(rows.data()), rows.size());
    return kit::WriteWholeFile(path, bytes);
}

} // namespace testing_support
