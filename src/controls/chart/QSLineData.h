#pragma once

#include "ChartTypes.h"
#include "text/Caption.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kam {

struct TQSErrorData {
    TQSViewError ViewError = TQSViewError::veNone;
    double ErrorMin = 0, ErrorMax = 0;
    bool ShowsMinus() const {
        return ViewError == TQSViewError::veMinus || ViewError == TQSViewError::veBoth;
    }
    bool ShowsPlus() const {
        return ViewError == TQSViewError::vePlus || ViewError == TQSViewError::veBoth;
    }
};

// Cubic through a point and the next: y = Y + B dx + C dx^2 + D dx^3.
struct TQSSplineData {
    double B = 0, C = 0, D = 0;
};

// Per-point look; a field applies only with its flag, else the line's own value.
struct TQSPointData {
    bool OwnShape = false, OwnSize = false, OwnFillColor = false, OwnFrameColor = false;
    TQSPointShape Shape = TQSPointShape::ptCircle;
    int Size = 2;
    TColor FillColor = ClBlack, FrameColor = ClBlack;
};

struct TQSXYData {
    double X = 0, Y = 0;
    TQSErrorData ErrorData;
    TQSSplineData SplineData;
    TQSPointData PointData;
    bool ExcludePoint = false, HidePoint = false;
    std::uint64_t Sequence = 0; // order of adding: the oldest has the smallest
};

// Extremes of a line's points; the smallest positive values serve logarithmic axes.
struct TLineExtremes {
    bool Valid = false;
    double MinX = 0, MaxX = 0, MinY = 0, MaxY = 0, MinPosX = 0, MinPosY = 0;
    double MinErrY = 0, MaxErrY = 0, MinPosErrY = 0;
};

class TQSLineTitle : public TQSCustomTitle {};

// One chart line: its look and its points, kept by the rules of its type.
class TQSLineData {
public:
    explicit TQSLineData(std::string name = {}, TQSLineType type = TQSLineType::ltNormal);

    std::string IdentName;
    TQSLineTitle LineTitle;
    TQSLineType LineType = TQSLineType::ltNormal;
    TQSLineStyle LineStyle = TQSLineStyle::lsLinear;
    bool LineVisible = true;
    TColor LineColor = ClNavy;
    int LineWidth = 1;
    bool PointsVisible = true;
    TQSPointStyle PointStyle = TQSPointStyle::psPoint;
    TQSPointShape PointShape = TQSPointShape::ptCircle;
    int PointSize = 2;
    TColor PointFillColor = ClNavy, PointFrameColor = ClNavy;
    int PointFrameWidth = 1;                    // 0: filled shapes without a frame
    TColor RangeFillColor = ChartColor::Silver; // bands and rectangles
    bool ShowErrorBars = false;
    bool ShowInLegend = true;
    // Switched off by its legend check box: not drawn, not counted for the ranges, not found
    // by the mouse; its legend entry stays to switch it on again.
    bool Hidden = false;
    bool IncludeScale = true;
    bool ShowLinesToNegativePoints = true;
    bool Automatic = false;
    // False for a line its chart's owner fills: the chart dialog does not delete it.
    bool Deletable = true;
    TQSEqualX AddPointWithEqualX = TQSEqualX::exReplace;
    int MaxPointsCount = 0;
    TQSMaxPointsExceed MaxPointsCountExceed = TQSMaxPointsExceed::meDeleteFirst;
    double MaxDeltaX = 100;
    bool MaxDeltaXControl = false;

    // Read-only lines keep their points here.
    std::vector<double> XArray, YArray, ErrMinArray, ErrMaxArray;
    bool EvenX = false;

    bool IsReadOnly() const;
    bool IsHistogram() const { return LineStyle == TQSLineStyle::lsHistogram; }
    bool IsOrdinary() const; // a list of points, not a constant, range or curve line

    int AddPoint(double x, double y);
    int AddPoint(double x, double y, TQSViewError viewError, TQSStyleError styleError,
                 double error1, double error2);
    // Fills a read-only line; `evenX` tells that the X values are equally spaced.
    void AssignPointsArrays(const std::vector<double>& x, const std::vector<double>& y, bool evenX);
    bool DelPoint(int index);
    void ClearLine();

    int PointsCount() const;
    double X(int index) const;
    double Y(int index) const;
    TQSErrorData Error(int index) const;
    const std::vector<TQSXYData>& Points() const { return FPoints; }
    TQSXYData& Point(int index) { return FPoints[static_cast<std::size_t>(index)]; }
    // Bin edges of a histogram point: the stored edges, else halfway to the neighbours.
    void BinEdges(int index, double& low, double& high) const;

    const TLineExtremes& Extremes() const;
    // The extremes over the points whose X lies within xMin..xMax.
    TLineExtremes VisibleExtremes(double xMin, double xMax) const;
    // The smallest (fromStart) or largest X of a point whose Y is at or above `level`.
    bool FirstXReaching(double level, bool fromStart, double& x) const;

    // Spline coefficients, recomputed when the points changed.
    const std::vector<TQSXYData>& SplinePoints() const;
    bool SplineAllowed() const;

    // The title the legend and the hints show.
    std::string ShownName(bool fullNames) const;

private:
    int Insert(TQSXYData point);
    void DeleteOldest();
    void Changed();
    int MaxFixedPoints() const;

    std::vector<TQSXYData> FPoints;
    std::uint64_t FNextSequence = 0;
    mutable TLineExtremes FExtremes;
    mutable bool FExtremesDirty = true;
    mutable bool FSplineDirty = true;
    mutable std::vector<TQSXYData> FSpline;
};

} // namespace kam
