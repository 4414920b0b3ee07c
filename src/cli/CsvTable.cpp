/*
 * Text helpers that turn the views' table output into what the command line prints. They respell
 * units with slashes, split a header at its last ", " to respell its unit, pad table cells or
 * separate them with tabs, and turn CSV or "label: value" text into tab-separated lines. The
 * functions share no state. A TableLine writes its newline when it is destroyed, so each line
 * object must go out of scope before the next line starts.
 */
#include "CsvTable.h"

#include <algorithm>
#include <utility>

namespace kam {
namespace {

// The unit texts of the views, and how a script reads them.
constexpr std::pair<std::string_view, std::string_view> Spellings[] = {
    {" per mJ·h·m-3", "/(mJ·h·m-3)"},
    {" per ", "/"},
};

} // namespace

std::string SlashUnits(std::string unit) {
    // The longer spelling comes first, so " per mJ·h·m-3" becomes "/(mJ·h·m-3)" before " per "
    // could produce "/mJ·h·m-3".
    for (const auto& [view, script] : Spellings)
        for (auto at = unit.find(view); at != std::string::npos; at = unit.find(view, at))
            unit.replace(at, view.size(), script);
    return unit;
}

std::string HeaderWithSlashUnit(const std::string& header) {
    const auto comma = header.rfind(", ");
    return comma == std::string::npos
               ? header
               : WithUnit(header.substr(0, comma), SlashUnits(header.substr(comma + 2)));
}

std::string WithUnit(const std::string& name, std::string_view unit) {
    return name + ", " + std::string(unit);
}

TableLine& TableLine::Cell(std::string_view text, std::size_t width) {
    if (FTabs) {
        FOut << (FFirst ? "" : "\t") << text;
    } else {
        FOut << text;
        // A cell as wide as its width or wider gets no padding, so an overlong cell pushes the
        // cells after it to the right.
        if (text.size() < width)
            FOut << std::string(width - text.size(), ' ');
    }
    FFirst = false;
    return *this;
}

std::string CsvAsTabs(std::string_view csv) {
    std::string result;
    bool quoted = false;
    for (std::size_t i = 0; i < csv.size(); ++i) {
        const char c = csv[i];
        if (quoted) {
            // A doubled quote inside a quoted field is one literal quote: "a""b" gives a"b.
            if (c == '"' && i + 1 < csv.size() && csv[i + 1] == '"')
                result += csv[++i];
            else if (c == '"')
                quoted = false;
            else
                result += c == '\t' || c == '\n' || c == '\r' ? ' ' : c;
        } else if (c == '"') {
            quoted = true;
        } else {
            // Outside quotes every comma becomes a tab; the quotes themselves are dropped.
            result += c == ',' ? '\t' : c;
        }
    }
    return result;
}

std::string LabelledLinesAsTabs(const std::string& text) {
    std::string result;
    std::size_t start = 0;
    while (start < text.size()) {
        // A last line without a newline still ends at the text's end and still gets a newline
        // appended.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string line = text.substr(start, end - start);
        // Only the first ": " is replaced, so a value that itself holds ": " keeps it.
        if (const std::size_t colon = line.find(": "); colon != std::string::npos)
            line.replace(colon, 2, "\t");
        result += line + '\n';
        start = end + 1;
    }
    return result;
}

} // namespace kam
