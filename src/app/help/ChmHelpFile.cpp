/*
 * Wraps a chmlib handle so that objects of a compiled help file can be read by path. It also finds
 * three things in the file's internal objects: the page for a context topic number (from #IVB and
 * #STRINGS), the default page (from #SYSTEM), and a flat table of contents parsed from the first
 * .hhc object found. Every lookup goes through Normalised, and stored paths that carry a leading
 * folder prefix are trimmed by ObjectForStoredPath until one part resolves. With a null handle,
 * reads give nothing, HasObject gives false and Contents gives an empty list, while DefaultTopic
 * still returns its fixed fallback path.
 */
#include "ChmHelpFile.h"

#include <chm_lib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace kam {
namespace {

// Reads four bytes at offset as a little-endian unsigned value: the loop starts at the highest
// byte and shifts each one up, so bytes 01 02 03 04 give 0x04030201. The caller must keep offset +
// 4 within bytes.
std::uint32_t UInt32At(const std::string& bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
    return value;
}

// Makes any path absolute inside the file with forward slashes, so "HTML\KeyTerms.htm" becomes
// "/HTML/KeyTerms.htm"; an empty path becomes "/".
std::string Normalised(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    if (path.empty() || path.front() != '/')
        path.insert(0, "/");
    return path;
}

// The value of `<param name="<name>" value="...">` inside an object text.
std::string ParamValue(std::string_view object, std::string_view name) {
    // The key includes both quotes and is matched case-sensitively, so name="Local" is not found
    // inside name="LocalX" or name="local".
    const std::string key = "name=\"" + std::string(name) + "\"";
    std::size_t at = 0;
    while ((at = object.find(key, at)) != std::string_view::npos) {
        const std::size_t value = object.find("value=\"", at);
        const std::size_t close = object.find('>', at);
        // The value must come before the '>' that closes the tag holding the key, so a value from
        // a later param tag is never taken; otherwise the search goes on past this key.
        if (value != std::string_view::npos && value < close) {
            // Seven is the length of the text value=" that precedes the value.
            const std::size_t start = value + 7;
            // Without a closing quote, end is npos and substr takes the rest of the object text.
            const std::size_t end = object.find('"', start);
            return std::string(object.substr(start, end - start));
        }
        at += key.size();
    }
    // An empty string when no tag has the name, so callers cannot tell a missing param from an
    // empty one.
    return {};
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Callback for chm_enumerate: it records the first object whose last four characters are ".hhc" in
// any case, then returns success to end the enumeration. A path of exactly four characters is
// skipped.
int FindContentsFile(chmFile* file, chmUnitInfo* info, void* context) {
    const std::string_view path = info->path;
    if (path.size() > 4 && Lower(path.substr(path.size() - 4)) == ".hhc") {
        *static_cast<std::string*>(context) = std::string(path);
        return CHM_ENUMERATOR_SUCCESS;
    }
    (void)file;
    return CHM_ENUMERATOR_CONTINUE;
}

} // namespace

// The error_code overload keeps a missing or unreadable path from throwing. FFile stays null
// unless chm_open gives a handle, and IsOpen reports that.
TChmHelpFile::TChmHelpFile(const std::filesystem::path& path) {
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error))
        FFile = chm_open(path.c_str());
}

TChmHelpFile::~TChmHelpFile() {
    if (FFile)
        chm_close(FFile);
}

std::optional<std::string> TChmHelpFile::ReadObject(std::string_view path) const {
    if (!FFile)
        return std::nullopt;
    chmUnitInfo info;
    const std::string name = Normalised(std::string(path));
    if (chm_resolve_object(FFile, name.c_str(), &info) != CHM_RESOLVE_SUCCESS)
        return std::nullopt;
    // The buffer is sized to the object's stated length and then cut to the count actually read,
    // so a short read leaves no trailing zero bytes; a negative count yields nothing.
    std::string bytes(static_cast<std::size_t>(info.length), '\0');
    const LONGINT64 read = chm_retrieve_object(
        FFile, &info, reinterpret_cast<unsigned char*>(bytes.data()), 0, info.length);
    if (read < 0)
        return std::nullopt;
    bytes.resize(static_cast<std::size_t>(read));
    return bytes;
}

bool TChmHelpFile::HasObject(std::string_view path) const {
    if (!FFile)
        return false;
    chmUnitInfo info;
    const std::string name = Normalised(std::string(path));
    return chm_resolve_object(FFile, name.c_str(), &info) == CHM_RESOLVE_SUCCESS;
}

std::optional<std::string> TChmHelpFile::ObjectForStoredPath(std::string_view stored) const {
    // Tries the whole path first, then drops one leading folder at a time. For example,
    // "/a/b/HTML/x.htm" tries "/a/b/HTML/x.htm", then "/b/HTML/x.htm", "/HTML/x.htm" and "/x.htm",
    // and returns the first that resolves.
    std::string path = Normalised(std::string(stored));
    while (!path.empty()) {
        if (HasObject(path))
            return path;
        // The search starts at 1 to skip the leading slash, and erasing up to the next slash keeps
        // that slash as the new leading one.
        const std::size_t next = path.find('/', 1);
        if (next == std::string::npos)
            break;
        path.erase(0, next);
    }
    return std::nullopt;
}

