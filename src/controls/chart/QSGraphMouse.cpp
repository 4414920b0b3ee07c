// The mouse map of the chart control: zooming, moving, stretching, element dragging, point
// hints, the find-point box, scanning and select regions.
#include "QSGraph.h"

#include "QSInternalPopupMenu.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace kam {
namespace {

// Maps a pixel offset along an axis of len pixels to a value. Linear axes interpolate directly:
// min 0, max 10, len 100, pixel 25 gives 2.5. Log axes interpolate the decimal logarithm: min 1,
// max 100, len 200, pixel 100 gives 10^(0 + 100·2/200) = 10. Offsets below 0 or above len
// extrapolate, which MovePlotTo relies on. A length of zero or less returns min instead of
// dividing by zero. The log branch needs min and max/min to be positive.
double ValueAt(double min, double max, int len, double pixel, bool log) {
    if (len <= 0)
        return min;
    if (log)
        return std::pow(10.0, std::log10(min) + pixel * std::log10(max / min) / len);
    return min + pixel * (max - min) / len;
}

// Relies on the declaration order of TChartElement: every plot edge and corner lies between
// PlotLeft and PlotBottomRight.
bool IsPlotEdge(TChartElement e) {
    return e >= TChartElement::PlotLeft && e <= TChartElement::PlotBottomRight;
}

bool Has(TChartElement e, std::initializer_list<TChartElement> set) {
    return std::find(set.begin(), set.end(), e) != set.end();
}

// Legend and titles get the move cursor, and edges get a resize arrow for their direction. Corners
// get the diagonal that matches them, and the toolbar edge gets a vertical split. Inside the plot,
// a configured cursor wins; otherwise the move cursor shows only while plot dragging is allowed.
Qt::CursorShape CursorOf(TChartElement e, const TQSMouseActions& m) {
    using E = TChartElement;
    switch (e) {
    case E::Legend:
    case E::ChartTitle:
    case E::AxisXTitle:
    case E::AxisYTitle:
        return Qt::SizeAllCursor;
    case E::PlotLeft:
    case E::PlotRight:
        return Qt::SizeHorCursor;
    case E::PlotTop:
    case E::PlotBottom:
        return Qt::SizeVerCursor;
    case E::PlotTopLeft:
    case E::PlotBottomRight:
        return Qt::SizeFDiagCursor;
    case E::PlotTopRight:
    case E::PlotBottomLeft:
        return Qt::SizeBDiagCursor;
    case E::ToolBarEdge:
        return Qt::SplitVCursor;
    case E::PlotInside:
        if (m.UsePlotAreaCursor)
            return static_cast<Qt::CursorShape>(m.PlotAreaCursor);
        return m.Zoom.PlotAreaMoveEnabled ? Qt::SizeAllCursor : Qt::ArrowCursor;
    case E::None:
        break;
    }
    return Qt::ArrowCursor;
}

} // namespace

// The strip is the top StripHeight() pixels across the full widget width, and it counts only while
// the toolbar is visible.
bool TQSGraph::OnToolBarStrip(const QPoint& at) const {
    return FChart.ToolBarSettings.Visible && at.y() >= 0 &&
           at.y() < FChart.ToolBarSettings.StripHeight() && at.x() >= 0 && at.x() < width();
}

// A hidden label yields an empty string even though its text is still set.
QString TQSGraph::ShownHint() const {
    return FHint->isVisible() ? FHint->text() : QString();
}

QWidget* TQSGraph::HintWindow() const {
    return FHint;
}

// Clearing FHintHit as well keeps a hidden hint from leaving a stale point behind.
void TQSGraph::HideHint() {
    FHint->hide();
    FHintHit = {};
}

