/*
 * Two names are equal when an ordinal comparison that ignores case finds them so; no locale rules
 * apply.
 */
#include "kit/names.h"

#include <windows.h>

namespace kit {

bool NamesEqual(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

} // namespace kit
