#pragma once
// The clock's face on its window: five image controls in a row, the two hour digits, the
// separator and the two minute digits, with their places and the names of their pictures.
// Without Windows headers, so a program other than the clock (the footprint benchmark's floor)
// lays out the same face.
#include "app/logic/face_pictures.h"

#include <string>

namespace vintrel {

// Every image of the face has the same top, and is as large as its picture.
inline constexpr int kFaceTop = 6;
inline constexpr int kFaceHeight = kFacePictureHeight;

struct FaceImage {
    const wchar_t* name; // the image control's name
    int x;
    int width;
    const wchar_t* picture; // defined with this picture; empty for a digit, which the tick sets
};

// The face's five image controls, left to right as they are defined. Their names are spelt here
// alone; everything else takes them from this table. The images without a picture are the
// digits, left to right the hour tens, hour units, minute tens and minute units.
inline constexpr FaceImage kFaceLayout[] = {
    {L"Image_1", 8, kDigitPictureWidth, L""},
    {L"Image_2", 33, kDigitPictureWidth, L""},
    {L"Image_D", 58, kSeparatorPictureWidth, kSeparatorPicture},
    {L"Image_3", 68, kDigitPictureWidth, L""},
    {L"Image_4", 93, kDigitPictureWidth, L""},
};

inline constexpr const wchar_t* kFaceImages[] = {kFaceLayout[0].name, kFaceLayout[1].name,
                                                 kFaceLayout[2].name, kFaceLayout[3].name,
                                                 kFaceLayout[4].name};
// The digit images, hour tens to minute units, and the separator's image.
inline constexpr const wchar_t* kDigitImages[] = {kFaceImages[0], kFaceImages[1], kFaceImages[3],
                                                  kFaceImages[4]};
inline constexpr const wchar_t* kSeparatorImage = kFaceImages[2];

// The picture of a digit image that shows this digit ('0' to '9'): the digit followed by "ZEBRA".
inline std::wstring DigitPicture(wchar_t digit) {
    return std::wstring(1, digit) + L"ZEBRA";
}

} // namespace vintrel
