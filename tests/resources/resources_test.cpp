// The executable's resources as the platform finds them: the face pictures decoded by GDI+ and
// compared pixel by pixel with the grids they are drawn from, the check marks, the icon at the
// window and notification-area sizes, the version and the manifest's effect.
#include "app/logic/face_pictures.h"
#include "tests/support/bitmap_pixels.h"
#include "tests/support/program_names.h"

#include <windows.h>

#include <objidl.h>

namespace Gdiplus {
using std::max;
using std::min;
} // namespace Gdiplus
#include <gdiplus.h>

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace Gdiplus::DllExports;
using testing_support::kProgramName;
using testing_support::PaintedPixels;
using testing_support::Pixels;
using testing_support::ReadBitmap;

// FindResourceExW matches this language exactly, so every lookup below fails if a resource exists
// only under another language.
constexpr WORD kRussian = MAKELANGID(LANG_RUSSIAN, SUBLANG_DEFAULT);
// Custom resource type under which each face picture is stored by its name.
constexpr wchar_t kPictureType[] = L"PNG";

// Copies a resource out of the running executable; a missing type, name or language gives an empty
// vector, so the callers' size and chunk assertions fail instead of reading through a null
// pointer.
std::vector<BYTE> ResourceBytes(const wchar_t* type, const wchar_t* name, WORD language) {
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC resource = FindResourceExW(module, type, name, language);
    if (!resource)
        return {};
    const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(module, resource)));
    return std::vector<BYTE>(bytes, bytes + SizeofResource(module, resource));
}

// Callback for EnumResourceLanguagesW: the last argument carries the set to fill, and returning
// TRUE keeps the enumeration going.
BOOL CALLBACK CollectLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR found) {
    reinterpret_cast<std::set<WORD>*>(found)->insert(language);
    return TRUE;
}

// Collects every language a resource is stored under, so a stray extra copy in another language
// shows up as a second entry.
std::set<WORD> ResourceLanguages(const wchar_t* type, const wchar_t* name) {
    std::set<WORD> languages;
    EnumResourceLanguagesW(GetModuleHandleW(nullptr), type, name, CollectLanguage,
                           reinterpret_cast<LONG_PTR>(&languages));
    return languages;
}

// PNG stores lengths and sizes most significant byte first; for example, the bytes 00 00 00 0D
// give 13.
std::uint32_t BigEndian32(const BYTE* bytes) {
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
           std::uint32_t{bytes[2]} << 8 | bytes[3];
}

// The type holds the chunk's four ASCII letters, and the data leaves out the length and CRC.
struct PngChunk {
    std::string type;
    std::vector<BYTE> data;
};

// The chunks after the signature, in file order.
std::vector<PngChunk> PngChunks(const std::vector<BYTE>& png) {
    constexpr std::size_t kSignatureSize = 8;
    constexpr std::size_t kFramingSize = 12; // length, type, CRC
    std::vector<PngChunk> chunks;
    // Each chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC, which is skipped
    // unchecked. An IHDR of length 13 takes 25 bytes, so the next chunk starts at 8 + 25 = 33. A
    // length that runs past the end stops the loop, keeping the chunks before it.
    for (std::size_t at = kSignatureSize; at + kFramingSize <= png.size();) {
        const std::uint32_t length = BigEndian32(&png[at]);
        if (at + kFramingSize + length > png.size())
            break;
        chunks.push_back({std::string(png.begin() + at + 4, png.begin() + at + 8),
                          std::vector<BYTE>(png.begin() + at + 8, png.begin() + at + 8 + length)});
        at += kFramingSize + length;
    }
    return chunks;
}

// GDI+ is started once, on the first call, through the function-local static. The result is
// cached, so a failed start is not retried and every later decode returns an empty image.
bool GdiplusReady() {
    static const bool ready = [] {
        ULONG_PTR token = 0;
        Gdiplus::GdiplusStartupInput input;
        return Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok;
    }();
    return ready;
}

// When decoding succeeds, pixels has width times height entries; otherwise both sizes stay zero
// and the vector is empty.
struct DecodedImage {
    UINT width = 0;
    UINT height = 0;
    std::vector<Gdiplus::ARGB> pixels; // row by row from the top
};

