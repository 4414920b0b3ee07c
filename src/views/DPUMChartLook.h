#pragma once

#include "chart/QSChart.h"
#include "dose/DoseTypes.h"

namespace kam {

// The fixed look of the bioassay chart: one line per table column with its compartment's
// colour and marker, logarithmic axes with their label patterns and rules, dashed minor grid
// lines, the legend with check boxes under the plot.
namespace DPUMChartLook {

void SetUp(TQSChart& chart);

// A compartment's colour and marker, the same on every chart of bioassay data.
struct CompartmentLook {
    TColor Colour; // 0x00BBGGRR
    TQSPointShape Shape;
};
CompartmentLook LookOf(TVELTSourceOrgan compartment);

// The label rules on top of the axis patterns: on the linear vertical axis a value tiny beside
// a range through 0 reads "0"; on the horizontal axis values from 0.001 to 1000 read as plain
// decimals, and zero reads "0".
void AdjustLabel(const TQSAxis& axis, bool horizontal, double value, TTickLabelText& label);

} // namespace DPUMChartLook
} // namespace kam