// Runs on moves with no button held. The hint is hidden when hints are off, the application is not
// active, no point is near, OnGetHint vetoes it, or the text ends up empty.
void TQSGraph::UpdateHint(const QPoint& at) {
    if (!FChart.MouseActions.AllowHint ||
        QGuiApplication::applicationState() != Qt::ApplicationActive) {
        HideHint();
        return;
    }
    const TChartLayout layout = CurrentLayout();
    const TPointHit hit = FChart.FindPoint(layout, at.x(), at.y());
    if (!hit.Found()) {
        HideHint();
        return;
    }
    const TQSLineData& line = FChart.LinesList[hit.Line];
    std::string text = FChart.HintText(hit);
    bool canShow = true;
    if (OnGetHint)
        OnGetHint(line.IdentName, canShow, text, line.X(hit.Point), line.Y(hit.Point), hit.Point,
                  hit.Line);
    if (!canShow || text.empty()) {
        HideHint();
        return;
    }
    FHintHit = hit;
    FHint->setText(QString::fromStdString(text));
    FHint->adjustSize();
    // Centred on the point (plus 2 pixels), its top 14 pixels and half its height below it.
    int px = at.x(), py = at.y();
    // Ordinary lines anchor the hint at the found point's screen position; other lines keep the
    // cursor position.
    if (line.IsOrdinary()) {
        px = FChart.ScreenX(layout, line.X(hit.Point));
        py = FChart.ScreenY(layout, line.Y(hit.Point));
    }
    const QPoint global = mapToGlobal(QPoint(px, py));
    // Example: a 100×20 label for a point at global (500, 300) is placed at left 500+2−50 = 452
    // and top 300+14+10 = 324.
    FHint->move(global.x() + 2 - FHint->width() / 2, global.y() + 14 + FHint->height() / 2);
    FHint->show();
}

// Ctrl and Shift go to ElementAt, so the same pixel can resolve to a different element depending
// on the keys held.
void TQSGraph::UpdateCursor(const QPoint& at, Qt::KeyboardModifiers modifiers) {
    const TChartElement element =
        FChart.ElementAt(CurrentLayout(), at.x(), at.y(), modifiers & Qt::ControlModifier,
                         modifiers & Qt::ShiftModifier);
    setCursor(CursorOf(element, FChart.MouseActions));
}

