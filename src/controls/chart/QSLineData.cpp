/*
 * Keeps a chart line's points and answers queries about them. Read-only types store parallel
 * arrays of X, Y and error values, and the other types store TQSXYData points kept in the order
 * their type requires. X, Y, Error and PointsCount hide which storage is used. Every change calls
 * Changed, which marks the cached extremes and spline stale, and Extremes and SplinePoints rebuild
 * them on the next read. For histograms the error values are bin edges.
 */
#include "QSLineData.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kam {
namespace {

using LT = TQSLineType;

// The first point sets every bound; later points only widen them.
void Widen(TLineExtremes& e, double x, double y, double low, double high, double xLow,
           double xHigh) {
    if (!e.Valid) {
        e = {true, xLow, xHigh, y, y, 0, 0, low, high, 0};
    } else {
        e.MinX = std::min(e.MinX, xLow);
        e.MaxX = std::max(e.MaxX, xHigh);
        e.MinY = std::min(e.MinY, y);
        e.MaxY = std::max(e.MaxY, y);
        e.MinErrY = std::min(e.MinErrY, low);
        e.MaxErrY = std::max(e.MaxErrY, high);
    }
    // Keeps the smallest strictly positive value seen, treating a slot of zero or less as empty;
    // the values -2, 3 and 1 leave 1.
    auto positive = [](double& slot, double value) {
        if (value > 0 && (slot <= 0 || value < slot))
            slot = value;
    };
    // A histogram's low bin edge counts if it is positive; otherwise the point's own X is tried.
    positive(e.MinPosX, xLow > 0 ? xLow : x);
    positive(e.MinPosY, y);
    positive(e.MinPosErrY, low > 0 ? low : y);
}

// Natural cubic spline through the points (ascending X); coefficients per point.
void ComputeSpline(std::vector<TQSXYData>& p) {
    const std::size_t n = p.size();
    for (TQSXYData& point : p)
        point.SplineData = {};
    // With two distinct X values only the slope B is set, giving a straight segment; fewer points
    // give all-zero coefficients.
    if (n < 3) {
        if (n == 2 && p[1].X != p[0].X)
            p[0].SplineData.B = (p[1].Y - p[0].Y) / (p[1].X - p[0].X);
        return;
    }
    std::vector<double> h(n - 1), alpha(n, 0), l(n, 1), mu(n, 0), z(n, 0), c(n, 0);
    for (std::size_t i = 0; i + 1 < n; ++i)
        h[i] = std::max(p[i + 1].X - p[i].X, 1e-300);
    for (std::size_t i = 1; i + 1 < n; ++i)
        alpha[i] = 3 / h[i] * (p[i + 1].Y - p[i].Y) - 3 / h[i - 1] * (p[i].Y - p[i - 1].Y);
    // The forward sweep of the tridiagonal system; since l[0] is 1 and z[0] and z[n−1] are 0, the
    // curvature is zero at both ends.
    for (std::size_t i = 1; i + 1 < n; ++i) {
        l[i] = 2 * (p[i + 1].X - p[i - 1].X) - h[i - 1] * mu[i - 1];
        mu[i] = h[i] / l[i];
        z[i] = (alpha[i] - h[i - 1] * z[i - 1]) / l[i];
    }
    // Back substitution from n−2 down to 0; on each segment the curve is Y + B·d + C·d² + D·d³
    // with d = x − X. For (0,0), (1,1), (2,0) this gives B 1.5, C 0, D −0.5 on the first segment,
    // which reaches 1 at x = 1.
    for (std::size_t j = n - 1; j-- > 0;) {
        c[j] = z[j] - mu[j] * c[j + 1];
        p[j].SplineData.B = (p[j + 1].Y - p[j].Y) / h[j] - h[j] * (c[j + 1] + 2 * c[j]) / 3;
        p[j].SplineData.C = c[j];
        p[j].SplineData.D = (c[j + 1] - c[j]) / (3 * h[j]);
    }
}

} // namespace

TQSLineData::TQSLineData(std::string name, TQSLineType type)
    : IdentName(std::move(name)), LineType(type) {
    // The title starts as the identifying name, with no character formats.
    LineTitle.Text = IdentName;
    LineTitle.CaptionFormat.clear();
}

bool TQSLineData::IsReadOnly() const {
    return LineType == LT::ltNormalRO || LineType == LT::ltPointsOnlyRO ||
           LineType == LT::ltNonSmoothRO;
}