// Decodes the bytes as the program's picture loader does: GDI+ over a stream on global memory.
DecodedImage DecodeWithGdiplus(const std::vector<BYTE>& bytes) {
    DecodedImage image;
    // CreateStreamOnHGlobal expects movable global memory, hence GMEM_MOVEABLE.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!memory || !GdiplusReady())
        return image;
    std::memcpy(GlobalLock(memory), bytes.data(), bytes.size());
    GlobalUnlock(memory);
    IStream* stream = nullptr;
    // Passing TRUE makes the stream free the memory on its final Release, so the memory is freed
    // here by hand only when no stream was made.
    if (FAILED(CreateStreamOnHGlobal(memory, TRUE, &stream))) {
        GlobalFree(memory);
        return image;
    }
    Gdiplus::GpBitmap* bitmap = nullptr;
    if (GdipCreateBitmapFromStream(stream, &bitmap) == Gdiplus::Ok) {
        GdipGetImageWidth(bitmap, &image.width);
        GdipGetImageHeight(bitmap, &image.height);
        // Pixels are read one at a time as ARGB, top row first, so pixel (x, y) lands at index y *
        // width + x.
        for (UINT y = 0; y < image.height; ++y)
            for (UINT x = 0; x < image.width; ++x) {
                Gdiplus::ARGB pixel = 0;
                GdipBitmapGetPixel(bitmap, x, y, &pixel);
                image.pixels.push_back(pixel);
            }
        GdipDisposeImage(bitmap);
    }
    // Released only after the bitmap is disposed, as the bitmap may read from the stream while it
    // exists.
    stream->Release();
    return image;
}

// Packs a palette colour as 0xAARRGGBB with full alpha; red 255, green 128, blue 0 gives
// 0xFFFF8000.
Gdiplus::ARGB OpaqueArgb(const vintrel::Colour& colour) {
    return 0xFF000000u | static_cast<Gdiplus::ARGB>(colour.red) << 16 |
           static_cast<Gdiplus::ARGB>(colour.green) << 8 | static_cast<Gdiplus::ARGB>(colour.blue);
}

// The transparent index only requires zero alpha, whatever the colour channels hold, while every
// other index must equal its palette colour exactly.
bool PixelMatches(std::uint8_t index, Gdiplus::ARGB pixel) {
    if (index == vintrel::kTransparentIndex)
        return pixel >> 24 == 0;
    return pixel == OpaqueArgb(vintrel::kFacePalette[index]);
}

// The set must hold Russian and nothing else, so a neutral-language copy of a picture also fails.
TEST(FacePictureResources, AreRussianPngResourcesOfTheirNames) {
    for (const vintrel::FacePicture& picture : vintrel::FacePictures()) {
        const std::wstring name(picture.name);
        EXPECT_EQ(ResourceLanguages(kPictureType, name.c_str()), std::set<WORD>{kRussian})
            << "languages of " << testing::PrintToString(name);
    }
}

TEST(FacePictureResources, AreFourBitIndexedWithTheFacePalette) {
    // The five IHDR bytes after width and height: bit depth 4, colour type 3 (indexed), then
    // compression, filter and interlace method 0.
    constexpr BYTE kIndexedFourBitNotInterlaced[] = {4, 3, 0, 0, 0};
    // The expected PLTE is the palette as RGB triples in index order, and tRNS gives every index
    // alpha 255 except 0 at the transparent one.
    std::vector<BYTE> palette;
    for (const vintrel::Colour& colour : vintrel::kFacePalette)
        palette.insert(palette.end(),
                       {static_cast<BYTE>(colour.red), static_cast<BYTE>(colour.green),
                        static_cast<BYTE>(colour.blue)});
    std::vector<BYTE> alphas(vintrel::kFacePalette.size(), 255);
    alphas[vintrel::kTransparentIndex] = 0;

    for (const vintrel::FacePicture& picture : vintrel::FacePictures()) {
        const std::wstring name(picture.name);
        SCOPED_TRACE(testing::PrintToString(name));
        const std::vector<PngChunk> chunks =
            PngChunks(ResourceBytes(kPictureType, name.c_str(), kRussian));
        // IHDR, PLTE and tRNS must come first in that order, image data follows, and IEND must be
        // last; five chunks is the least that allows this.
        ASSERT_GE(chunks.size(), 5u);
        ASSERT_EQ(chunks[0].type, "IHDR");
        ASSERT_EQ(chunks[0].data.size(), 13u);
        EXPECT_EQ(BigEndian32(&chunks[0].data[0]), static_cast<std::uint32_t>(picture.width));
        // Widths differ from picture to picture, but all pictures share one height.
        EXPECT_EQ(BigEndian32(&chunks[0].data[4]), std::uint32_t{vintrel::kFacePictureHeight});
        EXPECT_EQ(std::vector<BYTE>(chunks[0].data.begin() + 8, chunks[0].data.end()),
                  std::vector<BYTE>(std::begin(kIndexedFourBitNotInterlaced),
                                    std::end(kIndexedFourBitNotInterlaced)));
        EXPECT_EQ(chunks[1].type, "PLTE");
        EXPECT_EQ(chunks[1].data, palette);
        EXPECT_EQ(chunks[2].type, "tRNS");
        EXPECT_EQ(chunks[2].data, alphas);
        EXPECT_EQ(chunks.back().type, "IEND");
    }
}

