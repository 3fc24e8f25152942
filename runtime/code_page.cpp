#include "runtime/code_page.h"

#include <windows.h>

namespace runtime {

namespace {
constexpr UINT kCodePage1251 = 1251;
}

std::wstring FromCodePage1251(std::string_view bytes) {
    if (bytes.empty())
        return {};
    // Every byte of code page 1251 maps to one UTF-16 unit.
    std::wstring text(bytes.size(), L'\0');
    const int length =
        MultiByteToWideChar(kCodePage1251, 0, bytes.data(), static_cast<int>(bytes.size()),
                            text.data(), static_cast<int>(text.size()));
    text.resize(length);
    return text;
}

std::string ToCodePage1251(std::wstring_view text) {
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(kCodePage1251, 0, text.data(),
                                         static_cast<int>(text.size()), nullptr, 0, "?", nullptr);
    std::string bytes(size, '\0');
    // The measuring call above succeeded for these same characters: this one fills the bytes.
    WideCharToMultiByte(kCodePage1251, 0, text.data(), static_cast<int>(text.size()), bytes.data(),
                        size, "?", nullptr);
    return bytes;
}

} // namespace runtime
