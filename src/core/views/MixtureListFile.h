#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kam {

class TMixtureTable;

// A text that is not a saved list of radionuclides at all; the message says why.
class EMixtureListError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A row of a list that the table could not take, by its line in the file.
struct TMixtureListProblem {
    int Line = 0;
    std::string Radionuclide;
    std::string Reason;
};

// The rows of the radionuclides page as a file: a CSV header line, then per row the element,
// radionuclide, route, material text, particle size text and intake in Bq.
class TMixtureListFile {
public:
    static std::string Text(const TMixtureTable& table);
    // Replaces the table's rows by those of `text` it can take, in their order, each checked
    // against the data folder; the others are returned. Raises EMixtureListError, leaving the
    // table as it was, when the text is not such a list.
    static std::vector<TMixtureListProblem> Load(TMixtureTable& table, std::string_view text);

    // Raises std::runtime_error when the file cannot be written or read.
    static void Save(const std::filesystem::path& path, const TMixtureTable& table);
    static std::vector<TMixtureListProblem> Open(const std::filesystem::path& path,
                                                 TMixtureTable& table);

    // "line 3 (Xe-133): no dose data file in the data folder", one problem a line.
    static std::string ProblemsText(const std::vector<TMixtureListProblem>& problems);
};

} // namespace kam
