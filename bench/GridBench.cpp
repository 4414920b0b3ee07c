// The grid at the size of the largest spectrum table: 35 columns by 3,000 rows.
#include "grid/QSStringGrid.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdlib>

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

void BM_GridToStrWholeGrid(benchmark::State& state) {
    kam::TQSStringGrid grid;
    FillLargeGrid(grid);
    for (auto _ : state)
        benchmark::DoNotOptimize(grid.GridToStr(false));
}
BENCHMARK(BM_GridToStrWholeGrid)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
