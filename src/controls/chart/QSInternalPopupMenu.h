#pragma once

#include "QSChart.h"

#include <QMenu>

namespace kam {

class TQSGraph;

// What the internal popup menu was opened on.
enum class TPopupTarget : std::uint8_t {
    PlotArea,
    Legend,
    ChartTitle,
    AxisXTitle,
    AxisYTitle,
    AxisX,
    AxisY,
    Point,
    Outside
};

// The chart's own popup menu; its entries depend on the element under the mouse.
class TQSInternalPopupMenu : public QMenu {
    Q_OBJECT
public:
    TQSInternalPopupMenu(TQSGraph& graph, const TChartLayout& layout, const QPoint& at);

    TPopupTarget Target() const { return FTarget; }
    // The element under a point of the chart, and for a point its line.
    static TPopupTarget TargetAt(const TQSChart& chart, const TChartLayout& layout,
                                 const QPoint& at, TPointHit& hit);
    // The entry with this text (ampersands included), or null; entries of submenus too.
    QAction* Entry(const QString& text) const;

private:
    QString Text(int text) const;
    void Build();
    void AddFontEntries(QMenu* menu, TQSFontData& font);
    void AddBorderEntries(QMenu* menu, TQSCustomBorderArea& area);
    void AddGridEntries(QMenu* menu, TQSTickFields& tick, bool major);
    TQSCustomTitle* TargetTitle();
    TQSAxis* TargetAxis();
    void Done();

    TQSGraph& FGraph;
    TQSChart& FChart;
    TPopupTarget FTarget = TPopupTarget::Outside;
    TPointHit FHit;
};

} // namespace kam