// Relies on the enum order: the ordinary types are those declared up to ltNonSmoothRO.
bool TQSLineData::IsOrdinary() const {
    return LineType <= LT::ltNonSmoothRO;
}

// Types with a fixed number of defining points: two for a rectangle, one for the constant, range,
// straight-line and exponent types, and 0 for types without a fixed count.
int TQSLineData::MaxFixedPoints() const {
    switch (LineType) {
    case LT::ltRectangle:
        return 2;
    case LT::ltXConst:
    case LT::ltYConst:
    case LT::ltXRange:
    case LT::ltYRange:
    case LT::ltStraightLine:
    case LT::ltExponent:
        return 1;
    default:
        return 0;
    }
}

void TQSLineData::Changed() {
    FExtremesDirty = true;
    FSplineDirty = true;
}

int TQSLineData::AddPoint(double x, double y) {
    return AddPoint(x, y, TQSViewError::veNone, TQSStyleError::seAbsolute, 0, 0);
}

int TQSLineData::AddPoint(double x, double y, TQSViewError viewError, TQSStyleError styleError,
                          double error1, double error2) {
    // These read-only types refuse single points with -1, while ltNonSmoothRO appends to its
    // arrays below.
    if (LineType == LT::ltNormalRO || LineType == LT::ltPointsOnlyRO)
        return -1;
    TQSErrorData error{viewError, 0, 0};
    // A histogram's two values are the edges of the point's bin.
    const double along = IsHistogram() ? x : y;
    if (IsHistogram())
        styleError = TQSStyleError::seCustom;
    // A histogram point added without edges reaches halfway to its neighbours.
    const bool edges = IsHistogram() && (error1 != 0 || error2 != 0);
    if (viewError != TQSViewError::veNone || edges) {
        switch (styleError) {
        case TQSStyleError::sePercentage:
            error.ErrorMin = std::abs(error1 * y) / 100;
            error.ErrorMax = std::abs(error2 * y) / 100;
            break;
        case TQSStyleError::seAbsolute:
            error.ErrorMin = std::abs(error1);
            error.ErrorMax = std::abs(error2);
            break;
        case TQSStyleError::seCustom:
            error.ErrorMin = along - error1;
            error.ErrorMax = error2 - along;
            break;
        }
    }
    if (LineType == LT::ltNonSmoothRO) {
        XArray.push_back(x);
        YArray.push_back(y);
        ErrMinArray.push_back(error.ErrorMin);
        ErrMaxArray.push_back(error.ErrorMax);
        Changed();
        return static_cast<int>(XArray.size()) - 1;
    }
    TQSXYData point;
    // A Y-constant line ignores x and an X-constant line ignores y.
    point.X = LineType == LT::ltYConst ? 0 : x;
    point.Y = LineType == LT::ltXConst ? 0 : y;
    point.ErrorData = error;
    // The sequence numbers record insertion order for DeleteOldest and for finding the new point
    // again after trimming.
    point.Sequence = FNextSequence++;

    if (const int fixed = MaxFixedPoints(); fixed > 0) {
        // Once a fixed-point line has its points, further adds return -1.
        if (static_cast<int>(FPoints.size()) >= fixed)
            return -1;
        FPoints.push_back(point);
        Changed();
        return static_cast<int>(FPoints.size()) - 1;
    }
    if (MaxPointsCount >= 1 && static_cast<int>(FPoints.size()) >= MaxPointsCount &&
        MaxPointsCountExceed == TQSMaxPointsExceed::meNotAdd)
        return -1;

    // Other overflow policies insert first and then drop the points with the lowest sequence; the
    // new point has the highest, so this trim keeps it.
    int index = Insert(point);
    const std::uint64_t sequence = FPoints[static_cast<std::size_t>(index)].Sequence;
    if (MaxPointsCount >= 1)
        while (static_cast<int>(FPoints.size()) > MaxPointsCount)
            DeleteOldest();
    // Keeps an X window on plain and points-only lines by erasing the smallest X values until the
    // span is at most MaxDeltaX, keeping at least one point.
    if (MaxDeltaXControl && (LineType == LT::ltNormal || LineType == LT::ltPointsOnly))
        while (FPoints.size() > 1 && FPoints.back().X - FPoints.front().X > MaxDeltaX)
            FPoints.erase(FPoints.begin());
    Changed();
    // The index is found again by sequence because the erasures shift it; -1 when the window trim
    // removed the new point.
    const auto found = std::find_if(FPoints.begin(), FPoints.end(),
                                    [&](const TQSXYData& p) { return p.Sequence == sequence; });
    index = found == FPoints.end() ? -1 : static_cast<int>(found - FPoints.begin());
    return index;
}

