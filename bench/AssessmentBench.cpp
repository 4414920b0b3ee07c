// The intake assessment: one fit of 100 measurements with 20 detection limits after a chronic
// intake (target: under 5 ms), and `kamdata assess` over a CSV of 10,000 cases of 5
// measurements each, one dose data file read once (target: under 2 s on one core).
#include "BioassayFixtures.h"
#include "CommandLine.h"
#include "assessment/IntakeAssessment.h"
#include "dose/IrdWriter.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace kam;
using SO = TVELTSourceOrgan;

constexpr SO Compartments[] = {SO::soW_Body, SO::soDailyUrine, SO::soDailyFaeces, SO::soLung};

// Measurements scattered around an intake of 1e4 Bq, every fifth one a detection limit.
std::vector<Measurement> ChronicMeasurements(const IntakeFunctions& functions, int count) {
    std::vector<Measurement> measurements;
    for (int i = 0; i < count; ++i) {
        const SO compartment = Compartments[i % 4];
        const double days = 40 + 3 * i;
        const double m = functions.Functions[static_cast<int>(compartment)]->Chronic(days, 0, 30);
        const double scatter = std::exp(0.3 * std::sin(1.7 * i));
        measurements.push_back({compartment, days, 1e4 * m * scatter, 1.8, i % 5 == 4});
    }
    return measurements;
}

IntakeFunctions AllCompartmentsFunctions() {
    IntakeFunctions functions;
    const TVELTActivityData record =
        testing_fixtures::AllCompartments(TRNXRec(TRNXElement::_Sr, "90"));
    for (int c = 0; c < SourceOrganCount; ++c)
        functions.Functions[c] = BioassayFunction::FromSeries(record.FActivityData[c]);
    functions.E50 = 2.8e-8;
    return functions;
}

void BM_ChronicFit100With20Limits(benchmark::State& state) {
    const IntakeFunctions functions = AllCompartmentsFunctions();
    const std::vector<Measurement> measurements = ChronicMeasurements(functions, 100);
    const IntakePattern chronic{true, 0, 30};
    for (auto _ : state) {
        const AssessmentResult result = AssessIntake(functions, chronic, measurements);
        benchmark::DoNotOptimize(result.IntakeBq);
    }
}
BENCHMARK(BM_ChronicFit100With20Limits)->Unit(benchmark::kMillisecond);

// Sr-90 in a folder of its own and a CSV of cases for it.
struct BatchFolder {
    BatchFolder() {
        Path = std::filesystem::temp_directory_path() /
               ("kam_assess_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(Path);
        const TFixedDoseDataFolder folder(Path);
        TVELTRNDosesData data(folder);
        testing_fixtures::FillAllCompartments(data);
        const auto bytes = WriteIrdBytes(data);
        std::ofstream(Path / "Sr-90.ird", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        std::ofstream csv(Path / "cases.csv");
        csv << "case,compartment,days,value,sf,less_than\n";
        for (int c = 0; c < 10000; ++c)
            for (int i = 0; i < 5; ++i)
                csv << "worker " << c << ',' << (i % 2 ? "urine" : "whole-body") << ','
                    << 10 + 20 * i << ',' << 50 + (c * 7 + i * 13) % 40 << ",,"
                    << (i == 4 ? "<" : "") << '\n';
    }
    ~BatchFolder() { std::filesystem::remove_all(Path); }
    std::filesystem::path Path;
};

void BM_AssessTenThousandCases(benchmark::State& state) {
    const BatchFolder batch;
    for (auto _ : state) {
        std::ostringstream out, err;
        CommandLine commandLine(out, err, batch.Path, {});
        const int code = commandLine.Run({"assess", "Sr-90", "--route", "ingestion", "--material",
                                          "0", "--measurements",
                                          (batch.Path / "cases.csv").string(), "--format", "json"});
        if (code != 0)
            state.SkipWithError(err.str().c_str());
        benchmark::DoNotOptimize(out.str().size());
    }
}
BENCHMARK(BM_AssessTenThousandCases)->Unit(benchmark::kMillisecond)->Iterations(3);

// Counts what is written and keeps none of it, so that the output holds no memory.
class CountingBuffer : public std::streambuf {
public:
    std::size_t Count = 0;

protected:
    int_type overflow(int_type c) override {
        ++Count;
        return c;
    }
    std::streamsize xsputn(const char*, std::streamsize n) override {
        Count += static_cast<std::size_t>(n);
        return n;
    }
};

long PeakResidentKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// `kamdata routine` over workers with a urine sample each quarter of 2026 (target for 100,000
// workers: under 10 s on one core, the peak memory no larger than for 10,000).
void BM_RoutineWorkers(benchmark::State& state) {
    const BatchFolder batch;
    const auto file = batch.Path / "routine.csv";
    {
        std::ofstream csv(file);
        csv << "worker,date,compartment,value,decision_threshold,interval_start\n";
        for (long w = 0; w < state.range(0); ++w)
            for (int q = 0; q < 4; ++q)
                csv << "worker " << w << ",2026-"
                    << (q == 0   ? "03-31"
                        : q == 1 ? "06-30"
                        : q == 2 ? "09-30"
                                 : "12-31")
                    << ",urine," << (w + q) % 7 << ",1," << (q == 0 ? "2026-01-01" : "") << '\n';
    }
    for (auto _ : state) {
        CountingBuffer buffer;
        std::ostream out(&buffer);
        std::ostringstream err;
        CommandLine commandLine(out, err, batch.Path, {});
        const int code = commandLine.Run({"routine", "Sr-90", "--route", "ingestion", "--material",
                                          "0", "--measurements", file.string(), "--format", "csv"});
        if (code != 0)
            state.SkipWithError(err.str().c_str());
        benchmark::DoNotOptimize(buffer.Count);
    }
    state.counters["peak_rss_mb"] = static_cast<double>(PeakResidentKb()) / 1024;
}
BENCHMARK(BM_RoutineWorkers)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
