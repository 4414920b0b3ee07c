#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kam {

// A Windows-style INI file: "[Section]" lines and "key=value" lines. Reads CRLF and LF line
// ends and blanks around "="; section and key names compare without regard to letter case.
// Keeps every line it does not own (comments, unknown keys and sections) when it writes.
class TIniFile {
public:
    TIniFile() = default;
    explicit TIniFile(const std::filesystem::path& path) { Load(path); }

    // False when the file cannot be read; the content is then empty.
    bool Load(const std::filesystem::path& path);
    void Parse(std::string_view text);
    std::string Text() const;
    // Writes through a temporary file and a rename; false when that fails, and the previous
    // file is then untouched.
    bool Save(const std::filesystem::path& path) const;

    std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    std::string ReadString(std::string_view section, std::string_view key,
                           const std::string& fallback) const;
    // The value as a decimal integer; the fallback when missing or not a number.
    long long ReadInteger(std::string_view section, std::string_view key, long long fallback) const;
    bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;

    // Replaces the value of a key, or appends the key to its section (appending the section
    // when it is new).
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, long long value);
    void WriteBool(std::string_view section, std::string_view key, bool value);

private:
    struct Line {
        std::string Key; // empty for a line that is no key (comment, blank)
        std::string Value;
        std::string Raw;
    };
    struct Section {
        std::string Name; // empty for the lines before the first section
        std::vector<Line> Lines;
    };

    const Section* FindSection(std::string_view name) const;
    Section& SectionFor(std::string_view name);

    std::vector<Section> FSections;
};

} // namespace kam
