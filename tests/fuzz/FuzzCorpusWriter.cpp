// Writes the fuzz corpus files that need the project's writers: a small dose data file made
// from a demonstration file, and the reproducers of the findings whose original inputs were
// not kept. Usage: fuzz_corpus_writer CORPUS_FOLDER DEMONSTRATION_FOLDER
#include "DecayFixtures.h"
#include "DoseFixtures.h"
#include "dose/IrdWriter.h"

#include <algorithm>
#include <cstring>
#include <iostream>

namespace kam {
namespace {

using namespace testing_fixtures;
using Bytes = std::vector<std::uint8_t>;

void Write(const std::filesystem::path& folder, const std::string& name, const Bytes& bytes) {
    std::filesystem::create_directories(folder);
    WriteBytes(folder / name, bytes);
}

// The spectrum targets take a 4-byte length, the index, then the spectrum file.
Bytes TwoFiles(const Bytes& index, const Bytes& spectrum) {
    const auto size = static_cast<std::uint32_t>(index.size());
    Bytes bytes = {static_cast<std::uint8_t>(size), static_cast<std::uint8_t>(size >> 8),
                   static_cast<std::uint8_t>(size >> 16), static_cast<std::uint8_t>(size >> 24)};
    bytes.insert(bytes.end(), index.begin(), index.end());
    bytes.insert(bytes.end(), spectrum.begin(), spectrum.end());
    return bytes;
}

// The first material of each section of a demonstration file, its series cut to a few values.
Bytes SmallDoseFile(const std::filesystem::path& demonstration, const char* name) {
    const TFixedDoseDataFolder folder(demonstration);
    TVELTRNDosesData data(folder);
    data.AssignRNuclide(name);
    const auto keepFirst = [](auto& materials) {
        if (materials.size() > 1)
            materials.resize(1);
    };
    keepFirst(data.FInjectData);
    keepFirst(data.FIngestData);
    keepFirst(data.FAerosolData);
    keepFirst(data.FGasData);
    const auto cutSeries = [](TVELTCompoundData& material) {
        for (auto& record : material.FActivity) {
            for (auto& series : record.FActivityData)
                series.resize(std::min<std::size_t>(series.size(), 8));
        }
    };
    for (auto* materials : {&data.FInjectData, &data.FIngestData, &data.FGasData})
        std::for_each(materials->begin(), materials->end(), cutSeries);
    for (auto& aerosol : data.FAerosolData)
        std::for_each(aerosol.FAerosolDataArr.begin(), aerosol.FAerosolDataArr.end(), cutSeries);
    return WriteIrdBytes(data);
}

// A present compartment whose series is empty: read once by copying into no storage.
Bytes EmptySeriesFile() {
    TFixedDoseDataFolder unused(std::filesystem::temp_directory_path());
    TVELTRNDosesData data(unused);
    data.FRNuclide = TRNXRec(TRNXElement::_Cs, "137");
    auto ingested = Compound("Type F", 1.0f, 1.3e-8f);
    ingested.FActivity = {Series(TRNXElement::_Cs, "137", {{TVELTSourceOrgan::soW_Body, 3}})};
    ingested.FActivity[0].FOrganPresentSet.Include(TVELTSourceOrgan::soSkeleton);
    data.FIngestData.push_back(ingested);
    return WriteIrdBytes(data);
}

// U-200 .. U-239, each the parent of the next two: some 10^8 paths lead to the last.
Bytes AncestorLadder() {
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i)
        names.push_back("U-" + std::to_string(200 + i));
    std::vector<TRNXnode> nodes;
    for (int i = 0; i < 40; ++i) {
        std::vector<ProductSpec> daughters;
        for (int d = i + 1; d < std::min(i + 3, 40); ++d)
            daughters.push_back({names[d].c_str(), 0.5f});
        nodes.push_back(MakeNode(names[i].c_str(), 1, TQSTimeUnit::tuDay,
                                 {TRNXAllRadType::rtx_Alpha}, daughters));
    }
    return IndexBytes(nodes);
}

// A record whose runs of every spectrum file end past 2^31.
Bytes RunPastTheRange(std::int32_t first, int count) {
    auto node = MakeNode("H-3", 12.32f, TQSTimeUnit::tuYear, {TRNXAllRadType::rtx_BetaMinus}, {},
                         {{"He-3", 1}});
    node.SLinePos = node.BetaLinePos = node.AugerLinePos = first;
    node.NLines = static_cast<std::uint16_t>(count);
    node.BetaLines = static_cast<std::uint8_t>(std::min(count, 138));
    node.AugerLines = static_cast<std::uint16_t>(count);
    node.NeutronLinePos = 65535;
    node.NeutronLines = 52;
    return IndexBytes({node});
}

Bytes Singles(int count) {
    Bytes bytes(static_cast<std::size_t>(count) * 4);
    for (int i = 0; i < count; ++i) {
        const float value = 1.0f + i;
        std::memcpy(bytes.data() + 4 * i, &value, 4);
    }
    return bytes;
}

} // namespace
} // namespace kam

int main(int argc, char* argv[]) {
    using namespace kam;
    if (argc != 3) {
        std::cerr << "usage: fuzz_corpus_writer CORPUS_FOLDER DEMONSTRATION_FOLDER\n";
        return 2;
    }
    const std::filesystem::path corpus = argv[1];
    const std::filesystem::path demonstration = argv[2];
    for (const char* target : {"fuzz_dose_file", "fuzz_dose_file_restamped"}) {
        Write(corpus / target, "seed-H-3.ird", SmallDoseFile(demonstration / "IRData", "H-3"));
        Write(corpus / target, "repro-empty-series.ird", EmptySeriesFile());
    }
    Write(corpus / "fuzz_index", "repro-ancestor-ladder", AncestorLadder());
    const std::pair<std::int32_t, int> runs[] = {
        {2147483647, 1}, {2147483600, 65535}, {2147418113, 65535}};
    const char* spectrumTargets[] = {"fuzz_spectra", "fuzz_beta", "fuzz_auger", "fuzz_neutrons"};
    for (std::size_t r = 0; r < std::size(runs); ++r) {
        const Bytes index = RunPastTheRange(runs[r].first, runs[r].second);
        const std::string name = "repro-run-past-int32-max-" + std::to_string(r + 1);
        Write(corpus / "fuzz_index", name, index);
        for (const char* target : spectrumTargets)
            Write(corpus / target, name, TwoFiles(index, Singles(64)));
    }
    return 0;
}