// Draws each grid from its description and compares it pixel by pixel with what GDI+ decodes from
// the stored PNG.
TEST(FacePictureResources, DecodeToTheirGrids) {
    for (const vintrel::FacePicture& picture : vintrel::FacePictures()) {
        const std::wstring name(picture.name);
        SCOPED_TRACE(testing::PrintToString(name));
        const vintrel::PictureGrid grid = vintrel::DrawFacePicture(picture);
        const DecodedImage image =
            DecodeWithGdiplus(ResourceBytes(kPictureType, name.c_str(), kRussian));
        ASSERT_EQ(image.width, static_cast<UINT>(grid.width));
        ASSERT_EQ(image.height, static_cast<UINT>(grid.height));
        int mismatches = 0;
        for (int y = 0; y < grid.height; ++y)
            for (int x = 0; x < grid.width; ++x) {
                const Gdiplus::ARGB pixel = image.pixels[y * grid.width + x];
                // The post-increment makes the message appear only for the first mismatch, while
                // the count still records all of them.
                if (!PixelMatches(grid.at(x, y), pixel) && mismatches++ == 0)
                    ADD_FAILURE() << "first mismatch at (" << x << ", " << y << "): palette index "
                                  << int{grid.at(x, y)} << ", decoded ARGB " << std::hex << pixel;
            }
        EXPECT_EQ(mismatches, 0);
    }
}

// The tick of "CHECK": black pixels by row, column first to last.
struct BlackRun {
    int row;
    int first;
    int last;
};
// Rows count from the top, and the columns of a run are inclusive: {6, 9, 11} blackens columns 9
// to 11 of row 6, which also holds the run at column 5.
constexpr BlackRun kTick[] = {{3, 12, 12}, {4, 11, 12}, {5, 10, 12}, {6, 5, 5}, {6, 9, 11},
                              {7, 5, 6},   {7, 8, 10},  {8, 5, 9},   {9, 6, 8}, {10, 7, 7}};
constexpr int kMarkSize = 16;

// Linear search of the runs; any pixel outside them is expected to be white.
bool InTick(int x, int y) {
    for (const BlackRun& run : kTick)
        if (run.row == y && run.first <= x && x <= run.last)
            return true;
    return false;
}

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Reads the raw DIB rather than loading it, so the stored format itself is checked: 16 by 16, one
// bit per pixel, index 0 black and index 1 white.
TEST(CheckMarkResources, AreOneBitBlackAndWhite) {
    for (const wchar_t* name : {L"CHECK", L"UNCHECK"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(name)));
        const std::vector<BYTE> dib = ResourceBytes(RT_BITMAP, name, kRussian);
        // Guards the two copies below against a missing or truncated resource.
        ASSERT_GE(dib.size(), sizeof(BITMAPINFOHEADER) + 2 * sizeof(RGBQUAD));
        BITMAPINFOHEADER header;
        std::memcpy(&header, dib.data(), sizeof(header));
        EXPECT_EQ(header.biWidth, kMarkSize);
        EXPECT_EQ(header.biHeight, kMarkSize);
        EXPECT_EQ(header.biBitCount, 1);
        RGBQUAD colours[2];
        // The colour table starts biSize bytes in, right after the header.
        std::memcpy(colours, dib.data() + header.biSize, sizeof(colours));
        EXPECT_EQ(RGB(colours[0].rgbRed, colours[0].rgbGreen, colours[0].rgbBlue), RGB(0, 0, 0));
        EXPECT_EQ(RGB(colours[1].rgbRed, colours[1].rgbGreen, colours[1].rgbBlue),
                  RGB(255, 255, 255));
    }
}