// Captures everything a drag measures from: layout, plot, ranges and modifiers at press time. Move
// and release use these values rather than the current ones, because Changed() alters the layout
// while dragging. Then chooses FDrag from the button, keys and element under the press.
void TQSGraph::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    const Qt::KeyboardModifiers mods = event->modifiers();
    HideHint();
    // A running animation is ended through RestoreAfterAnimation before anything is captured, so
    // the press works from the state that call leaves.
    FAnimation.Timer.isActive() ? RestoreAfterAnimation() : void();
    FPressLayout = CurrentLayout();
    const TRect& plot = FPressLayout.Plot;
    FPress = FCurrent = pos;
    FPressModifiers = mods;
    FMoved = false;
    FDrag = Drag::None;
    FPressPlot = plot;
    FPressRanges = FChart.CurrentRanges();
    const TQSMouseActions& m = FChart.MouseActions;
    const bool ctrl = mods & Qt::ControlModifier, shift = mods & Qt::ShiftModifier;
    const bool insidePlot = FPressLayout.Drawable && plot.Contains(pos.x(), pos.y());
    const TChartElement element = FChart.ElementAt(FPressLayout, pos.x(), pos.y(), ctrl, shift);

    if (event->button() == Qt::LeftButton) {
        // Any left press first removes the point box and fixed marks.
        FPointBox.reset();
        if (m.Scan.Fix)
            FScan.reset();
        if (m.FixedSelectRegion.Enabled)
            FSelect.reset();
        update();
        // Legend check boxes take precedence over everything else; a negative index means no box
        // was hit.
        if (const int line = FChart.LegendCheckAt(FPressLayout, pos.x(), pos.y()); line >= 0) {
            ToggleLine(line);
            return;
        }
        // A press on the toolbar strip only records a StripClick, except on the toolbar's edge,
        // which falls through to element dragging.
        if (OnToolBarStrip(pos) && element != TChartElement::ToolBarEdge) {
            FDrag = Drag::StripClick;
            return;
        }
        const bool plotResize = m.ResizeOptions.Contains(TQSResizeOption::roPlotArea);
        // Legend, titles and the toolbar edge can always be dragged; plot edges can be dragged
        // only when the roPlotArea resize option is set.
        if (Has(element,
                {TChartElement::Legend, TChartElement::ChartTitle, TChartElement::AxisXTitle,
                 TChartElement::AxisYTitle, TChartElement::ToolBarEdge}) ||
            (IsPlotEdge(element) && plotResize)) {
            FDrag = Drag::Element;
            FElement = element;
            // Only the legend and the three titles read FPressRect in DragElementTo; edge and
            // toolbar-edge presses fall to YTitleRect, which goes unread.
            FPressRect = element == TChartElement::Legend       ? FPressLayout.LegendRect
                         : element == TChartElement::ChartTitle ? FPressLayout.ChartTitleRect
                         : element == TChartElement::AxisXTitle ? FPressLayout.XTitleRect
                                                                : FPressLayout.YTitleRect;
            return;
        }
        if (!insidePlot)
            return;
        // A Ctrl press on a point reports it and stops. With no point found, the press continues
        // to region or scan handling.
        if (ctrl && m.SelectRegion.AllowSelectPoint && OnCtrlPointSelect) {
            const TPointHit hit = FChart.FindPoint(FPressLayout, pos.x(), pos.y());
            if (hit.Found()) {
                OnCtrlPointSelect(hit.Line, hit.Point);
                return;
            }
        }
        // When both region kinds are enabled, the interactive region's settings, including
        // NeedCtrl, decide.
        const TQSSelectRegion& region =
            m.SelectRegion.Enabled ? m.SelectRegion : m.FixedSelectRegion;
        const bool regions = m.SelectRegion.Enabled || m.FixedSelectRegion.Enabled;
        // A region starts with Ctrl, or without Ctrl when scanning is off and the region does not
        // need Ctrl. Otherwise scanning, if enabled, takes the press. For example, with scanning
        // enabled and no Ctrl, the press scans.
        if (regions && (ctrl || (!m.Scan.Enabled && !region.NeedCtrl))) {
            FDrag = Drag::SelectRegion;
        } else if (m.Scan.Enabled) {
            FDrag = Drag::Scan;
            FScan = pos;
            // The scan values are written into MouseActions, where they are refreshed on every
            // move.
            FChart.MouseActions.Scan.CoorX = FChart.ValueX(FPressLayout, pos.x());
            FChart.MouseActions.Scan.CoorY = FChart.ValueY(FPressLayout, pos.y());
            update();
        }
        return;
    }
    if (event->button() != Qt::RightButton)
        return;
    // A right press on a plot edge stretches one axis. Top and bottom edges stretch X, while left,
    // right and corner edges stretch Y. A press right of the centre (for X) or above it (for Y)
    // keeps the axis minimum fixed.
    if (IsPlotEdge(element) && m.Zoom.ScaleMoveEnabled) {
        FDrag = Drag::Stretch;
        FStretchX = Has(element, {TChartElement::PlotBottom, TChartElement::PlotTop});
        if (FStretchX) {
            FStretchMinFixed = pos.x() > (plot.Left + plot.Right) / 2;
            FPressValue = FChart.ValueX(FPressLayout, pos.x());
        } else {
            FStretchMinFixed = pos.y() < (plot.Top + plot.Bottom) / 2;
            FPressValue = FChart.ValueY(FPressLayout, pos.y());
        }
        return;
    }
    // Shift+right inside the plot moves it. The pre-move ranges go into the history at press time,
    // so one undo returns there; ApplyRanges then changes the axes without further history
    // entries.
    if (insidePlot && shift && !ctrl && m.Zoom.PlotAreaMoveEnabled) {
        FDrag = Drag::MovePlot;
        FHistory.Push(FPressRanges);
        SyncToolBar();
        return;
    }
    // Any other right press stays a RightClick. It can become a zoom rectangle on move, or a click
    // zoom or menu on release.
    FDrag = Drag::RightClick;
}

