#include "IniFile.h"

#include "AtomicFile.h"
#include "TextCompare.h"

#include <charconv>
#include <fstream>
#include <iterator>

namespace kam {
namespace {

// Blanks, TABs and carriage returns: a carriage return around a name or value means nothing,
// and one kept at the end of a value would be taken as part of the line end when read again.
std::string_view TrimBlanks(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool SameName(std::string_view a, std::string_view b) {
    return AsciiLower(a) == AsciiLower(b);
}

} // namespace

bool TIniFile::Load(const std::filesystem::path& path) {
    FSections.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Parse(text);
    return true;
}

void TIniFile::Parse(std::string_view text) {
    FSections.clear();
    FSections.push_back(Section{});
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // CR LF, and CR CR LF from a file whose line ends were converted twice.
        while (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);
        const std::string_view trimmed = TrimBlanks(raw);
        if (trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']') {
            FSections.push_back(Section{std::string(trimmed.substr(1, trimmed.size() - 2)), {}});
            continue;
        }
        Line line{{}, {}, std::string(raw)};
        const std::size_t equals = trimmed.find('=');
        if (equals != std::string_view::npos && trimmed.front() != ';') {
            line.Key = std::string(TrimBlanks(trimmed.substr(0, equals)));
            line.Value = std::string(TrimBlanks(trimmed.substr(equals + 1)));
        }
        FSections.back().Lines.push_back(std::move(line));
    }
}

std::string TIniFile::Text() const {
    std::string text;
    for (const Section& section : FSections) {
        if (!section.Name.empty() || &section != &FSections.front())
            text += "[" + section.Name + "]\n";
        for (const Line& line : section.Lines)
            text += (line.Key.empty() ? line.Raw : line.Key + "=" + line.Value) + "\n";
    }
    return text;
}

bool TIniFile::Save(const std::filesystem::path& path) const {
    const std::string text = Text();
    try {
        SaveBytesAtomically(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()),
                                            text.size()));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

const TIniFile::Section* TIniFile::FindSection(std::string_view name) const {
    for (const Section& section : FSections) {
        if (!section.Name.empty() && SameName(section.Name, name))
            return &section;
    }
    return nullptr;
}

TIniFile::Section& TIniFile::SectionFor(std::string_view name) {
    if (const Section* found = FindSection(name))
        return const_cast<Section&>(*found);
    if (FSections.empty())
        FSections.push_back(Section{});
    FSections.push_back(Section{std::string(name), {}});
    return FSections.back();
}

std::optional<std::string> TIniFile::Value(std::string_view section, std::string_view key) const {
    const Section* found = FindSection(section);
    if (!found)
        return std::nullopt;
    for (const Line& line : found->Lines) {
        if (!line.Key.empty() && SameName(line.Key, key))
            return line.Value;
    }
    return std::nullopt;
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key,
                                 const std::string& fallback) const {
    return Value(section, key).value_or(fallback);
}

long long TIniFile::ReadInteger(std::string_view section, std::string_view key,
                                long long fallback) const {
    const auto text = Value(section, key);
    if (!text)
        return fallback;
    long long value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    return error == std::errc() && end == text->data() + text->size() ? value : fallback;
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
    return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    Section& target = SectionFor(section);
    for (Line& line : target.Lines) {
        if (!line.Key.empty() && SameName(line.Key, key)) {
            line.Value = std::string(value);
            return;
        }
    }
    // New keys go after the section's last key, before trailing blank lines.
    auto position = target.Lines.end();
    while (position != target.Lines.begin() && std::prev(position)->Key.empty() &&
           TrimBlanks(std::prev(position)->Raw).empty())
        --position;
    target.Lines.insert(position, Line{std::string(key), std::string(value), {}});
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, long long value) {
    WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

} // namespace kam