// Loads each mark as the program would and checks every pixel: CHECK is the tick on white, and
// UNCHECK is all white.
TEST(CheckMarkResources, LoadAsTheTickOnWhite) {
    struct Case {
        const wchar_t* name;
        bool ticked;
    };
    for (const Case& mark : {Case{L"CHECK", true}, Case{L"UNCHECK", false}}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(mark.name)));
        auto bitmap = static_cast<HBITMAP>(
            LoadImageW(GetModuleHandleW(nullptr), mark.name, IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
        ASSERT_NE(bitmap, nullptr) << "LoadImageW error " << GetLastError();
        BITMAP info{};
        GetObjectW(bitmap, sizeof(info), &info);
        EXPECT_EQ(info.bmWidth, kMarkSize);
        EXPECT_EQ(info.bmHeight, kMarkSize);
        // The pixels are read before the bitmap is deleted.
        const Pixels pixels = ReadBitmap(bitmap);
        DeleteObject(bitmap);
        for (int y = 0; y < kMarkSize; ++y)
            for (int x = 0; x < kMarkSize; ++x) {
                const bool black = mark.ticked && InTick(x, y);
                EXPECT_EQ(pixels.at(x, y), black ? kBlack : kWhite)
                    << "at (" << x << ", " << y << ")";
            }
    }
}

TEST(IconResource, MainHoldsOne48PixelTrueColourImage) {
    // A group icon is a 6-byte directory (count at bytes 4-5, little-endian) followed by 14-byte
    // entries holding width at 0, height at 1 and bit count at 6-7. The exact size therefore
    // proves there is one entry.
    const std::vector<BYTE> group = ResourceBytes(RT_GROUP_ICON, L"MAIN", kRussian);
    constexpr std::size_t kDirectorySize = 6; // reserved, type, count
    constexpr std::size_t kEntrySize = 14;    // GRPICONDIRENTRY
    ASSERT_EQ(group.size(), kDirectorySize + kEntrySize);
    EXPECT_EQ(group[4] | group[5] << 8, 1); // count
    const BYTE* entry = group.data() + kDirectorySize;
    EXPECT_EQ(entry[0], 48);                 // width
    EXPECT_EQ(entry[1], 48);                 // height
    EXPECT_EQ(entry[6] | entry[7] << 8, 24); // bits per pixel
}

// The icon drawn at its size over a background colour; no pixels where it does not load at
// that size.
Pixels DrawnIcon(int size, COLORREF background) {
    auto icon = static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), L"MAIN", IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
    if (!icon)
        return {};
    ICONINFO parts{};
    GetIconInfo(icon, &parts);
    BITMAP colour{};
    GetObjectW(parts.hbmColor, sizeof(colour), &colour);
    // GetIconInfo hands back its own colour and mask bitmaps, which the caller must delete.
    DeleteObject(parts.hbmColor);
    DeleteObject(parts.hbmMask);
    // A colour bitmap that is not size by size gives empty pixels, which the caller's size
    // assertion then reports.
    if (colour.bmWidth != size || colour.bmHeight != size) {
        DestroyIcon(icon);
        return {};
    }
    // Filling with the background first makes transparent icon pixels show it, so corner pixels
    // equal to it prove transparency.
    const Pixels pixels = PaintedPixels(size, size, [&](HDC dc, const RECT& area) {
        HBRUSH fill = CreateSolidBrush(background);
        FillRect(dc, &area, fill);
        DeleteObject(fill);
        DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
    });
    DestroyIcon(icon);
    return pixels;
}