void TQSGraph::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    // With no button held, the move only updates the cursor and the hint.
    if (event->buttons() == Qt::NoButton) {
        UpdateCursor(pos, event->modifiers());
        UpdateHint(pos);
        return;
    }
    FCurrent = pos;
    // A 4-pixel Manhattan threshold: moving 2 right and 2 down counts as moved. The flag stays set
    // until the next press.
    if ((pos - FPress).manhattanLength() >= 4)
        FMoved = true;
    const TRect& plot = FPressLayout.Plot;
    switch (FDrag) {
    case Drag::RightClick:
        // A right drag becomes a zoom rectangle only past the threshold, with zooming enabled, a
        // press inside the plot and no Ctrl at press time, since Ctrl+right-click belongs to click
        // zoom.
        if (FMoved && FChart.MouseActions.Zoom.Enabled && plot.Contains(FPress.x(), FPress.y()) &&
            !(FPressModifiers & Qt::ControlModifier))
            FDrag = Drag::ZoomRect;
        update();
        break;
    case Drag::ZoomRect:
    case Drag::SelectRegion:
        if (FDrag == Drag::SelectRegion)
            FSelect = QRect(FPress, pos).normalized() &
                      QRect(plot.Left, plot.Top, plot.Width() + 1, plot.Height() + 1);
        update();
        break;
    case Drag::MovePlot:
        MovePlotTo(pos);
        break;
    case Drag::Stretch:
        if (FMoved)
            StretchTo(pos);
        break;
    case Drag::Element:
        DragElementTo(pos);
        break;
    case Drag::Scan:
        // The cross-hair is clamped to the plot, so the scanned values stay within the shown
        // ranges.
        FScan = QPoint(std::clamp(pos.x(), plot.Left, plot.Right),
                       std::clamp(pos.y(), plot.Top, plot.Bottom));
        FChart.MouseActions.Scan.CoorX = FChart.ValueX(FPressLayout, FScan->x());
        FChart.MouseActions.Scan.CoorY = FChart.ValueY(FPressLayout, FScan->y());
        update();
        break;
    case Drag::StripClick:
    case Drag::None:
        break;
    }
}

// The rectangle between the press and the current point, clipped to the plot. astVert spans the
// full height, so only X changes; astHorz spans the full width, so only Y changes. This matches
// the axes that RectangleRanges updates.
QRect TQSGraph::ZoomRectShown() const {
    const TRect& p = FPressLayout.Plot;
    const QRect plot(p.Left, p.Top, p.Width() + 1, p.Height() + 1);
    QRect rect = QRect(FPress, FCurrent).normalized() & plot;
    switch (FChart.MouseActions.Zoom.ShowType) {
    case TQSZoomShowType::astVert:
        rect.setTop(plot.top());
        rect.setBottom(plot.bottom());
        break;
    case TQSZoomShowType::astHorz:
        rect.setLeft(plot.left());
        rect.setRight(plot.right());
        break;
    case TQSZoomShowType::astNormal:
        break;
    }
    return rect;
}

// Starts from the press-time ranges, so an axis the show type leaves alone keeps its range. Screen
// y grows downward, so the bottom pixel gives YMin and the top pixel gives YMax.
TQSCoorData TQSGraph::RectangleRanges(const QRect& rect) {
    TQSCoorData r = FPressRanges;
    const TQSZoomShowType show = FChart.MouseActions.Zoom.ShowType;
    if (show != TQSZoomShowType::astHorz) {
        r.XMin = FChart.ValueX(FPressLayout, rect.left());
        r.XMax = FChart.ValueX(FPressLayout, rect.right());
    }
    if (show != TQSZoomShowType::astVert) {
        r.YMin = FChart.ValueY(FPressLayout, rect.bottom());
        r.YMax = FChart.ValueY(FPressLayout, rect.top());
    }
    return r;
}

