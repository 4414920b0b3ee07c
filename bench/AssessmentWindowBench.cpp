// One edit in the intake assessment window: a value typed into the measurement grid, the
// assessment computed again, the grid, results and chart brought up to date and, with the
// second argument, the window painted. Target: within one 60 Hz frame (16 ms).
#include "AssessmentWindow.h"
#include "MeasurementGrid.h"
#include "WidgetBenchMain.h"
#include "dose/ProgramPreference.h"
#include "grid/QSStringGrid.h"
#include "nuclides/RNXindex.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace kam;

// Whole-body and urine results of ingested Cs-137, alternately, one a day from day 1.
std::vector<MeasurementRowText> Results(int count) {
    std::vector<MeasurementRowText> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back({i % 2 ? "urine" : "whole-body", std::to_string(i + 1),
                        i % 2 ? "25" : "3000", i == count - 1, ""});
    return rows;
}

void BM_AssessmentWindowEdit(benchmark::State& state) {
    const QTemporaryDir dir;
    TQSProgramPreference preference(std::filesystem::path(dir.path().toStdString()) / "viewer");
    preference.SetRunIRDDir(KAM_DEMO_DOSE_DATA);
    TAssessmentWindow window(preference);
    window.SetAvailable({"Cs-137"});
    window.ShowIntake("Cs-137", TVELTIntakePath::ipIngestion, 0, DefaultAMADIndex);
    window.Measurements()->SetRows(Results(static_cast<int>(state.range(0))));
    window.show();
    QApplication::processEvents();
    TQSStringGrid& grid = *window.Measurements()->Grid();
    const int column = static_cast<int>(TMeasurementColumn::Value);
    const bool painted = state.range(1) != 0;
    int edit = 0;
    for (auto _ : state) {
        const std::string value = std::to_string(2000 + 100 * (++edit % 10));
        grid.Model().SetCells(column, 1, value); // as the cell editor writes a keystroke
        grid.OnSetEditText(column, 1, value);
        if (painted)
            window.repaint();
    }
    if (!window.Result())
        state.SkipWithError("no assessment");
}
BENCHMARK(BM_AssessmentWindowEdit)
    ->Args({3, 0})
    ->Args({3, 1})
    ->Args({20, 0})
    ->Args({20, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return kam::RunWidgetBenchmarks(argc, argv,
                                    [] { RNXIndex().LoadRNXIndex(KAM_DECAY_DATA, false); });
}