std::optional<std::string> TChmHelpFile::TopicPath(int topic) const {
    // #IVB: the byte length of the pairs, then (topic number, offset into #STRINGS) pairs.
    const auto ivb = ReadObject("/#IVB");
    const auto strings = ReadObject("/#STRINGS");
    if (!ivb || !strings || ivb->size() < 4)
        return std::nullopt;
    // The first word gives the byte length of the pairs, and end is capped at the object size so a
    // larger length cannot read past the data. For example, a size of 100 with a length of 24
    // gives an end of 28, so pairs are read at 4, 12 and 20.
    const std::size_t end = std::min<std::size_t>(ivb->size(), 4 + UInt32At(*ivb, 0));
    // at + 8 <= end guarantees that both words of a pair are present.
    for (std::size_t at = 4; at + 8 <= end; at += 8) {
        if (static_cast<int>(UInt32At(*ivb, at)) != topic)
            continue;
        const std::uint32_t offset = UInt32At(*ivb, at + 4);
        if (offset >= strings->size())
            return std::nullopt;
        // Reads the NUL-terminated string at the offset; std::string keeps a NUL after its last
        // byte, so the read stops at the end of the data at the latest.
        return ObjectForStoredPath(strings->c_str() + offset);
    }
    return std::nullopt;
}

std::string TChmHelpFile::DefaultTopic() const {
    // #SYSTEM: a version, then entries of (code, length, data); code 2 is the default topic.
    if (const auto system = ReadObject("/#SYSTEM"); system && system->size() >= 4) {
        // The first four bytes are the version and are skipped.
        std::size_t at = 4;
        while (at + 4 <= system->size()) {
            // Code and length are both 16-bit little-endian values.
            const int code = static_cast<unsigned char>((*system)[at]) |
                             (static_cast<unsigned char>((*system)[at + 1]) << 8);
            const std::size_t length = static_cast<unsigned char>((*system)[at + 2]) |
                                       (static_cast<unsigned char>((*system)[at + 3]) << 8);
            // An entry that would run past the end stops the scan.
            if (at + 4 + length > system->size())
                break;
            if (code == 2) {
                // Reads the data up to its first NUL. If that page does not resolve, later entries
                // are still checked before the fallback.
                const std::string topic(system->c_str() + at + 4);
                if (const auto object = ObjectForStoredPath(topic))
                    return *object;
            }
            at += 4 + length;
        }
    }
    // Used when there is no #SYSTEM or no code-2 entry resolves to an object.
    return "/HTML/Contents.htm";
}

TChmHelpFile::Location TChmHelpFile::ParseTopicLocator(std::string_view locator) {
    // Everything up to and including "::" is dropped. "::HTML\KeyTerms.htm#b_AMAD" gives the path
    // "/HTML/KeyTerms.htm" and the anchor "b_AMAD"; without '#', the whole rest is the path and
    // the anchor stays empty.
    if (const std::size_t colons = locator.find("::"); colons != std::string_view::npos)
        locator.remove_prefix(colons + 2);
    Location location;
    const std::size_t hash = locator.find('#');
    location.Path = Normalised(std::string(locator.substr(0, hash)));
    if (hash != std::string_view::npos)
        location.Anchor = std::string(locator.substr(hash + 1));
    return location;
}

std::vector<TChmHelpFile::ContentsEntry> TChmHelpFile::Contents() const {
    std::vector<ContentsEntry> entries;
    if (!FFile)
        return entries;
    std::string contentsPath;
    // The enumeration's return value is not checked: if no .hhc object is found, contentsPath
    // stays empty and the list is empty.
    chm_enumerate(FFile, CHM_ENUMERATE_ALL, FindContentsFile, &contentsPath);
    const auto text = contentsPath.empty() ? std::nullopt : ReadObject(contentsPath);
    if (!text)
        return entries;
    // The lowercase copy is used only to find tags regardless of case. Lowercasing byte by byte
    // keeps the offsets equal to those in text, so names and paths are read from the original text
    // with their case intact.
    const std::string lower = Lower(*text);
    int level = 0;
    std::size_t at = 0;
    while (at < lower.size()) {
        const std::size_t ul = lower.find("<ul", at);
        const std::size_t endUl = lower.find("</ul", at);
        const std::size_t object = lower.find("<object", at);
        // npos is the largest size_t, so the minimum is the nearest tag of any kind, and npos only
        // when none is left.
        const std::size_t next = std::min({ul, endUl, object});
        if (next == std::string::npos)
            break;
        // A search for "<ul" cannot match "</ul" because of the slash, so openings and closings
        // are counted apart.
        if (next == ul) {
            ++level;
            at = ul + 3;
        } else if (next == endUl) {
            --level;
            at = endUl + 4;
        } else {
            const std::size_t close = lower.find("</object>", object);
            const std::string_view item = std::string_view(*text).substr(
                object, (close == std::string::npos ? lower.size() : close) - object);
            // Objects in the outermost list get level 0 and each nested list adds one: an object
            // inside two nested lists has level 1. std::max clamps objects outside any list to 0.
            ContentsEntry entry{ParamValue(item, "Name"), ParamValue(item, "Local"),
                                std::max(0, level - 1)};
            // The stored path is resolved to an object of the file, keeping the normalised stored
            // path when nothing resolves. Entries without a Local param keep an empty path.
            if (!entry.Path.empty())
                entry.Path = ObjectForStoredPath(entry.Path).value_or(Normalised(entry.Path));
            entries.push_back(std::move(entry));
            // Nine is the length of "</object>"; an unclosed object ends the parse.
            at = close == std::string::npos ? lower.size() : close + 9;
        }
    }
    return entries;
}

} // namespace kam