void TQSGraph::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    // FDrag is reset before dispatching, so anything called below sees no drag in progress.
    const Drag drag = FDrag;
    FDrag = Drag::None;
    const TQSMouseActions& m = FChart.MouseActions;
    const bool inside = FPressLayout.Plot.Contains(FPress.x(), FPress.y());
    switch (drag) {
    case Drag::ZoomRect: {
        FCurrent = pos;
        const QRect rect = ZoomRectShown();
        // A rectangle 1 pixel or less wide or high zooms nothing.
        if (rect.width() > 1 && rect.height() > 1)
            ZoomTo(RectangleRanges(rect));
        break;
    }
    case Drag::RightClick:
        if (FMoved) // a drag that zoomed nothing is no click
            break;
        // Ctrl+right-click inside the plot zooms in, and with Shift also held it zooms out. Any
        // other plain right click opens the menu at the release point.
        if ((FPressModifiers & Qt::ControlModifier) && m.Zoom.ScaleClickEnabled && inside)
            ClickZoom(FPress, !(FPressModifiers & Qt::ShiftModifier));
        else
            ShowPopupMenu(pos);
        break;
    case Drag::StripClick: {
        // The full options dialog opens only when Shift, Ctrl and Alt are all held at both press
        // and release, and the release is still on the strip.
        const Qt::KeyboardModifiers all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
        if (OnToolBarStrip(pos) && (FPressModifiers & all) == all &&
            (event->modifiers() & all) == all && OpenOptions)
            OpenOptions(std::nullopt, -1);
        break;
    }
    case Drag::Scan:
        // Without Fix the cross-hair disappears on release. With Fix it stays until the next left
        // press clears it.
        if (!m.Scan.Fix)
            FScan.reset();
        break;
    case Drag::SelectRegion:
        // Only the interactive region stores its values, from bottom to top in Y. A fixed region
        // keeps FSelect shown until the next left press.
        if (!m.FixedSelectRegion.Enabled && FSelect) {
            TQSSelectRegion& region = FChart.MouseActions.SelectRegion;
            region.StartX = FChart.ValueX(FPressLayout, FSelect->left());
            region.EndX = FChart.ValueX(FPressLayout, FSelect->right());
            region.StartY = FChart.ValueY(FPressLayout, FSelect->bottom());
            region.EndY = FChart.ValueY(FPressLayout, FSelect->top());
            if (!region.Fix)
                FSelect.reset();
        }
        break;
    case Drag::MovePlot:
    case Drag::Stretch:
    case Drag::Element:
        // These drags changed the chart on every move; ZoomChanged is emitted once, at the end.
        emit ZoomChanged();
        break;
    case Drag::None:
        break;
    }
    update();
}

// With FindPoint enabled, a left double-click inside the plot stores the nearest point's values in
// MouseActions. It places the box 6 pixels right of and below the point, with each value formatted
// for its axis, then reports the point.
void TQSGraph::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (event->button() != Qt::LeftButton || !FChart.MouseActions.FindPoint.Enabled)
        return;
    const TChartLayout layout = CurrentLayout();
    if (!layout.Plot.Contains(pos.x(), pos.y()))
        return;
    const TPointHit hit = FChart.FindPoint(layout, pos.x(), pos.y());
    if (!hit.Found())
        return;
    const TQSLineData& line = FChart.LinesList[hit.Line];
    const double x = line.X(hit.Point), y = line.Y(hit.Point);
    FChart.MouseActions.FindPoint.CoorX = x;
    FChart.MouseActions.FindPoint.CoorY = y;
    const QPoint at(FChart.ScreenX(layout, x), FChart.ScreenY(layout, y));
    FPointBox =
        PointBox{at + QPoint(6, 6),
                 QString::fromStdString("X = " + FChart.CoordinateText(x, FChart.AxisX) +
                                        "   Y = " + FChart.CoordinateText(y, FChart.AxisY))};
    update();
    if (OnDblClickPointSelect)
        OnDblClickPointSelect(hit.Line, hit.Point);
}

void TQSGraph::leaveEvent(QEvent* event) {
    HideHint();
    QWidget::leaveEvent(event);
}

// Flips the line's visibility, repaints, and tells listeners which legend box changed it.
void TQSGraph::ToggleLine(int line) {
    TQSLineData& data = FChart.LinesList[line];
    data.Hidden = !data.Hidden;
    Changed();
    emit LegendCheckClicked(line);
}

// Both axes zoom around the values under the click, taken from the press-time ranges. Going
// through ZoomTo records the step in the history.
void TQSGraph::ClickZoom(const QPoint& at, bool zoomIn) {
    TQSCoorData r = FPressRanges;
    ZoomMath::ClickZoom(r.XMin, r.XMax, FChart.ValueX(FPressLayout, at.x()), FChart.AxisX.IsLog(),
                        zoomIn);
    ZoomMath::ClickZoom(r.YMin, r.YMax, FChart.ValueY(FPressLayout, at.y()), FChart.AxisY.IsLog(),
                        zoomIn);
    ZoomTo(r);
}

