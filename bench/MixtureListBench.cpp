// `kamdata table radionuclides --list FILE` over a saved list of many rows of the
// demonstration dose data files, in each output format. The time per row must not grow with
// the rows (the complexity fit says so); target: 100,000 rows in under 2 s.
#include "CommandLine.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace kam;

constexpr const char* Rows[] = {"Cs,Cs-137,Inhalation,\"Aerosols Type F, fA=1\",5,100\r\n",
                                "Co,Co-60,Ingestion,\"Type F, fA=0.1\",-,5\r\n",
                                "H,H-3,Ingestion,\"Type F, fA=1\",-,0\r\n"};

// A list of `rows` rows, written once per size.
std::filesystem::path ListFile(long rows) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("kam_mixture_list_bench_" + std::to_string(rows) + ".csv");
    if (!std::filesystem::exists(path)) {
        std::ofstream out(path, std::ios::binary);
        out << "Element,Radionuclide,Route of Intake,Material,\"AMTD/AMAD, \xC2\xB5m\","
               "\"Intake, Bq\"\r\n";
        for (long i = 0; i < rows; ++i)
            out << Rows[i % 3];
    }
    return path;
}

void BM_TableRadionuclidesList(benchmark::State& state, const char* format) {
    const std::string file = ListFile(state.range(0)).string();
    for (auto _ : state) {
        std::ostringstream out;
        std::ostringstream err;
        CommandLine commandLine(out, err, KAM_DEMO_DOSE_DATA, KAM_DEMO_DOSE_DATA);
        const int code = commandLine.Run({"table", "radionuclides", "--list", file, "--data",
                                          KAM_DEMO_DOSE_DATA, "--intakes", "--format", format});
        if (code != 0)
            state.SkipWithError(err.str().c_str());
        benchmark::DoNotOptimize(out.str().size());
    }
    state.SetComplexityN(state.range(0));
    state.counters["per_row"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

BENCHMARK_CAPTURE(BM_TableRadionuclidesList, tsv, "tsv")
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TableRadionuclidesList, csv, "csv")
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TableRadionuclidesList, json, "json")
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

} // namespace
