#pragma once

// The two states a load meets: memory the allocator kept from earlier work ("warm"), and
// memory it handed back to the system, which the load must fault in again ("cold").
#include <benchmark/benchmark.h>

#include <chrono>
#include <malloc.h>

namespace kam::bench {

enum class AllocatorState { Warm, Cold };

inline const char* StateName(AllocatorState state) {
    return state == AllocatorState::Warm ? "warm" : "cold";
}

// Hands freed memory back to the system in the cold state.
inline void PrepareAllocator(AllocatorState state) {
    if (state == AllocatorState::Cold)
        malloc_trim(0);
}

// Seconds one call of `work` takes.
template <typename Work> double SecondsOf(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs `measured` and `floor` alternately in the given allocator state, reports the time of
// `measured` as the iteration time and the ratio of the two totals as "x_floor".
template <typename Measured, typename Floor>
void MeasureAgainstFloor(benchmark::State& state, AllocatorState allocator, Measured&& measured,
                         Floor&& floor) {
    double measuredTotal = 0, floorTotal = 0;
    for (auto _ : state) {
        PrepareAllocator(allocator);
        const double seconds = SecondsOf(measured);
        measuredTotal += seconds;
        state.SetIterationTime(seconds);
        PrepareAllocator(allocator);
        floorTotal += SecondsOf(floor);
    }
    state.counters["floor_us"] = 1e6 * floorTotal / static_cast<double>(state.iterations());
    state.counters["x_floor"] = floorTotal > 0 ? measuredTotal / floorTotal : 0;
    state.SetLabel(StateName(allocator));
}

} // namespace kam::bench
