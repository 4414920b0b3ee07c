#pragma once

#include <ostream>
#include <string_view>
#include <vector>

namespace kam {

// Minimal streaming JSON output: the caller writes the structure, this writes the tokens
// with commas and escapes. Numbers are the shortest text that reads back to the same double; a
// stored single-precision value is written as the decimal number it was stored from.
class JsonWriter {
public:
    explicit JsonWriter(std::ostream& out) : FOut(out) {}

    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    JsonWriter& Key(std::string_view key);
    JsonWriter& String(std::string_view text);
    // Null when not finite.
    JsonWriter& Number(double value);
    JsonWriter& Number(float stored);
    JsonWriter& Integer(long long value);
    JsonWriter& Null();
    JsonWriter& Boolean(bool value);
    JsonWriter& Numbers(const std::vector<double>& values);

private:
    void Separate();
    void Raw(std::string_view text);

    std::ostream& FOut;
    std::vector<bool> FHasItems; // per open container
    bool FAfterKey = false;
};

} // namespace kam
