#include "DecayTable.h"

#include "common/DecimalText.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kam::demodata {
namespace {

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, separator);)
        parts.push_back(Trim(part));
    if (!text.empty() && text.back() == separator)
        parts.emplace_back();
    return parts;
}

// The blank-separated words of each comma-separated entry.
std::vector<std::vector<std::string>> Entries(const std::string& field) {
    std::vector<std::vector<std::string>> entries;
    for (const std::string& entry : Split(field, ',')) {
        if (entry.empty())
            continue;
        std::istringstream in(entry);
        std::vector<std::string> words;
        for (std::string word; in >> word;)
            words.push_back(word);
        entries.push_back(words);
    }
    return entries;
}

class RowParser {
public:
    explicit RowParser(int line) : FLine(line) {}

    double Number(const std::string& text) const {
        if (text.empty())
            return 0;
        const auto value = ParseDecimal(text);
        if (!value)
            Fail("'" + text + "' is not a number");
        return *value;
    }

    void Expect(const std::vector<std::string>& words, std::size_t count, const char* what) const {
        if (words.size() != count)
            Fail(std::string("a ") + what + " entry needs " + std::to_string(count) + " words");
    }

    [[noreturn]] void Fail(const std::string& message) const {
        throw std::runtime_error("decay table line " + std::to_string(FLine) + ": " + message);
    }

private:
    int FLine;
};

std::vector<Product> Products(const RowParser& parser, const std::string& field) {
    std::vector<Product> products;
    for (const auto& words : Entries(field)) {
        parser.Expect(words, 2, "product");
        products.push_back({words[0], parser.Number(words[1])});
    }
    return products;
}

} // namespace

std::vector<NuclideRow> ReadDecayTable(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("can not read " + path.string());
    std::vector<NuclideRow> rows;
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        const std::string content = Trim(line.substr(0, line.find('#')));
        if (content.empty())
            continue;
        const RowParser parser(lineNumber);
        const std::vector<std::string> fields = Split(content, '|');
        if (fields.size() != 12)
            parser.Fail("expected 12 fields, found " + std::to_string(fields.size()));
        NuclideRow row;
        row.Name = fields[0];
        row.HalfLife = parser.Number(fields[1]);
        row.Unit = fields[2];
        row.Modes = fields[3];
        row.Daughters = Products(parser, fields[4]);
        row.Stable = Products(parser, fields[5]);
        row.FissionFraction = parser.Number(fields[6]);
        row.NeutronsPerFission = parser.Number(fields[7]);
        row.AtomicMass = parser.Number(fields[8]);
        for (const auto& words : Entries(fields[9])) {
            parser.Expect(words, 3, "beta");
            if (words[0] != "B-" && words[0] != "B+")
                parser.Fail("a beta branch starts with B- or B+");
            row.Betas.push_back(
                {words[0] == "B+", parser.Number(words[1]), parser.Number(words[2])});
        }
        for (const auto& words : Entries(fields[10])) {
            parser.Expect(words, 3, "line");
            row.Lines.push_back({words[0], parser.Number(words[1]), parser.Number(words[2])});
        }
        for (const auto& words : Entries(fields[11])) {
            parser.Expect(words, 2, "Auger");
            row.Auger.push_back({parser.Number(words[0]), parser.Number(words[1])});
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace kam::demodata
