#pragma once

#include <ostream>
#include <string_view>
#include <vector>

namespace kam {

// Minimal streaming JSON output: the caller writes the structure, this writes the tokens
// with commas and escapes. Numbers carry 9 significant digits so a 32-bit float survives.
class JsonWriter {
public:
    explicit JsonWriter(std::ostream& out) : FOut(out) {}

    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    JsonWriter& Key(std::string_view key);
    JsonWriter& String(std::string_view text);
    // Null when not finite; 17 digits keep a computed double exactly.
    JsonWriter& Number(double value, int significantDigits = 9);
    JsonWriter& Integer(long long value);
    JsonWriter& Null();
    JsonWriter& Boolean(bool value);
    JsonWriter& Numbers(const std::vector<double>& values, int significantDigits = 9);

private:
    void Separate();
    void Raw(std::string_view text);

    std::ostream& FOut;
    std::vector<bool> FHasItems; // per open container
    bool FAfterKey = false;
};

} // namespace kam
