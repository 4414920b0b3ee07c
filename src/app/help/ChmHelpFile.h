#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct chmFile;

namespace kam {

// A compiled HTML help file read with chmlib: its pages by path, its topic numbers through
// the context map, its default topic and its table of contents.
class TChmHelpFile {
public:
    explicit TChmHelpFile(const std::filesystem::path& path);
    ~TChmHelpFile();
    TChmHelpFile(const TChmHelpFile&) = delete;
    TChmHelpFile& operator=(const TChmHelpFile&) = delete;

    bool IsOpen() const { return FFile != nullptr; }

    // The bytes of an object such as "/HTML/KeyTerms.htm"; nothing when it is not in the file.
    std::optional<std::string> ReadObject(std::string_view path) const;
    bool HasObject(std::string_view path) const;

    // The page of a topic number, such as "/HTML/KeyTerms.htm".
    std::optional<std::string> TopicPath(int topic) const;
    std::string DefaultTopic() const;

    // "::HTML\KeyTerms.htm#b_AMAD" (or "HTML/KeyTerms.htm") as page path and anchor.
    struct Location {
        std::string Path;
        std::string Anchor;
    };
    static Location ParseTopicLocator(std::string_view locator);

    struct ContentsEntry {
        std::string Name;
        std::string Path;
        int Level;
    };
    std::vector<ContentsEntry> Contents() const;

private:
    // A page named by the compiler with the absolute path of its build folder: the shortest
    // trailing part of it that is an object of the file.
    std::optional<std::string> ObjectForStoredPath(std::string_view stored) const;

    chmFile* FFile = nullptr;
};

} // namespace kam