TEST(IconResource, LoadsAtWindowAndNotificationAreaSizes) {
    constexpr COLORREF kBackground = RGB(0, 64, 192);
    // 48 plus the system's large and small icon widths; when a metric is also 48, that size is
    // simply checked twice.
    for (int size : {48, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CXSMICON)}) {
        SCOPED_TRACE("size " + std::to_string(size));
        const Pixels pixels = DrawnIcon(size, kBackground);
        ASSERT_EQ(pixels.colours.size(), static_cast<std::size_t>(size * size));
        // Transparent around the clock, the white face in the middle.
        for (int corner : {0, size - 1, size * (size - 1), size * size - 1})
            EXPECT_EQ(pixels.colours[corner], kBackground) << "corner pixel " << corner;
        int white = 0;
        // The middle square is (size/3)² pixels, and at least a quarter of it must be white. At 48
        // that means rows and columns 16 to 31, 256 pixels, with 64 or more white.
        for (int y = size / 3; y < 2 * size / 3; ++y)
            for (int x = size / 3; x < 2 * size / 3; ++x)
                white += pixels.at(x, y) == kWhite;
        EXPECT_GE(white, size * size / 36) << "white pixels in the middle third";
    }
}

// The block 041904E3 is language 0x0419 with code page 0x04E3 (1251), the pair the Translation
// check below expects. "(none)" makes a missing field readable in the failure output.
std::wstring VersionString(const std::vector<BYTE>& block, const std::wstring& field) {
    void* value = nullptr;
    UINT length = 0;
    const std::wstring path = L"\\StringFileInfo\\041904E3\\" + field;
    if (!VerQueryValueW(block.data(), path.c_str(), &value, &length) || length == 0)
        return L"(none)";
    // The value points into the block, so it is copied into the returned string while the block is
    // still alive.
    return static_cast<const wchar_t*>(value);
}

TEST(VersionResource, DescribesVintrelInRussian) {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    DWORD unused = 0;
    // GetFileVersionInfoSizeW returns 0 when the executable has no version resource, which the
    // next assertion catches.
    std::vector<BYTE> block(GetFileVersionInfoSizeW(path, &unused));
    ASSERT_FALSE(block.empty());
    ASSERT_TRUE(GetFileVersionInfoW(path, 0, static_cast<DWORD>(block.size()), block.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    // MAKELONG puts its second argument in the high word, so this expects version 1.2 with the
    // last two parts zero.
    EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(2, 1));
    EXPECT_EQ(fixed->dwFileVersionLS, 0u);
    EXPECT_EQ(fixed->dwProductVersionMS, MAKELONG(2, 1));
    EXPECT_EQ(fixed->dwProductVersionLS, 0u);

    WORD* translation = nullptr;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation",
                               reinterpret_cast<void**>(&translation), &length));
    // Exactly one language and code-page pair.
    ASSERT_EQ(length, 2 * sizeof(WORD));
    EXPECT_EQ(translation[0], 0x0419);
    EXPECT_EQ(translation[1], 1251);

    EXPECT_EQ(VersionString(block, L"ProductName"), kProgramName);
    EXPECT_EQ(VersionString(block, L"InternalName"), L"Vintrel");
    EXPECT_EQ(VersionString(block, L"OriginalFilename"), L"Vintrel.exe");
    EXPECT_EQ(VersionString(block, L"FileDescription"),
              std::wstring(kProgramName) + L" — настольные часы");
}

TEST(Manifest, BringsCommonControlsSixAndRunsAsInvoker) {
    // Version 6 lives in the side-by-side store; the version number that Wine's copy reports is
    // not that of Windows, the folder name is.
    HMODULE controls = LoadLibraryW(L"comctl32.dll");
    ASSERT_NE(controls, nullptr);
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(controls, path, MAX_PATH);
    std::wstring loaded = path;
    // Lowercased so the folder name matches whatever case the path was reported in.
    CharLowerW(loaded.data());
    EXPECT_NE(loaded.find(L"microsoft.windows.common-controls_6595b64144ccf1df_6."),
              std::wstring::npos)
        << "comctl32 loaded from " << testing::PrintToString(std::wstring(path));

    // A null context with no flags is the process's default one, made from the manifest.
    ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION run_level{};
    ASSERT_TRUE(QueryActCtxW(0, nullptr, nullptr, RunlevelInformationInActivationContext,
                             &run_level, sizeof(run_level), nullptr))
        << "QueryActCtxW error " << GetLastError();
    EXPECT_EQ(run_level.RunLevel, ACTCTX_RUN_LEVEL_AS_INVOKER);
}

} // namespace
