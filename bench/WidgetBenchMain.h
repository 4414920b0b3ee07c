#pragma once

// The main of a benchmark program that needs widgets: Qt on the offscreen platform unless
// another one is asked for, then every benchmark. `beforeRun` loads what the benchmarks share,
// `afterRun` removes what they left.
#include <QApplication>

#include <benchmark/benchmark.h>

#include <functional>

namespace kam {

inline int RunWidgetBenchmarks(int argc, char** argv, const std::function<void()>& beforeRun = {},
                               const std::function<void()>& afterRun = {}) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (beforeRun)
        beforeRun();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (afterRun)
        afterRun();
    return 0;
}

} // namespace kam
