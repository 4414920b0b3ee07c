#pragma once

#include <QString>

#include <string_view>

namespace kam {

// The program's texts are UTF-8 (element names and captions in three languages).
inline QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace kam