// Shifts both ranges by the drag so the content follows the mouse. Example: linear X from 0 to 100
// over 200 pixels with dx = 50 gives XMin = −25 and XMax = 75. Y adds dy because screen y grows
// downward. Justification overrides are cleared so they do not reposition the ranges.
void TQSGraph::MovePlotTo(const QPoint& at) {
    const TQSCoorData& r = FPressRanges;
    const int dx = at.x() - FPress.x(), dy = at.y() - FPress.y();
    const int lenX = FChart.AxisX.LenAxis, lenY = FChart.AxisY.LenAxis;
    const bool logX = FChart.AxisX.IsLog(), logY = FChart.AxisY.IsLog();
    FChart.AxisX.JustifyOverride = TQSJustifyType::jtNone;
    FChart.AxisY.JustifyOverride = TQSJustifyType::jtNone;
    ApplyRanges({ValueAt(r.XMin, r.XMax, lenX, -dx, logX), ValueAt(r.YMin, r.YMax, lenY, dy, logY),
                 ValueAt(r.XMin, r.XMax, lenX, lenX - dx, logX),
                 ValueAt(r.YMin, r.YMax, lenY, lenY + dy, logY)});
}

// The distance in pixels runs from the fixed end to the cursor. For X with the minimum fixed it is
// at.x − Left; for Y with the minimum fixed it is Bottom − at.y. ZoomMath::Stretch turns this into
// new limits, and both limits then become manual values.
void TQSGraph::StretchTo(const QPoint& at) {
    const TRect& p = FPressPlot;
    TQSAxis& axis = FStretchX ? FChart.AxisX : FChart.AxisY;
    double min = FStretchX ? FPressRanges.XMin : FPressRanges.YMin;
    double max = FStretchX ? FPressRanges.XMax : FPressRanges.YMax;
    int distance = 0;
    if (FStretchX)
        distance = FStretchMinFixed ? at.x() - p.Left : p.Right - at.x();
    else
        distance = FStretchMinFixed ? p.Bottom - at.y() : at.y() - p.Top;
    ZoomMath::Stretch(min, max, FPressValue, axis.LenAxis, distance, axis.IsLog(),
                      FStretchMinFixed);
    axis.JustifyOverride = TQSJustifyType::jtNone;
    if (FStretchMinFixed) {
        axis.AutoMax().Auto = false;
        axis.ValMax = max;
        axis.AutoMin().Auto = false;
        axis.ValMin = min;
    } else {
        axis.AutoMin().Auto = false;
        axis.ValMin = min;
        axis.AutoMax().Auto = false;
        axis.ValMax = max;
    }
    Changed();
}

