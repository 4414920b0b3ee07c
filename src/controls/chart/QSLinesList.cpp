#include "QSLinesList.h"

#include <algorithm>

namespace kam {

void TQSLinesDefaultSettings::ApplyTo(TQSLineData& line) const {
    line.AddPointWithEqualX = AddPointWithEqualX;
    line.LineStyle = LineStyle;
    line.LineVisible = LineVisible;
    line.LineWidth = LineWidth;
    line.MaxDeltaX = MaxDeltaX;
    line.MaxDeltaXControl = MaxDeltaXControl;
    line.MaxPointsCount = MaxPointsCount;
    line.MaxPointsCountExceed = MaxPointsCountExceed;
    line.PointFrameWidth = PointFrameWidth;
    line.PointSize = PointSize;
    line.PointStyle = PointStyle;
    line.PointsVisible = PointsVisible;
    line.ShowErrorBars = ShowErrorBars;
    line.ShowLinesToNegativePoints = ShowLinesToNegativePoints;
}

const std::array<TColor, 11>& TQSLinesList::DefaultColors() {
    // navy, fuchsia, red, purple, blue, maroon, green, yellow, aqua, black, lime
    static const std::array<TColor, 11> colors{0x800000, 0xFF00FF, 0x0000FF, 0x800080,
                                               0xFF0000, 0x000080, 0x008000, 0x00FFFF,
                                               0xFFFF00, 0x000000, 0x00FF00};
    return colors;
}

const std::array<TQSPointShape, PointShapeCount>& TQSLinesList::DefaultShapes() {
    using S = TQSPointShape;
    static const std::array<TQSPointShape, PointShapeCount> shapes{
        S::ptRhomb,       S::ptSquare,         S::ptTriangle1,   S::ptCircle,
        S::ptTriangle2,   S::ptFrameRhomb,     S::ptFrameSquare, S::ptFrameTriangle1,
        S::ptFrameCircle, S::ptFrameTriangle2, S::ptCross1,      S::ptCross2,
        S::ptAsterisk1,   S::ptAsterisk2,      S::ptAsterisk3,   S::ptAsterisk4,
        S::ptLineHorz,    S::ptLineVert};
    return shapes;
}

TQSLinesList::TQSLinesList() : FColors(DefaultColors()), FShapes(DefaultShapes()) {}

TQSLineData& TQSLinesList::AddLine(TQSLineData line, int index, bool insert) {
    if (TQSLineData* existing = Find(line.IdentName))
        return *existing;
    if (line.Automatic) {
        DefaultSettings.ApplyTo(line);
        const TColor plot = PlotAreaColor;
        line.LineColor = FColors.Take([plot](TColor c) { return c != plot; });
        line.PointShape = FShapes.Take([](TQSPointShape) { return true; });
        line.PointFillColor = line.PointFrameColor = line.LineColor;
    }
    auto owned = std::make_unique<TQSLineData>(std::move(line));
    TQSLineData& added = *owned;
    if (insert && index >= 0 && index <= Count())
        FLines.insert(FLines.begin() + index, std::move(owned));
    else
        FLines.push_back(std::move(owned));
    return added;
}

bool TQSLinesList::LineExists(const std::string& name) const {
    return std::any_of(FLines.begin(), FLines.end(),
                       [&](const auto& line) { return line->IdentName == name; });
}

TQSLineData* TQSLinesList::Find(const std::string& name) {
    for (auto& line : FLines)
        if (line->IdentName == name)
            return line.get();
    return nullptr;
}

int TQSLinesList::IndexOf(const TQSLineData* line) const {
    for (std::size_t i = 0; i < FLines.size(); ++i)
        if (FLines[i].get() == line)
            return static_cast<int>(i);
    return -1;
}

bool TQSLinesList::DelLine(const std::string& name) {
    return DelLine(Find(name));
}

bool TQSLinesList::DelLine(const TQSLineData* line) {
    const int index = IndexOf(line);
    if (index < 0)
        return false;
    FLines.erase(FLines.begin() + index);
    return true;
}

void TQSLinesList::ExchangeLines(int a, int b) {
    if (a < 0 || b < 0 || a >= Count() || b >= Count())
        return;
    std::swap(FLines[static_cast<std::size_t>(a)], FLines[static_cast<std::size_t>(b)]);
}

void TQSLinesList::Clear() {
    FLines.clear();
}

} // namespace kam
