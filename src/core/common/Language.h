#pragma once

#include <cstdint>

namespace kam {

// Interface language of the decay data texts, the unit texts and the program's own controls.
enum class TQSLanguage : std::uint8_t { l_English, l_Russian, l_Ukrainian };

inline constexpr int LanguageCount = 3;

constexpr int LanguageIndex(TQSLanguage language) {
    return static_cast<int>(language);
}

} // namespace kam
