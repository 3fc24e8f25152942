/*
 * Writes a test file's whole contents in one call, creating the file or truncating it.
 */
#include "tests/support/files.h"

#include "kit/handles.h"

namespace testing_support {

bool WriteFileBytes(const std::wstring& path, std::string_view bytes) {
    kit::UniqueKernelHandle file = kit::OwnedFile(CreateFileW(
        path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return false;
    DWORD written = 0;
    // A short write counts as failure, not only a failed call.
    return WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                     nullptr) &&
           written == bytes.size();
}

} // namespace testing_support