int TQSLineData::Insert(TQSXYData point) {
    // Non-smooth lines keep the points in the order they were added.
    if (LineType == LT::ltNonSmooth) {
        FPoints.push_back(point);
        return static_cast<int>(FPoints.size()) - 1;
    }
    if (LineType == LT::ltPointsOnly) {
        // Points-only lines sort by X then Y; upper_bound puts an equal point after the existing
        // ones.
        const auto at = std::upper_bound(FPoints.begin(), FPoints.end(), point,
                                         [](const TQSXYData& a, const TQSXYData& b) {
                                             return a.X < b.X || (a.X == b.X && a.Y < b.Y);
                                         });
        const auto inserted = FPoints.insert(at, point);
        return static_cast<int>(inserted - FPoints.begin());
    }
    // One point per X, in X order.
    const auto at = std::lower_bound(FPoints.begin(), FPoints.end(), point.X,
                                     [](const TQSXYData& a, double x) { return a.X < x; });
    if (at != FPoints.end() && at->X == point.X) {
        // With exAdd the Y values are summed, so an existing 2 and a new 3 give 5; the stored
        // point then takes the new error data and sequence.
        if (AddPointWithEqualX == TQSEqualX::exAdd)
            point.Y += at->Y;
        *at = point;
        return static_cast<int>(at - FPoints.begin());
    }
    const auto inserted = FPoints.insert(at, point);
    return static_cast<int>(inserted - FPoints.begin());
}

void TQSLineData::DeleteOldest() {
    // The point with the lowest sequence goes; nothing happens on an empty line.
    const auto oldest = std::min_element(
        FPoints.begin(), FPoints.end(),
        [](const TQSXYData& a, const TQSXYData& b) { return a.Sequence < b.Sequence; });
    if (oldest != FPoints.end())
        FPoints.erase(oldest);
}

void TQSLineData::AssignPointsArrays(const std::vector<double>& x, const std::vector<double>& y,
                                     bool evenX) {
    // The longer array's extra values are dropped and every error value is reset to 0.
    const std::size_t n = std::min(x.size(), y.size());
    XArray.assign(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(n));
    YArray.assign(y.begin(), y.begin() + static_cast<std::ptrdiff_t>(n));
    ErrMinArray.assign(n, 0);
    ErrMaxArray.assign(n, 0);
    EvenX = evenX;
    // A sorted read-only line must stay sorted, whatever order the arrays came in.
    if (LineType != LT::ltNonSmoothRO && !std::is_sorted(XArray.begin(), XArray.end())) {
        std::vector<std::size_t> order(n);
        for (std::size_t i = 0; i < n; ++i)
            order[i] = i;
        // A stable sort of indices keeps points with equal X in their input order.
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return x[a] < x[b]; });
        for (std::size_t i = 0; i < n; ++i) {
            XArray[i] = x[order[i]];
            YArray[i] = y[order[i]];
        }
    }
    Changed();
}

bool TQSLineData::DelPoint(int index) {
    // Out-of-range indices return false; the storage used is the same one PointsCount counts.
    if (index < 0 || index >= PointsCount())
        return false;
    if (IsReadOnly()) {
        const auto at = static_cast<std::ptrdiff_t>(index);
        XArray.erase(XArray.begin() + at);
        YArray.erase(YArray.begin() + at);
        ErrMinArray.erase(ErrMinArray.begin() + at);
        ErrMaxArray.erase(ErrMaxArray.begin() + at);
    } else {
        FPoints.erase(FPoints.begin() + index);
    }
    Changed();
    return true;
}

void TQSLineData::ClearLine() {
    // Both storages are emptied whatever the line type.
    FPoints.clear();
    XArray.clear();
    YArray.clear();
    ErrMinArray.clear();
    ErrMaxArray.clear();
    Changed();
}

int TQSLineData::PointsCount() const {
    return static_cast<int>(IsReadOnly() ? XArray.size() : FPoints.size());
}

// No range check: the index must be from 0 to PointsCount() − 1.
double TQSLineData::X(int index) const {
    const auto i = static_cast<std::size_t>(index);
    return IsReadOnly() ? XArray[i] : FPoints[i].X;
}

double TQSLineData::Y(int index) const {
    const auto i = static_cast<std::size_t>(index);
    return IsReadOnly() ? YArray[i] : FPoints[i].Y;
}

