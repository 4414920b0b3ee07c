#pragma once

// What the viewer window's source files share: its designed sizes and its texts.
#include "text/Utf8.h"
#include "views/RNInfoXTexts.h"

#include <QString>

namespace kam::rninfo {

inline constexpr int DesignWidth = 1008;
inline constexpr int DesignHeight = 729;
inline constexpr int DecayPanelWidth = 350;
inline constexpr int HeaderHeight = 16;

inline QString Text(TRNInfoXText text, TQSLanguage language) {
    return FromUtf8(RNInfoXText(text, language));
}

} // namespace kam::rninfo
