#include "CopiedText.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace kam {
namespace {

// Tags that end a line or a paragraph where they are drawn.
constexpr std::array<std::string_view, 5> BreakingTags{"br", "p", "/p", "div", "/div"};

// The lower-case name of a tag that starts at text[at] ('<'); empty when no tag starts there.
std::string TagName(std::string_view text, std::size_t at) {
    std::string name;
    for (std::size_t i = at + 1; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!std::isalpha(c) && !(c == '/' && i == at + 1))
            break;
        name += static_cast<char>(std::tolower(c));
    }
    const bool complete = name != "/" && text.find('>', at) != std::string_view::npos;
    return complete ? name : std::string();
}

bool IsBreakingTag(std::string_view name) {
    return std::find(BreakingTags.begin(), BreakingTags.end(), name) != BreakingTags.end();
}

} // namespace

void AppendCopiedText(std::string& out, std::string_view text) {
    if (text.find_first_of("\t\r\n<") == std::string_view::npos) {
        out += text;
        return;
    }
    const std::size_t start = out.size();
    bool afterBreak = false;
    const auto breakHere = [&] {
        while (out.size() > start && out.back() == ' ')
            out.pop_back();
        afterBreak = true;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\t' || c == '\r' || c == '\n') {
            breakHere();
            continue;
        }
        if (c == '<') {
            if (const std::string name = TagName(text, i); !name.empty()) {
                i = text.find('>', i);
                if (IsBreakingTag(name))
                    breakHere();
                continue;
            }
        }
        if (afterBreak) {
            if (c == ' ')
                continue;
            if (out.size() > start)
                out += ' ';
            afterBreak = false;
        }
        out += c;
    }
}

std::string CopiedText(std::string_view text) {
    std::string out;
    AppendCopiedText(out, text);
    return out;
}

} // namespace kam
