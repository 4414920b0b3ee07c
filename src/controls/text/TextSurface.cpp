#include "TextSurface.h"

namespace kam {

std::string TTextSurface::WithoutPrefixes(std::string_view text) {
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) {
            shown += text[++i];
            continue;
        }
        if (text[i] != '&')
            shown += text[i];
    }
    return shown;
}

} // namespace kam
