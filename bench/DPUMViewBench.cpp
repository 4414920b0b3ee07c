// A recomputation of the dose-per-content page for a radionuclide with all eight compartments
// over the 275-point time grid: the table, its grid and the chart's eight series with the
// auto-scale. Target: within one 60 Hz frame. The table alone is measured beside it.
#include "BioassayFixtures.h"
#include "DPUMChart.h"
#include "DPUMView.h"
#include "WidgetBenchMain.h"
#include "dose/IrdWriter.h"
#include "dose/ProgramPreference.h"
#include "dose/VELTRNData.h"

#include <QAction>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fstream>

namespace {

using namespace kam;

// Sr-90 with every compartment written to a temporary folder.
struct Folder {
    Folder() {
        TFixedDoseDataFolder folder(Path());
        TVELTRNDosesData data(folder);
        testing_fixtures::FillAllCompartments(data);
        const auto bytes = WriteIrdBytes(data);
        std::ofstream(Path() / "Sr-90.ird", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    std::filesystem::path Path() const { return Dir.path().toStdString(); }
    QTemporaryDir Dir;
};

void BM_DPUMTableRecalc(benchmark::State& state) {
    const Folder folder;
    const TFixedDoseDataFolder dataFolder(folder.Path());
    TVELTRNData data(dataFolder);
    data.AssignRNuclide("Sr-90");
    TDPUMChoice choice;
    choice.Route = TVELTIntakePath::ipIngestion;
    TDPUMTable table;
    for (auto _ : state) {
        table.Recalc(data, choice);
        benchmark::DoNotOptimize(table.Points(0).data());
    }
    state.counters["rows"] = table.RowCount();
}
BENCHMARK(BM_DPUMTableRecalc)->Unit(benchmark::kMillisecond);

void BM_DPUMViewRecalc(benchmark::State& state) {
    const Folder folder;
    const TFixedDoseDataFolder dataFolder(folder.Path());
    TVELTRNData data(dataFolder);
    TQSProgramPreference preference(folder.Path() / "kamdataviewer");
    QAction copy, help, amadHelp;
    TDPUMView view(preference, {&copy, &help, &amadHelp});
    view.resize(1200, 760);
    data.AssignRNuclide("Sr-90");
    view.SetData(&data); // inhaled aerosol, 5 µm: every compartment
    view.show();
    QApplication::processEvents();
    const bool painted = state.range(0) != 0;
    for (auto _ : state) {
        view.Recalc();
        if (painted)
            view.repaint(); // the grid and the chart drawn as well
    }
    int points = 0;
    for (int k = 0; k < TDPUMTable::SeriesCount; ++k)
        points += static_cast<int>(view.Table().Points(k).size());
    state.counters["points"] = points;
}
BENCHMARK(BM_DPUMViewRecalc)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return kam::RunWidgetBenchmarks(argc, argv);
}
