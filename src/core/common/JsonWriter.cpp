#include "JsonWriter.h"

#include "common/ShortestDecimal.h"
#include "common/Utf8Text.h"

#include <cmath>
#include <cstdio>

namespace kam {

void JsonWriter::Separate() {
    if (FAfterKey) {
        FAfterKey = false;
        return;
    }
    if (!FHasItems.empty()) {
        if (FHasItems.back())
            FOut << ',';
        FHasItems.back() = true;
    }
}

void JsonWriter::Raw(std::string_view text) {
    Separate();
    FOut << text;
}

JsonWriter& JsonWriter::BeginObject() {
    Raw("{");
    FHasItems.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::EndObject() {
    FHasItems.pop_back();
    FOut << '}';
    return *this;
}

JsonWriter& JsonWriter::BeginArray() {
    Raw("[");
    FHasItems.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::EndArray() {
    FHasItems.pop_back();
    FOut << ']';
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key) {
    String(key);
    FOut << ':';
    FAfterKey = true;
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view text) {
    // JSON is UTF-8: bytes that are not (a name from an old file, say) become U+FFFD.
    if (!IsValidUtf8(text))
        return String(ValidUtf8(text));
    Separate();
    FOut << '"';
    for (char c : text) {
        switch (c) {
        case '"':
            FOut << "\\\"";
            break;
        case '\\':
            FOut << "\\\\";
            break;
        case '\n':
            FOut << "\\n";
            break;
        case '\t':
            FOut << "\\t";
            break;
        case '\r':
            FOut << "\\r";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                FOut << escaped;
            } else {
                FOut << c;
            }
        }
    }
    FOut << '"';
    return *this;
}

JsonWriter& JsonWriter::Number(double value) {
    if (!std::isfinite(value))
        return Null();
    Raw(ShortestText(value));
    return *this;
}

JsonWriter& JsonWriter::Number(float stored) {
    return Number(StoredValue(stored));
}

JsonWriter& JsonWriter::Integer(long long value) {
    Raw(std::to_string(value));
    return *this;
}

JsonWriter& JsonWriter::Null() {
    Raw("null");
    return *this;
}

JsonWriter& JsonWriter::Boolean(bool value) {
    Raw(value ? "true" : "false");
    return *this;
}

JsonWriter& JsonWriter::Numbers(const std::vector<double>& values) {
    BeginArray();
    for (double value : values)
        Number(value);
    return EndArray();
}

} // namespace kam
