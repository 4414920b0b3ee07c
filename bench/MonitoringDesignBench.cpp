// The monitoring programme design: every compartment with a detection limit and every
// interval from 1 to 365 days, the longest interval of each searched over every day
// (target: under 5 ms).
#include "BioassayFixtures.h"
#include "assessment/MonitoringDesign.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kam;

IntakeFunctions AllCompartmentsFunctions() {
    IntakeFunctions functions;
    const TVELTActivityData record =
        testing_fixtures::AllCompartments(TRNXRec(TRNXElement::_Sr, "90"));
    for (int c = 0; c < SourceOrganCount; ++c)
        functions.Functions[c] = BioassayFunction::FromSeries(record.FActivityData[c]);
    functions.E50 = 2.8e-8;
    return functions;
}

void BM_EveryCompartmentEveryDayOfAYear(benchmark::State& state) {
    const IntakeFunctions functions = AllCompartmentsFunctions();
    std::vector<DetectionLimit> limits;
    for (int c = 0; c < SourceOrganCount; ++c)
        limits.push_back({static_cast<TVELTSourceOrgan>(c), 5.0 * (c + 1)});
    std::vector<double> intervals;
    for (int days = 1; days <= LongestIntervalSearched; ++days)
        intervals.push_back(days);
    for (auto _ : state) {
        const auto design = DesignMonitoring(functions, limits, intervals, {});
        benchmark::DoNotOptimize(design.back().LongestIntervalDays);
    }
}
BENCHMARK(BM_EveryCompartmentEveryDayOfAYear)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
