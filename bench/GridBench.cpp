// The grid at the size of the largest spectrum table: 35 columns by 3,000 rows; its text export
// against joining the same texts, in both allocator states.
#include "AllocatorState.h"
#include "WidgetBenchMain.h"
#include "grid/QSStringGrid.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

void FillLargeGrid(kam::TQSStringGrid& grid) {
    kam::TQSGridModel& m = grid.Model();
    m.SetColCount(35);
    m.SetRowCount(3001);
    for (int r = 0; r < m.RowCount(); ++r)
        for (int c = 0; c < m.ColCount(); ++c)
            m.SetCells(c, r, std::to_string(r * 0.0137 + c) + "E-03");
    grid.resize(1280, 800);
    grid.LayoutChanged();
}

void BM_GridRepaintVisibleArea(benchmark::State& state) {
    kam::TQSStringGrid grid;
    FillLargeGrid(grid);
    grid.Model().SetTopRow(1500);
    QImage image(grid.viewport()->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        grid.PaintGrid(painter);
    }
}
BENCHMARK(BM_GridRepaintVisibleArea)->Unit(benchmark::kMillisecond);

// The floor joins the same cell texts, taken out beforehand, with tabs and line ends.
std::string JoinCells(const std::vector<std::vector<std::string>>& rows) {
    std::size_t size = 0;
    for (const auto& row : rows)
        for (const auto& cell : row)
            size += cell.size() + 1;
    std::string out;
    out.reserve(size + rows.size());
    for (const auto& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0)
                out += '\t';
            out += row[c];
        }
        out += "\r\n";
    }
    return out;
}

void BM_GridToStrWholeGrid(benchmark::State& state) {
    const auto allocator = static_cast<kam::bench::AllocatorState>(state.range(0));
    kam::TQSStringGrid grid;
    FillLargeGrid(grid);
    const kam::TQSGridModel& m = grid.Model();
    std::vector<std::vector<std::string>> cells(m.RowCount());
    for (int r = 0; r < m.RowCount(); ++r)
        for (int c = 0; c < m.ColCount(); ++c)
            cells[r].push_back(m.Cells(c, r));
    if (grid.GridToStr(false) != JoinCells(cells))
        state.SkipWithError("the export differs from the joined cells");
    kam::bench::MeasureAgainstFloor(
        state, allocator, [&] { benchmark::DoNotOptimize(grid.GridToStr(false)); },
        [&] { benchmark::DoNotOptimize(JoinCells(cells)); });
}
BENCHMARK(BM_GridToStrWholeGrid)
    ->Arg(static_cast<int>(kam::bench::AllocatorState::Warm))
    ->Arg(static_cast<int>(kam::bench::AllocatorState::Cold))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return kam::RunWidgetBenchmarks(argc, argv);
}
