// The decay data viewer showing 100 radionuclides one after the other, one per iteration
// (diagram, ancestors, fractions, kerma, spectra read) from an index of 1,252 records written with
// the demonstration spectrum files into a folder; the first-use spectrum summary of all
// records, which the viewer computes once; and the Decay page's answer to a new time on the
// whole U-238 series.
#include "BuiltInDecayData.h"
#include "DecayPage.h"
#include "FullSizeDemoIndex.h"
#include "QSRNXDecayChainControl.h"
#include "RNInfoXForm.h"
#include "WidgetBenchMain.h"
#include "inputs/QSFloatEdit.h"
#include "nuclides/RNXPreference.h"

#include <QDir>

#include <algorithm>
#include <fstream>

#include <benchmark/benchmark.h>

namespace {

using namespace kam;

void WriteBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// The folder with the full-size index and the demonstration spectrum files.
const std::filesystem::path& BenchFolder() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path path =
            QDir::temp()
                .filePath(
                    QStringLiteral("kam_viewer_bench_%1").arg(QCoreApplication::applicationPid()))
                .toStdString();
        std::filesystem::create_directories(path);
        WriteBytes(path / IndexFileName,
                   testing_fixtures::IndexBytes(testing_fixtures::FullSizeDemoNodes()));
        const TBuiltInDecayData& demo = BuiltInDecayData();
        WriteBytes(path / SpectraFileName, demo.Spectra);
        WriteBytes(path / BetaFileName, demo.Beta);
        WriteBytes(path / AugerFileName, demo.Auger);
        WriteBytes(path / NeutronsFileName, demo.Neutrons);
        return path;
    }();
    return folder;
}

void BM_FirstSpectrumSummary(benchmark::State& state) {
    TRNXindex index;
    index.LoadRNXIndex(BenchFolder().string(), false);
    for (auto _ : state) {
        index.SpectrumDataList.clear();
        index.ComputeSpectrumData();
        benchmark::DoNotOptimize(index.SpectrumDataList.data());
    }
    state.counters["records"] = static_cast<double>(index.SpectrumDataList.size());
    state.counters["with_lines"] = static_cast<double>(
        std::count_if(index.SpectrumDataList.begin(), index.SpectrumDataList.end(),
                      [](const TQSRNXSpectrumData& data) { return data.Total > 0; }));
}
BENCHMARK(BM_FirstSpectrumSummary)->Unit(benchmark::kMillisecond);

void BM_ViewerShows100Radionuclides(benchmark::State& state) {
    TRNXindex index;
    index.LoadRNXIndex(BenchFolder().string(), false);
    index.ComputeSpectrumData(); // the summary exists already
    TQSRNXPreference preference("/nowhere/kamdataviewer");
    TRNInfoXForm form(index, preference);
    form.show();
    // Every twelfth record, so that demonstration chains and fillers alternate.
    std::vector<QString> names;
    for (int i = 0; names.size() < 100; i = (i + 12) % index.RecordCount())
        names.push_back(QString::fromStdString(index.Record(i).RNXname.str()));
    // One radionuclide per iteration, the 100 in turn.
    std::size_t next = 0;
    for (auto _ : state) {
        form.SetRNName(names[next++ % names.size()]);
        benchmark::DoNotOptimize(form.Diagram()->DrawingImage().constBits());
        QCoreApplication::processEvents(); // the grids lay out and paint
    }
    state.counters["records"] = index.RecordCount();
}
BENCHMARK(BM_ViewerShows100Radionuclides)->Unit(benchmark::kMillisecond)->Iterations(500);

// A time typed: the table at that time and the chart of every member recomputed and painted.
void BM_DecayPageNewTimeUraniumSeries(benchmark::State& state) {
    TRNXindex index;
    index.SetBuiltInData(&BuiltInDecayData());
    index.LoadRNXIndex("", true);
    TDecayPage page(index);
    page.resize(1200, 800);
    page.show();
    page.ShowRNX(*index.FindRNX("U-238"));
    QCoreApplication::processEvents();
    double days = 30;
    for (auto _ : state) {
        days = days == 30 ? 31 : 30;
        page.TimeEdit()->SetValue(days);
        benchmark::DoNotOptimize(page.grab().toImage().constBits());
    }
}
BENCHMARK(BM_DecayPageNewTimeUraniumSeries)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return kam::RunWidgetBenchmarks(argc, argv, {},
                                    [] { std::filesystem::remove_all(BenchFolder()); });
}
