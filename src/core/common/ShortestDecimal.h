#pragma once

#include <string>
#include <vector>

namespace kam {

// The files store single precision. A stored value means the decimal number it was written
// from, so it enters a computation as the double nearest its shortest decimal text: 1.3e-08,
// not 1.30000002e-08, and a unit conversion then prints 0.013.
double StoredValue(float value);

// Every value of a stored series, as StoredValue gives it.
template <typename Floats> std::vector<double> StoredValues(const Floats& values) {
    std::vector<double> result;
    result.reserve(values.size());
    for (float value : values)
        result.push_back(StoredValue(value));
    return result;
}

// The shortest text that reads back to the same double ("0.013", "1e-08", "250").
// Not finite values give "nan", "inf" or "-inf".
std::string ShortestText(double value);

// ShortestText with the exponent as people type it: "1e12", "1.5e-5", "250000".
std::string ShortestTypedText(double value);

// value × multiplier ÷ divisor as decimal arithmetic on the numbers' shortest texts, correctly
// rounded, so that 1.3e-08 Sv/Bq in mSv/kBq is 0.013 and not 0.013000000000000001. Exact when
// the divisor is a power of ten (every dose unit is); otherwise the last step divides doubles.
double DecimalScaled(double value, double multiplier, double divisor = 1.0);

} // namespace kam
