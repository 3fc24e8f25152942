#pragma once
// Images named as the program names them: a resource of the executable of that name, else a
// file of that name. The caller owns what it gets; nothing is loaded for an empty name.
#include "kit/handles.h"

#include <string>

namespace kit {

// The icon at size x size pixels, or nullptr when neither holds one.
UniqueIcon LoadNamedIcon(const std::wstring& name, int size);
enum class BitmapFormat {
    DisplayCompatible,
    DibSection,
};
// The bitmap at its own size in that format, or nullptr when neither holds one.
UniqueBitmap LoadNamedBitmap(const std::wstring& name,
                             BitmapFormat format = BitmapFormat::DisplayCompatible);

} // namespace kit
