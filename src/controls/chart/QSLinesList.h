#pragma once

#include "QSLineData.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace kam {

// Settings of lines added automatically.
struct TQSLinesDefaultSettings {
    TQSEqualX AddPointWithEqualX = TQSEqualX::exReplace;
    TQSLineStyle LineStyle = TQSLineStyle::lsLinear;
    bool LineVisible = false;
    int LineWidth = 1;
    double MaxDeltaX = 100;
    bool MaxDeltaXControl = false;
    int MaxPointsCount = 0;
    TQSMaxPointsExceed MaxPointsCountExceed = TQSMaxPointsExceed::meDeleteFirst;
    int PointFrameWidth = 1;
    int PointSize = 2;
    TQSPointStyle PointStyle = TQSPointStyle::psPoint;
    bool PointsVisible = true;
    bool ShowErrorBars = false;
    bool ShowLinesToNegativePoints = true;

    void ApplyTo(TQSLineData& line) const;
};

// A palette whose entries carry use counts: the least used entry is taken next.
template <typename T, std::size_t N> class TUsePalette {
public:
    explicit TUsePalette(const std::array<T, N>& entries) : FEntries(entries) {}
    // The least used entry (the first on ties) for which `allowed` holds; when every count
    // has reached 255 all are reset and the first entry is taken.
    template <typename Allowed> T Take(Allowed allowed) {
        int best = -1;
        for (std::size_t i = 0; i < N; ++i)
            if (FCounts[i] < 255 && allowed(FEntries[i]) &&
                (best < 0 || FCounts[i] < FCounts[static_cast<std::size_t>(best)]))
                best = static_cast<int>(i);
        if (best < 0) {
            Reset();
            best = 0;
        }
        ++FCounts[static_cast<std::size_t>(best)];
        return FEntries[static_cast<std::size_t>(best)];
    }
    void Reset() { FCounts.fill(0); }
    int Count(std::size_t index) const { return FCounts[index]; }
    const std::array<T, N>& Entries() const { return FEntries; }

private:
    std::array<T, N> FEntries;
    std::array<int, N> FCounts{};
};

// The chart's lines in drawing order, with the automatic colours and shapes.
class TQSLinesList {
public:
    TQSLinesList();

    static const std::array<TColor, 11>& DefaultColors();
    static const std::array<TQSPointShape, PointShapeCount>& DefaultShapes();

    // Adds `line` at `index` (or at the end) and returns it; the line of that name when the name
    // is already present. An automatic line takes the default settings, the next colour (never
    // the plot area's) and the next shape.
    TQSLineData& AddLine(TQSLineData line, int index = -1, bool insert = false);
    bool LineExists(const std::string& name) const;
    TQSLineData* Find(const std::string& name);
    int IndexOf(const TQSLineData* line) const;
    bool DelLine(const std::string& name);
    bool DelLine(const TQSLineData* line);
    void ExchangeLines(int a, int b);
    void ResetColorArray() { FColors.Reset(); }
    void ResetShapeArray() { FShapes.Reset(); }
    void Clear();

    int Count() const { return static_cast<int>(FLines.size()); }
    TQSLineData& operator[](int index) { return *FLines[static_cast<std::size_t>(index)]; }
    const TQSLineData& operator[](int index) const {
        return *FLines[static_cast<std::size_t>(index)];
    }

    TQSLinesDefaultSettings DefaultSettings;
    TColor PlotAreaColor = ChartColor::Silver; // told by the chart, so no line takes its colour
    const TUsePalette<TColor, 11>& Colors() const { return FColors; }
    const TUsePalette<TQSPointShape, PointShapeCount>& Shapes() const { return FShapes; }

private:
    std::vector<std::unique_ptr<TQSLineData>> FLines;
    TUsePalette<TColor, 11> FColors;
    TUsePalette<TQSPointShape, PointShapeCount> FShapes;
};

} // namespace kam
