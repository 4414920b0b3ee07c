#pragma once

// A converted decay data folder and what a reader sees in it before and after the next
// conversion, whose sources differ: a reader must see one of the two, never a mixture.
#include "DecayConverterFixture.h"

#include "nuclides/ConverterTransaction.h"

#include <fstream>
#include <map>
#include <sstream>

namespace kam::testing_fixtures {

// Every regular file of a folder (not of its sub-folders) with its bytes.
using Snapshot = std::map<std::string, std::vector<char>>;

inline Snapshot TakeSnapshot(const std::filesystem::path& folder) {
    Snapshot files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] =
            std::vector<char>(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

inline std::vector<std::string> Names(const Snapshot& files) {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : files)
        names.push_back(name);
    return names;
}

// Every record of a loaded index with its runs and what the four spectrum files hold there.
inline std::string ReaderView(TRNXindex& index) {
    std::ostringstream view;
    for (int i = 0; i < index.RecordCount(); ++i) {
        const TRNXnode& record = index.Record(i);
        view << record.RNXname.str() << ' ' << record.SLinePos << '+' << record.NLines << ' '
             << record.BetaLinePos << '+' << int(record.BetaLines) << ' ' << record.AugerLinePos
             << '+' << record.AugerLines << ' ' << record.NeutronLinePos << '+'
             << int(record.NeutronLines) << ':';
        TRNXSpectrum lines;
        TRNXBetaSpectrum beta;
        TRNXAugerSpectrum auger;
        TRNXNeutronSpectrum neutrons;
        view << index.ReadSpectrum(record, lines) << index.ReadBetaSpectrum(record, beta)
             << index.ReadAugerSpectrum(record, auger)
             << index.ReadNeutronSpectrum(record, neutrons);
        for (const TRNXSpectrumRec& line : lines)
            view << ' ' << int(line.RType) << '/' << line.E << '/' << line.Yield;
        for (float value : beta)
            view << ' ' << value;
        for (const TRNXAugerSpectrumRec& line : auger)
            view << ' ' << line.E << '/' << line.Yield;
        for (float value : neutrons)
            view << ' ' << value;
        view << '\n';
    }
    return view.str();
}

// What a program that opens the folder now reads there.
inline std::string ReaderView(const std::filesystem::path& folder) {
    TRNXindex index;
    index.WarnFirstTimeOnly = false;
    index.LoadRNXIndex(folder.string(), false);
    return ReaderView(index);
}

// A folder whose decay data files were converted twice, so that each has its backup; FOld is
// what a reader sees there, FNew what it sees after converting the changed sources.
class ConversionSetsTest : public DecayConverterTest {
protected:
    void SetUp() override {
        DecayConverterTest::SetUp();
        ASSERT_TRUE(Convert().Committed);
        ASSERT_TRUE(Convert().Committed);
        FSink.Answer = MessageAnswer::Yes; // a failure lets the other steps show their results
        FOld = ReaderView(FTemp.Path());
    }
    void TearDown() override { ConverterTransaction::ContinueCommit = nullptr; }

    // Sources that give other files than the folder holds.
    void ChangeSources() {
        auto rad = RadSource();
        rad[2] = FormatRadLine(6, 0.0880, 0.624216, "IE");
        WriteLines(Path("velt-07.rad"), rad);
        FSettings.Ticked.erase("Tc-99m");
    }

    // Converts the changed sources in a copy of the folder: the files a complete commit gives.
    Snapshot ConvertReference() {
        const auto reference = FTemp.Path() / "reference";
        std::filesystem::create_directory(reference);
        for (const auto& [name, bytes] : TakeSnapshot(FTemp.Path()))
            std::filesystem::copy_file(FTemp.Path() / name, reference / name);
        TConverterSettings settings = FSettings;
        settings.RNXDir = reference;
        settings.ErrorLog = reference / "Error.txt";
        TRNXindex referenceIndex;
        EXPECT_TRUE(TDecayConverter(referenceIndex).Run(settings).Committed);
        FNew = ReaderView(reference);
        return TakeSnapshot(reference);
    }

    std::string FOld;
    std::string FNew;
};

} // namespace kam::testing_fixtures