// Edges set the axis margins from the control's bounds, so a corner sets two of them. The legend
// and titles are placed from their press rectangle shifted by the drag. Every case ends with a
// repaint.
void TQSGraph::DragElementTo(const QPoint& at) {
    using E = TChartElement;
    const TRect& plot = FPressLayout.Plot;
    const TRect& bounds = FPressLayout.Bounds;
    const int dx = at.x() - FPress.x(), dy = at.y() - FPress.y();
    TQSChart& c = FChart;
    const int legendRoom =
        FPressLayout.LegendShown && !c.Legend.OverPlotArea ? c.Legend.Width + c.Legend.Indent : 0;
    const auto outside = [](const TQSAxis& axis) {
        const TQSTickMark mark = axis.MajorTick.TickMark;
        return mark == TQSTickMark::tmOutside || mark == TQSTickMark::tmCross
                   ? axis.MajorTick.TickLength
                   : 0;
    };
    const bool left = Has(FElement, {E::PlotLeft, E::PlotTopLeft, E::PlotBottomLeft});
    const bool right = Has(FElement, {E::PlotRight, E::PlotTopRight, E::PlotBottomRight});
    const bool top = Has(FElement, {E::PlotTop, E::PlotTopLeft, E::PlotTopRight});
    const bool bottom = Has(FElement, {E::PlotBottom, E::PlotBottomLeft, E::PlotBottomRight});
    // Edges: at least 4 pixels from the control's edge, the axis at least 41 pixels long.
    if (left)
        c.AxisX.ShiftBegin =
            std::clamp(at.x() - bounds.Left, 4,
                       std::max(4, bounds.Width() - c.AxisX.ShiftEnd - legendRoom - 41));
    if (right)
        c.AxisX.ShiftEnd =
            std::clamp(bounds.Right - at.x() - legendRoom, 4,
                       std::max(4, bounds.Width() - c.AxisX.ShiftBegin - legendRoom - 41));
    if (top)
        c.AxisY.ShiftEnd = std::clamp(at.y() - bounds.Top, 4,
                                      std::max(4, bounds.Height() - c.AxisY.ShiftBegin - 41));
    if (bottom)
        c.AxisY.ShiftBegin = std::clamp(bounds.Bottom - at.y(), 4,
                                        std::max(4, bounds.Height() - c.AxisY.ShiftEnd - 41));
    const TRect moved{FPressRect.Left + dx, FPressRect.Top + dy, FPressRect.Right + dx,
                      FPressRect.Bottom + dy};
    // Places a title along its axis. Example with start 50, end 550 and width 100: position 200
    // gives haCustom with shift 150. Position 460 reaches 560 ≥ 550 and gives haRight.
    const auto along = [&](TQSTitle& title, int start, int end, int position) {
        if (position <= start)
            title.Place = TQSHorzPlace::haLeft;
        else if (position + title.Width >= end)
            title.Place = TQSHorzPlace::haRight;
        else {
            title.Place = TQSHorzPlace::haCustom;
            title.Shift = position - start;
        }
    };
    switch (FElement) {
    case E::Legend:
        // Over the plot, Indent is the legend's distance from the plot's right edge. Beside the
        // plot, its left edge cannot pass plot.Right, and ShiftEnd is recomputed so the legend
        // still fits within the bounds.
        if (c.Legend.OverPlotArea) {
            c.Legend.Indent = std::max(0, plot.Right - moved.Right);
        } else {
            const int newLeft = std::max(plot.Right, moved.Left);
            c.Legend.Indent = newLeft - plot.Right;
            c.AxisX.ShiftEnd = std::max(4, bounds.Right - newLeft - c.Legend.Width);
        }
        if (moved.Top <= plot.Top)
            c.Legend.Place = TQSVertAlign::vaTop;
        else if (moved.Bottom >= plot.Bottom)
            c.Legend.Place = TQSVertAlign::vaBottom;
        else {
            c.Legend.Place = TQSVertAlign::vaCustom;
            c.Legend.Shift = moved.Top - plot.Top;
        }
        break;
    case E::ChartTitle:
        along(c.ChartTitle, plot.Left, plot.Right, moved.Left);
        // The gap between the title's bottom and the plot's top, at least 4 pixels.
        c.ChartTitle.Indent = std::max(4, plot.Top - moved.Bottom);
        break;
    case E::AxisXTitle:
        along(c.AxisX.Title, plot.Left, plot.Right, moved.Left);
        // The gap below the plot, after the outside ticks, the label indent and the label height.
        c.AxisX.Title.Indent = std::max(4, moved.Top - (plot.Bottom + outside(c.AxisX) +
                                                        c.AxisX.MajorTick.TickLabel.Indent +
                                                        FPressLayout.XLabelsHeight));
        break;
    case E::AxisYTitle: {
        // Along the vertical axis the start is the bottom.
        const int fromStart = plot.Bottom - moved.Bottom;
        // Measured from the plot's bottom, so start is 0 and end is the plot height.
        along(c.AxisY.Title, 0, plot.Height(), fromStart);
        c.AxisY.Title.Indent =
            std::max(4, plot.Left - outside(c.AxisY) - c.AxisY.MajorTick.TickLabel.Indent -
                            FPressLayout.YLabelsWidth - moved.Right);
        break;
    }
    case E::ToolBarEdge: {
        TQSToolBarSettings& t = c.ToolBarSettings;
        // The space kept below the buttons follows the cursor and never goes below 0.
        t.ButtonDown = std::max(0, at.y() - t.ButtonTop - t.ButtonHeight);
        break;
    }
    default:
        break;
    }
    Changed();
}

// With the internal menu off, the owner's menu shows if one is set, and otherwise nothing shows.
// The internal menu deletes itself when closed.
void TQSGraph::ShowPopupMenu(const QPoint& at) {
    const QPoint global = mapToGlobal(at);
    if (!FChart.MouseActions.AllowPopupMenu) {
        if (OwnerPopupMenu)
            OwnerPopupMenu->popup(global);
        return;
    }
    auto* menu = new TQSInternalPopupMenu(*this, CurrentLayout(), at);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(global);
}

} // namespace kam
