#pragma once

// A small source set of the decay data set's text files, written in their column layout.
#include "nuclides/DecaySourceWriter.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace kam::testing_fixtures {

using namespace decaysource;

inline void WriteLines(const std::filesystem::path& path, const std::vector<std::string>& lines,
                       const char* lineEnd = "\n") {
    std::ofstream out(path, std::ios::binary);
    for (const auto& line : lines)
        out << line << lineEnd;
}

inline NdxEntry Entry(std::string name, double halfLife, std::string unit, std::string modes,
                      std::vector<NdxProduct> products = {}) {
    NdxEntry entry;
    entry.Name = std::move(name);
    entry.HalfLife = halfLife;
    entry.Unit = std::move(unit);
    entry.Modes = std::move(modes);
    for (std::size_t i = 0; i < products.size(); ++i)
        entry.Products[i] = products[i];
    entry.AtomicMass = 100;
    return entry;
}

// Index lines 2..7 (line 1 is the header): Ba-137m, Cs-137, Cf-252, Cm-248, Tc-99m, Tc-99.
inline std::vector<std::string> IndexSource() {
    auto cs =
        Entry("Cs-137", 30.1671, "y", "B-", {{"Ba-137m", 2, 0.94399}, {"Ba-137", 0, 0.056005}});
    cs.EElectron = 0.1876;
    cs.AirKermaRateConstant = 0;
    return {"Name    T1/2 ...",
            FormatNdxLine(Entry("Ba-137m", 2.552, "m", "IT", {{"Ba-137", 0, 1}})),
            FormatNdxLine(cs),
            FormatNdxLine(
                Entry("Cf-252", 2.645, "y", "A SF", {{"Cm-248", 5, 0.96908}, {"", 0, 0.03092}})),
            FormatNdxLine(Entry("Cm-248", 3.48e5, "y", "A SF", {{"", 0, 0.0839}})),
            FormatNdxLine(Entry("Tc-99m", 6.0067, "h", "IT B-",
                                {{"Tc-99", 7, 0.99996}, {"Ru-99", 0, 3.7e-5}})),
            FormatNdxLine(Entry("Tc-99", 2.111e5, "y", "B-", {{"Ru-99", 0, 1}}))};
}

inline std::vector<std::string> RadSource(int baCount = 2, const char* baSecondCode = "IE") {
    return {FormatRadHeader("Ba-137m", baCount),
            FormatRadLine(1, 0.8510, 0.661657, "G"),
            FormatRadLine(6, 0.0779, 0.624216, baSecondCode),
            FormatRadHeader("Cs-137", 1),
            FormatRadLine(5, 0.944, 0.1876, "B-"),
            FormatRadHeader("Xx-1", 1), // not in the index: counted only
            FormatRadLine(1, 1, 1, "G"),
            FormatRadHeader("Tc-99m", 1),
            FormatRadLine(1, 0.89, 0.1405, "G")};
}

inline std::vector<std::string> BetSource() {
    return {FormatBetHeader("Cs-137", 3), FormatBetValue(2.5), FormatBetValue(2.4),
            FormatBetEndPoint(0.5140)};
}

inline std::vector<std::string> AckSource() {
    return {FormatAckHeader("Ba-137m", 2), FormatAckLine(0.07, 26300), FormatAckLine(0.3, 3700)};
}

inline std::vector<std::string> NsfSource() {
    std::vector<std::string> lines = {FormatNsfHeader("Cf-252")};
    for (int i = 0; i < 52; ++i)
        lines.push_back(FormatNsfValue(1e-3 * (i + 1)));
    return lines;
}

// Writes the five sources into `folder`.
inline void WriteDecaySources(const std::filesystem::path& folder, const char* lineEnd = "\n") {
    WriteLines(folder / "velt-07.ndx", IndexSource(), lineEnd);
    WriteLines(folder / "velt-07.rad", RadSource(), lineEnd);
    WriteLines(folder / "velt-07.bet", BetSource(), lineEnd);
    WriteLines(folder / "velt-07.ack", AckSource(), lineEnd);
    WriteLines(folder / "velt-07.nsf", NsfSource(), lineEnd);
}

} // namespace kam::testing_fixtures