TQSErrorData TQSLineData::Error(int index) const {
    const auto i = static_cast<std::size_t>(index);
    if (!IsReadOnly())
        return FPoints[i].ErrorData;
    // Read-only points report errors only when a value is nonzero, then always as errors on both
    // sides.
    if (i < ErrMinArray.size() && (ErrMinArray[i] != 0 || ErrMaxArray[i] != 0))
        return {TQSViewError::veBoth, ErrMinArray[i], ErrMaxArray[i]};
    return {};
}

// Explicit errors give the edges directly; otherwise each bin reaches halfway to its neighbours
// and the end bins mirror the nearest gap. For X 0, 2, 6 the first bin is −1 to 1 and the last 4
// to 8; a single point gets ±0.5.
void TQSLineData::BinEdges(int index, double& low, double& high) const {
    const double x = X(index);
    const TQSErrorData e = Error(index);
    if (e.ErrorMin != 0 || e.ErrorMax != 0) {
        low = x - e.ErrorMin;
        high = x + e.ErrorMax;
        return;
    }
    const int n = PointsCount();
    low = index > 0 ? (X(index - 1) + x) / 2 : (n > 1 ? x - (X(1) - x) / 2 : x - 0.5);
    high = index + 1 < n ? (X(index + 1) + x) / 2 : (n > 1 ? x + (x - X(n - 2)) / 2 : x + 0.5);
}

const TLineExtremes& TQSLineData::Extremes() const {
    if (FExtremesDirty) {
        // The cached extremes cover all points, using infinite bounds.
        FExtremes = VisibleExtremes(-std::numeric_limits<double>::infinity(),
                                    std::numeric_limits<double>::infinity());
        FExtremesDirty = false;
    }
    return FExtremes;
}

// Counts a point when its X, or its histogram bin, overlaps [xMin, xMax]; error bars widen Y only
// for non-histogram lines with ShowErrorBars on.
TLineExtremes TQSLineData::VisibleExtremes(double xMin, double xMax) const {
    TLineExtremes e;
    const int n = PointsCount();
    const bool histogram = IsHistogram();
    for (int i = 0; i < n; ++i) {
        const double x = X(i), y = Y(i);
        double xLow = x, xHigh = x;
        if (histogram)
            BinEdges(i, xLow, xHigh);
        if (xHigh < xMin || xLow > xMax)
            continue;
        double low = y, high = y;
        if (!histogram && ShowErrorBars) {
            const TQSErrorData err = Error(i);
            if (err.ShowsMinus())
                low = y - err.ErrorMin;
            if (err.ShowsPlus())
                high = y + err.ErrorMax;
        }
        Widen(e, x, y, low, high, xLow, xHigh);
    }
    return e;
}

// Scans every point with Y at least `level`: from the start it keeps the smallest X or low bin
// edge, otherwise the largest X or high bin edge. When no point qualifies, `x` is left unchanged
// and false is returned.
bool TQSLineData::FirstXReaching(double level, bool fromStart, double& x) const {
    bool found = false;
    const int n = PointsCount();
    for (int i = 0; i < n; ++i) {
        if (Y(i) < level)
            continue;
        double xLow = X(i), xHigh = X(i);
        if (IsHistogram())
            BinEdges(i, xLow, xHigh);
        const double candidate = fromStart ? xLow : xHigh;
        if (!found || (fromStart ? candidate < x : candidate > x))
            x = candidate;
        found = true;
    }
    return found;
}

bool TQSLineData::SplineAllowed() const {
    // Only plain lines, editable or read-only, may be drawn as splines.
    return LineStyle == TQSLineStyle::lsSpline &&
           (LineType == LT::ltNormal || LineType == LT::ltNormalRO);
}

const std::vector<TQSXYData>& TQSLineData::SplinePoints() const {
    // Rebuilt only after Changed, copying the points in their stored order.
    if (FSplineDirty) {
        const int n = PointsCount();
        FSpline.resize(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            FSpline[static_cast<std::size_t>(i)].X = X(i);
            FSpline[static_cast<std::size_t>(i)].Y = Y(i);
        }
        ComputeSpline(FSpline);
        FSplineDirty = false;
    }
    return FSpline;
}

// Without full names the text up to and including the first colon is dropped, so "Probe:Temp"
// shows as "Temp".
std::string TQSLineData::ShownName(bool fullNames) const {
    const std::string& title = LineTitle.Text;
    if (fullNames)
        return title;
    const std::size_t colon = title.find(':');
    return colon == std::string::npos ? title : title.substr(colon + 1);
}

} // namespace kam
