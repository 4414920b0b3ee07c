// The intake assessment: one fit of 100 measurements with 20 detection limits after a chronic
// intake (target: under 5 ms), and `kamdata assess` over a CSV of 10,000 cases of 5
// measurements each, one dose data file read once (target: under 2 s on one core).
#include "BioassayFixtures.h"
#include "CommandLine.h"
#include "assessment/IntakeAssessment.h"
#include "dose/IrdWriter.h"

#include <benchmark/benchmark.h>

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

} // namespace

BENCHMARK_MAIN();
