// Draws the executable's pictures from their rules and writes them as the files the resource
// script includes: the face pictures "face_<name>.png", the icon "MAIN.ico" and the check marks
// "CHECK.bmp" and "UNCHECK.bmp".
//   resource_generator OUTPUT_FOLDER
#include "app/logic/face_pictures.h"
#include "tools/check_marks.h"
#include "tools/icon_art.h"
#include "tools/png_encoder.h"
#include "tools/windows_images.h"

#include <fstream>
#include <iostream>
#include <string>

namespace {

using resource_generator::Bytes;

bool WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    file.close();
    // The stream state is tested after close, so a folder that cannot be opened, a short write or
    // a failed flush all end here with a message and false.
    if (!file)
        std::cerr << "resource_generator: cannot write " << path << '\n';
    return static_cast<bool>(file);
}

// Picture names are plain ASCII.
std::string FacePictureFileName(std::wstring_view name) {
    // Each wide character is converted to char one at a time, with no encoding step.
    return "face_" + std::string(name.begin(), name.end()) + ".png";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: resource_generator OUTPUT_FOLDER\n";
        return 2;
    }
    // The slash is appended unconditionally, so a folder given with a trailing slash gets a
    // doubled one.
    const std::string folder = std::string(argv[1]) + "/";

    bool written = true;
    // written &= does not short-circuit, so every file is still attempted after one fails. Any
    // failure turns the exit code to 1, while a wrong argument count gives 2.
    for (const vintrel::FacePicture& picture : vintrel::FacePictures())
        written &= WriteFile(folder + FacePictureFileName(picture.name),
                             resource_generator::EncodeIndexedPng(vintrel::DrawFacePicture(picture),
                                                                  vintrel::kFacePalette,
                                                                  vintrel::kTransparentIndex));
    written &= WriteFile(folder + "MAIN.ico",
                         resource_generator::EncodeIcon(resource_generator::DrawAlarmClockIcon()));
    written &=
        WriteFile(folder + "CHECK.bmp",
                  resource_generator::EncodeMonochromeBitmap(resource_generator::CheckMark()));
    written &=
        WriteFile(folder + "UNCHECK.bmp",
                  resource_generator::EncodeMonochromeBitmap(resource_generator::UncheckMark()));
    return written ? 0 : 1;
}
