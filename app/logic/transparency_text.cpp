/*
 * Builds the transparency label by writing the level's whole part followed by "0%".
 */
#include "app/logic/transparency_text.h"

namespace vintrel {

std::wstring TransparencyText(double level) {
    // Truncates toward zero, so 2.5 gives 2 and the label reads "20%".
    const auto whole = static_cast<long long>(level);
    return std::to_wstring(static_cast<unsigned long long>(whole)) + L"0%";
}

} // namespace vintrel
