#pragma once

#include "decay/DecayRun.h"
#include "dose/Units.h"

#include <string>

namespace kam {

class TQSChart;

// How the Decay page's chart shows a run.
struct TDecayChartView {
    double ChosenSeconds = 0; // marked by a vertical line when after time 0
    TQSTimeUnit TimeUnit = TQSTimeUnit::tuDay;
    TQSActivityUnit ActivityUnit = TQSActivityUnit::au_Bq;
    std::string Title;
};

// Log axes for activities against time.
void SetUpDecayChart(TQSChart& chart);

// Every radioactive member's activity from well before its shortest half-life to past the
// longest-lived radionuclide of the inventory and the chosen time, from the run's calculator
// (which keeps the steps it built).
void FillDecayChart(TQSChart& chart, TDecayRun& run, const TDecayChartView& view);

// The axis titles in the view's units.
void SetDecayChartAxisTitles(TQSChart& chart, const TDecayChartView& view);

} // namespace kam
