/*
 * Whole-file helpers over the platform's file calls: each opens its handle through OwnedSearch or
 * OwnedFile, so it is closed on every return, and each reports failure only by its return value.
 */
#include "kit/files.h"

#include "kit/handles.h"

#include <windows.h>

namespace kit {

bool FileExists(const std::wstring& path) {
    if (path.find_first_of(L"*?") != std::wstring::npos) // a pattern, not a name
        return false;
    WIN32_FIND_DATAW found;
    // The search handle is a temporary, closed as soon as the condition is tested; only the first
    // entry's attributes, already copied into found, are read.
    if (!OwnedSearch(FindFirstFileW(path.c_str(), &found)))
        return false;
    const DWORD excluded = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    return (found.dwFileAttributes & excluded) == 0;
}

std::string ReadWholeFile(const std::wstring& path) {
    UniqueKernelHandle file =
        OwnedFile(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return {};
    std::string bytes;
    char buffer[4096];
    DWORD read = 0;
    // Reading stops at the first failure or at a zero-byte read (end of file); a failure midway
    // returns the bytes read so far.
    while (ReadFile(file.get(), buffer, sizeof(buffer), &read, nullptr) && read > 0)
        bytes.append(buffer, read);
    return bytes;
}

bool WriteWholeFile(const std::wstring& path, std::string_view bytes, DWORD sharing) {
    UniqueKernelHandle file =
        OwnedFile(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, sharing, nullptr,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return false;
    DWORD written = 0;
    // A short write returns false, but the file stays truncated with whatever was written.
    return WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                     nullptr) &&
           written == bytes.size();
}

} // namespace kit
