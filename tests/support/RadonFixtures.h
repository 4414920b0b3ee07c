#pragma once

// A "RadonData.txt" with recognisable values.
#include "dose/RadonData.h"

#include <string>
#include <vector>

namespace kam::testing_fixtures {

// Six blocks titled as their displays: organ i of block b has the values b*100 + i + k/10,
// k = 1..6.
inline std::vector<std::string> RadonLines() {
    std::vector<std::string> lines;
    for (int b = 0; b < RadonDataTypeCount; ++b) {
        lines.push_back(std::string(RadonDataTypeText(static_cast<TRadonDataType>(b))));
        for (int i = 0; i < RadonOrganCount; ++i) {
            std::string line;
            for (int k = 1; k <= 6; ++k)
                line += (k > 1 ? " " : "") + std::to_string(b * 100 + i) + "." + std::to_string(k);
            lines.push_back(line);
        }
        lines.push_back(b == 0 ? "1e-10 6.5e-9 3.3e-9 extra" : std::to_string(b) + ".5");
    }
    return lines;
}

} // namespace kam::testing_fixtures
