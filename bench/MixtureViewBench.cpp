// The "<<" case of the add dialog on the radionuclides page, windows included: a dialog over a
// panel offering 800 radionuclides adds them all, then the page appends the 800 rows (each dose
// data file read) and puts them into its grid. Target: under 1 s. The dialog alone is measured
// too, to tell its share. Editing one intake of the 800 rows, with intakes and doses shown,
// recomputes every share and repaints the grid: target one frame, 16 ms.
#include "AddRNuclidesForm.h"
#include "LargeIndexFixture.h"
#include "MixtureBenchFolder.h"
#include "MixtureView.h"
#include "QSRNXPanel.h"
#include "WidgetBenchMain.h"
#include "dose/ProgramPreference.h"
#include "dose/VELTRNList.h"
#include "grid/QSStringGrid.h"
#include "nuclides/RNXnode.h"
#include "views/MixtureTable.h"

#include <QAction>

#include <benchmark/benchmark.h>

namespace {

using namespace kam;

constexpr int FileCount = 800;

TRNXindex& LargeIndex() {
    static TRNXindex index;
    if (index.RecordCount() == 0)
        index.ReadRecords(testing_fixtures::LargeIndexBytes());
    return index;
}

// The first 800 records of the index, each with a dose data file.
const bench::MixtureFolder& BenchFolder() {
    static const bench::MixtureFolder folder("kam_mixture_view_bench", [] {
        std::vector<std::string> names;
        for (int i = 0; i < FileCount; ++i)
            names.push_back(LargeIndex().Record(i).RNXname.str());
        return names;
    }());
    return folder;
}

// A panel offering the radionuclides of the folder, as the page's source of candidates.
void OfferFolder(TQSRNXPanel& panel) {
    panel.CreateHandle();
    panel.Filter().SetRNXList(BenchFolder().Names());
    panel.Filter().SetUseRNXFilter(true);
}

std::vector<std::string> AllChosen(TQSRNXPanel& panel) {
    TAddRNuclidesForm form(nullptr, panel);
    form.AddAll();
    std::vector<std::string> names;
    for (const TRNXnode* node : form.Result())
        names.push_back(node->RNXname.str());
    return names;
}

void BM_AddDialogAddAll(benchmark::State& state) {
    TQSRNXPanel panel(LargeIndex());
    OfferFolder(panel);
    std::size_t chosen = 0;
    for (auto _ : state) {
        chosen = AllChosen(panel).size();
        benchmark::DoNotOptimize(chosen);
    }
    state.counters["chosen"] = static_cast<double>(chosen);
}
BENCHMARK(BM_AddDialogAddAll)->Unit(benchmark::kMillisecond);

// What a mixture view of the benchmark folder needs: its data, preferences, a panel offering
// the folder's radionuclides, and the window's actions.
struct MixtureViewSetting {
    const bench::MixtureFolder& Folder = BenchFolder();
    const TFixedDoseDataFolder DataFolder{Folder.Path()};
    TQSProgramPreference Preference{Folder.Path() / "kamdataviewer"};
    TQSRNXPanel Panel{LargeIndex()};
    QAction Copy, Help;

    MixtureViewSetting() { OfferFolder(Panel); }

    // A view of every radionuclide of the folder.
    void Fill(TMixtureView& view, TVELTRNList& list) {
        view.SetData(&list, Folder.Names());
        view.AppendRadionuclides(AllChosen(Panel));
    }
};

void BM_MixtureViewAddAll(benchmark::State& state) {
    MixtureViewSetting setting;
    const bench::MixtureFolder& folder = setting.Folder;
    int rows = 0;
    for (auto _ : state) {
        TVELTRNList list(setting.DataFolder);
        TMixtureView view(setting.Preference, {&setting.Copy, &setting.Help});
        setting.Fill(view, list);
        rows = view.Grid()->Model().RowCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
    state.counters["KiB_per_file"] = folder.KiBPerFile();
    // Seconds per file.
    state.counters["per_file"] = benchmark::Counter(
        FileCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MixtureViewAddAll)->Unit(benchmark::kMillisecond);

void BM_MixtureViewEditIntake(benchmark::State& state) {
    MixtureViewSetting setting;
    TVELTRNList list(setting.DataFolder);
    TMixtureView view(setting.Preference, {&setting.Copy, &setting.Help});
    view.resize(1200, 800);
    setting.Fill(view, list);
    view.ShowIntakes(true);
    view.show();
    TQSStringGrid& grid = *view.Grid();
    const int row = grid.Model().RowCount() / 2;
    grid.SetCurrentCell(TMixtureTable::colIntake, row);
    double intake = 1000;
    for (auto _ : state) {
        // What the intake field reports for each typed digit.
        grid.OnSetFloat(TMixtureTable::colIntake, row, intake);
        grid.viewport()->repaint();
        intake += 1;
    }
    state.counters["rows"] = grid.Model().RowCount() - 1;
    setting.Preference.WriteMixtureIntakes(false); // the folder is shared with the other benchmarks
}
BENCHMARK(BM_MixtureViewEditIntake)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return kam::RunWidgetBenchmarks(argc, argv);
}
