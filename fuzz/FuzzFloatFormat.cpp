// The number pattern formatter: 8 bytes of a double, one byte of digits, then the pattern.
#include "FuzzSupport.h"

#include "common/FloatFormat.h"

#include <cstring>

using namespace kam;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 9)
        return 0;
    double value;
    std::memcpy(&value, data, sizeof value);
    const int digits = data[8] % 24;
    const std::string_view pattern = fuzz::AsText(data + 9, size - 9);
    FormatFloat(pattern, value);
    FormatFloat(pattern, value, ',');
    FormatExp(digits, value);
    FormatSignificant(digits, value);
    SignificantPattern(digits, value);
    return 0;
}
