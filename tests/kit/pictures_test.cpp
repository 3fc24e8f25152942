// GDI+ runs only while pictures are decoded; decoded pictures outlive it. The controls' pictures
// are kept for the run, a picture decoded anew is its caller's alone.
#include "kit/files.h"
#include "kit/pictures.h"
#include "tests/support/bitmap_pixels.h"

#include <gtest/gtest.h>

namespace kit {
namespace {

// Background colour handed to each DrawPicture call; ExpectFive looks for it at (0, 0).
constexpr COLORREF kRed = RGB(220, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// GetModuleHandleW only looks up a module already mapped in the process and takes no reference, so
// the check itself never loads or keeps GDI+.
bool GdiplusLoaded() {
    return GetModuleHandleW(L"gdiplus.dll") != nullptr;
}

// The bytes of a PNG picture among the executable's resources, written to a file of its own,
// so the test meets a name that nothing decoded before.
std::wstring PictureFileFromResource(const wchar_t* resource_name, const wchar_t* file_name) {
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC resource = FindResourceW(module, resource_name, L"PNG");
    if (!resource)
        return L"";
    // LockResource gives a pointer into the executable's own mapped image, so the bytes stay
    // readable for the run without being copied first.
    const void* bytes = LockResource(LoadResource(module, resource));
    DWORD size = SizeofResource(module, resource);
    wchar_t folder[MAX_PATH] = {};
    // GetTempPathW returns a folder ending in a backslash, so file_name is appended as it stands.
    GetTempPathW(MAX_PATH, folder);
    std::wstring path = std::wstring(folder) + file_name;
    if (!WriteWholeFile(path, std::string_view(static_cast<const char*>(bytes), size)))
        return L"";
    return path;
}

// Drawn on red, "5ZEBRA" shows red at (0, 0) and white at (1, 0) and at (0, 2).
void ExpectFive(HBITMAP drawn, const char* label) {
    testing_support::Pixels pixels = testing_support::ReadBitmap(drawn);
    // A failed ASSERT returns from this helper only, so the pixel reads below never run on a
    // bitmap of the wrong size; the calling test goes on.
    ASSERT_EQ(pixels.width, 21) << label;
    ASSERT_EQ(pixels.height, 29) << label;
    EXPECT_EQ(pixels.at(0, 0), kRed) << label << ": got 0x" << std::hex << pixels.at(0, 0);
    EXPECT_EQ(pixels.at(1, 0), kWhite) << label << ": got 0x" << std::hex << pixels.at(1, 0);
    EXPECT_EQ(pixels.at(0, 2), kWhite) << label << ": got 0x" << std::hex << pixels.at(0, 2);
}

// Both pictures are decoded inside the session; afterwards the lookup and the drawing must be
// served from what was kept, with GDI+ staying unloaded.
TEST(Pictures, DecodedPicturesAreDrawnAfterGdiplusWasUnloaded) {
    {
        PictureSession session;
        FindPicture(L"5ZEBRA");
        FindPicture(L"DEF");
    }
    EXPECT_FALSE(GdiplusLoaded()) << "GDI+ is shut down and unloaded once they are decoded";
    // The same name asked again yields the kept picture, 6 by 29, with no new decoding.
    const DecodedPicture* separator = FindPicture(L"DEF");
    ASSERT_NE(separator, nullptr);
    EXPECT_EQ(separator->width, 6);
    EXPECT_EQ(separator->height, 29);
    UniqueBitmap drawn = DrawPicture(L"5ZEBRA", 21, 29, kRed);
    ExpectFive(drawn.get(), "5ZEBRA");
    EXPECT_FALSE(GdiplusLoaded());
}

TEST(Pictures, PicturesDecodedInOneSessionShareOneStartOfGdiplus) {
    // Each test writes to a file name of its own, because a picture found by name is kept for the
    // run and a reused name would skip decoding.
    std::wstring first = PictureFileFromResource(L"5ZEBRA", L"vintrel_session_first.png");
    std::wstring second = PictureFileFromResource(L"DEF", L"vintrel_session_second.png");
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    {
        PictureSession outer;
        {
            PictureSession inner;
            UniqueBitmap drawn = DrawPicture(first, 21, 29, kRed);
            ExpectFive(drawn.get(), "the first picture file");
        }
        // Only the inner session has ended here, so GDI+ must still be loaded for the outer one.
        EXPECT_TRUE(GdiplusLoaded()) << "kept for the outer session's next decoding";
        const DecodedPicture* separator = FindPicture(second);
        ASSERT_NE(separator, nullptr);
        EXPECT_EQ(separator->width, 6);
        EXPECT_TRUE(GdiplusLoaded());
    }
    EXPECT_FALSE(GdiplusLoaded()) << "the outermost session's end shuts GDI+ down";
    DeleteFileW(first.c_str());
    DeleteFileW(second.c_str());
}

TEST(Pictures, ALaterPictureStartsGdiplusForItsDecodingAlone) {
    std::wstring file = PictureFileFromResource(L"5ZEBRA", L"vintrel_later_picture.png");
    ASSERT_FALSE(file.empty());
    // Outside any session this decoding must start GDI+ and shut it down by itself.
    UniqueBitmap drawn = DrawPicture(file, 21, 29, kRed); // a PNG file: only GDI+ decodes it
    ExpectFive(drawn.get(), "the picture file");
    EXPECT_FALSE(GdiplusLoaded()) << "unloaded again after that one decoding";
    DeleteFileW(file.c_str());
}

TEST(Pictures, DecodedAnewTheFileIsSeenWhileTheKeptPictureStays) {
    std::wstring file = PictureFileFromResource(L"5ZEBRA", L"vintrel_decoded_anew.png");
    ASSERT_FALSE(file.empty());
    // DecodePicture hands back a picture owned by the caller, unlike the pointer FindPicture
    // returns.
    std::unique_ptr<DecodedPicture> fresh = DecodePicture(file);
    ASSERT_NE(fresh, nullptr);
    UniqueBitmap drawn = DrawPicture(*fresh, fresh->width, fresh->height, kRed);
    ExpectFive(drawn.get(), "decoded anew");
    EXPECT_FALSE(GdiplusLoaded()) << "unloaded again after that decoding";
    const DecodedPicture* kept = FindPicture(file);
    ASSERT_NE(kept, nullptr);
    // ASSERT here keeps the last two checks from running while the file still exists; the second
    // DecodePicture must then fail, while FindPicture still returns the pointer kept before.
    ASSERT_TRUE(DeleteFileW(file.c_str()));
    EXPECT_EQ(DecodePicture(file), nullptr) << "the file is gone";
    EXPECT_EQ(FindPicture(file), kept) << "the controls' picture is kept for the run";
}

} // namespace
} // namespace kit
