// Converting a full-size synthetic source set (1,252 radionuclides, about 450,000 lines in the
// discrete-radiation source) against only reading the same files line by line; and loading an
// index of 1,252 records against parsing its records. Both in both allocator states.
#include "AllocatorState.h"
#include "common/ByteSpanReader.h"
#include "common/MessageSink.h"
#include "nuclides/DecayConverter.h"
#include "nuclides/DecaySourceWriter.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

using namespace kam;
using namespace kam::decaysource;
using bench::AllocatorState;

constexpr int NuclideCount = 1252;
constexpr int LinesPerNuclide = 358; // 1,252 x 359 lines with headers: about 450,000

class SilentSink : public TMessageSink {
public:
    MessageAnswer Show(const std::string&, const std::string&, MessageKind,
                       MessageButtons) override {
        return MessageAnswer::No;
    }
};

std::string NuclideName(int i) {
    // Distinct names over real element symbols: 12 masses per element.
    const auto element = ElementFromOrdinal(i / 12);
    return std::string(ElementSymbol(element)) + "-" + std::to_string(100 + i % 12);
}

void WriteSources(const std::filesystem::path& folder) {
    std::ofstream ndx(folder / "velt-07.ndx"), rad(folder / "velt-07.rad"),
        bet(folder / "velt-07.bet"), ack(folder / "velt-07.ack"), nsf(folder / "velt-07.nsf");
    ndx << "header\n";
    for (int i = 0; i < NuclideCount; ++i) {
        const std::string name = NuclideName(i);
        NdxEntry entry;
        entry.Name = name;
        entry.HalfLife = 1.5 + i;
        entry.Unit = "d";
        entry.Modes = "B-";
        entry.RadLine = 1 + i * (LinesPerNuclide + 1);
        entry.BetLine = 1 + i * 139;
        entry.AckLine = 1 + i * 11;
        if (i + 1 < NuclideCount)
            entry.Products[0] = {NuclideName(i + 1), i + 3, 1.0};
        entry.AtomicMass = 100 + i % 12;
        ndx << FormatNdxLine(entry) << '\n';
        rad << FormatRadHeader(name, LinesPerNuclide) << '\n';
        for (int k = 0; k < LinesPerNuclide; ++k)
            rad << FormatRadLine(1, 0.001 * (k + 1), 0.01 * (k + 1), "G") << '\n';
        bet << FormatBetHeader(name, 138) << '\n';
        for (int k = 0; k < 137; ++k)
            bet << FormatBetValue(1.0 / (k + 1)) << '\n';
        bet << FormatBetEndPoint(1.2) << '\n';
        ack << FormatAckHeader(name, 10) << '\n';
        for (int k = 0; k < 10; ++k)
            ack << FormatAckLine(0.01, 1000.0 * (k + 1)) << '\n';
        if (i % 40 == 0) {
            nsf << FormatNsfHeader(name) << '\n';
            for (int k = 0; k < 52; ++k)
                nsf << FormatNsfValue(0.01) << '\n';
        }
    }
}

const std::filesystem::path& SourceFolder() {
    static const std::filesystem::path folder = [] {
        const auto path = std::filesystem::temp_directory_path() / "kam_converter_bench";
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        WriteSources(path);
        return path;
    }();
    return folder;
}

std::size_t ReadSourcesLineByLine() {
    std::size_t lines = 0;
    for (const char* name :
         {"velt-07.ndx", "velt-07.rad", "velt-07.bet", "velt-07.ack", "velt-07.nsf"}) {
        std::ifstream in(SourceFolder() / name);
        for (std::string line; std::getline(in, line);)
            ++lines;
    }
    return lines;
}

class SilentSinkScope {
public:
    SilentSinkScope() : FPrevious(SetMessageSink(&FSink)) {}
    ~SilentSinkScope() { SetMessageSink(FPrevious); }

private:
    SilentSink FSink;
    TMessageSink* FPrevious;
};

// The floor: reading the five sources line by line.
void BM_ConvertFullSourceSet(benchmark::State& state) {
    const auto allocator = static_cast<AllocatorState>(state.range(0));
    SilentSinkScope silent;
    TConverterSettings settings;
    settings.RNXDir = SourceFolder();
    settings.Advanced = true;
    settings.TickAll = true;
    settings.Backup = false;
    settings.ErrorLog = SourceFolder() / "Error.txt";
    bench::MeasureAgainstFloor(
        state, allocator,
        [&] {
            TRNXindex index;
            TDecayConverter converter(index);
            const TConverterResult result = converter.Run(settings);
            if (result.Steps[1] != TStepResult::Succeeded)
                state.SkipWithError("conversion failed");
        },
        [] { benchmark::DoNotOptimize(ReadSourcesLineByLine()); });
}
BENCHMARK(BM_ConvertFullSourceSet)
    ->Arg(static_cast<int>(AllocatorState::Warm))
    ->Arg(static_cast<int>(AllocatorState::Cold))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

std::vector<std::uint8_t> ConvertedIndexBytes() {
    SilentSinkScope silent;
    TRNXindex converted;
    TConverterSettings settings;
    settings.RNXDir = SourceFolder();
    settings.Enabled = {true, false, false, false, false};
    settings.Backup = false;
    settings.ErrorLog = SourceFolder() / "Error.txt";
    TDecayConverter(converted).Run(settings);
    return converted.SaveToBytes();
}

// The index the conversion writes, loaded with its filter lists; the floor only parses its
// records.
void BM_LoadIndex1252(benchmark::State& state) {
    const auto allocator = static_cast<AllocatorState>(state.range(0));
    const std::vector<std::uint8_t> bytes = ConvertedIndexBytes();
    int records = 0;
    bench::MeasureAgainstFloor(
        state, allocator,
        [&] {
            TRNXindex index;
            index.ReadRecords(bytes);
            records = index.RecordCount();
        },
        [&] {
            std::vector<std::unique_ptr<TRNXnode>> parsed;
            ByteSpanReader reader(bytes);
            while (!reader.AtEnd()) {
                auto node = std::make_unique<TRNXnode>();
                node->LoadFromStream(reader);
                parsed.push_back(std::move(node));
            }
            benchmark::DoNotOptimize(parsed.data());
        });
    state.counters["records"] = records;
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_LoadIndex1252)
    ->Arg(static_cast<int>(AllocatorState::Warm))
    ->Arg(static_cast<int>(AllocatorState::Cold))
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace
