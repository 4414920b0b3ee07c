/*
 * Builds the bioassay chart's row of tool buttons from a table of entries, each giving the
 * button's hint, whether it toggles, its initial state and whether a gap comes before it. Icons
 * come from the chart control's tool bar pictures where a mapping exists; the show-lines button
 * and the two minor-grid buttons get icons painted here. Toggle buttons report through toggled and
 * plain buttons through pushed. When a grid button goes down, its partner on the same axis is
 * released silently, so at most one grid button per axis is down.
 */
#include "DPUMChartToolBar.h"

#include "chart/ToolBarIcons.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>

#include <map>

namespace kam {
namespace {

using B = TDPUMChartButton;

// Toggle makes the button checkable, Down is its initial checked state, and StartsGroup puts a
// 6-pixel gap before it.
struct ButtonEntry {
    B Button;
    const char* Hint;
    bool Toggle;
    bool Down;
    bool StartsGroup;
};

// The constructor stores each button at its enum ordinal, so every enum value must appear exactly
// once or its FButtons slot stays null. Both major-grid buttons start down and both minor ones up,
// which keeps the one-per-axis rule from the start.
constexpr ButtonEntry Buttons[DPUMChartButtonCount] = {
    {B::AutoScale, "Auto-scaling", true, true, false},
    {B::HorizontalLog, "Logarithmic/linear horizontal axis", true, true, false},
    {B::VerticalLog, "Logarithmic/linear vertical axis", true, true, false},
    {B::HorizontalMajorGrid, "Horizontal major gridlines", true, true, true},
    {B::HorizontalMinorGrid, "Horizontal major&minor gridlines", true, false, false},
    {B::VerticalMajorGrid, "Vertical major gridlines", true, true, false},
    {B::VerticalMinorGrid, "Vertical major&minor gridlines", true, false, false},
    {B::Legend, "Legend", true, true, true},
    {B::LegendOverPlot, "Legend is over Plot Area", true, false, false},
    {B::ShowLines, "Show lines", true, false, true},
    {B::Save, "Save chart to file", false, false, true},
    {B::Copy, "Copy chart to Clipboard", false, false, false},
};

// The pictures the chart control's own tool bar has.
const std::map<B, TQSToolBarOption> ControlIcons = {
    {B::AutoScale, TQSToolBarOption::tbAutoScale},
    {B::HorizontalLog, TQSToolBarOption::tbHorizLogAxis},
    {B::VerticalLog, TQSToolBarOption::tbVertLogAxis},
    {B::HorizontalMajorGrid, TQSToolBarOption::tbHorizMajorGrid},
    {B::VerticalMajorGrid, TQSToolBarOption::tbVertMajorGrid},
    {B::Legend, TQSToolBarOption::tbLegend},
    {B::LegendOverPlot, TQSToolBarOption::tbLegendOverPlotArea},
    {B::Save, TQSToolBarOption::tbSaveChart},
    {B::Copy, TQSToolBarOption::tbChartToClipboard},
};

// Pairs each grid button with the other grid button of the same axis, in both directions, so
// ButtonToggled can release the partner whichever one went down.
const std::map<B, B> GridPartner = {{B::HorizontalMajorGrid, B::HorizontalMinorGrid},
                                    {B::HorizontalMinorGrid, B::HorizontalMajorGrid},
                                    {B::VerticalMajorGrid, B::VerticalMinorGrid},
                                    {B::VerticalMinorGrid, B::VerticalMajorGrid}};

// Draws a four-point polyline with red dots at its points into the caller's pixmap, then ends the
// painter so the drawing is complete before the pixmap becomes an icon.
QIcon ShowLinesIcon(QPainter& painter, QPixmap& pixmap) {
    const QPolygonF points({{1, 13}, {6, 6}, {10, 9}, {15, 2}});
    painter.setPen(QPen(Qt::darkBlue, 1.5));
    painter.drawPolyline(points);
    painter.setBrush(Qt::red);
    painter.setPen(Qt::NoPen);
    for (QPointF p : points)
        painter.drawEllipse(p, 1.8, 1.8);
    painter.end();
    return QIcon(pixmap);
}

// Major lines solid, the minor ones between them dotted.
QIcon MinorGridIcon(QPainter& painter, QPixmap& pixmap, bool horizontalLines) {
    painter.setPen(QPen(Qt::black, 1));
    // With a 1-pixel pen, a rectangle from 0 to 15 traces the border of the 16-pixel pixmap.
    painter.drawRect(0, 0, 15, 15);
    const auto line = [&](int at) {
        if (horizontalLines)
            painter.drawLine(0, at, 15, at);
        else
            painter.drawLine(at, 0, at, 15);
    };
    // For i = 1 to 3 this draws solid lines at 4, 8 and 12 and dotted lines at 2, 6 and 10,
    // halfway between them and the border.
    for (int i = 1; i < 4; ++i) {
        painter.setPen(QPen(Qt::black, 1));
        line(i * 4);
        painter.setPen(QPen(Qt::gray, 1, Qt::DotLine));
        line(i * 4 - 2);
    }
    painter.end();
    return QIcon(pixmap);
}

// Only ShowLines and the two minor-grid buttons have no control picture; any other button missing
// from ControlIcons would get the vertical minor-grid icon.
QIcon ButtonIcon(B button) {
    if (const auto own = ControlIcons.find(button); own != ControlIcons.end())
        return ToolBarIcon(own->second, 16);
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    if (button == B::ShowLines)
        return ShowLinesIcon(painter, pixmap);
    return MinorGridIcon(painter, pixmap, button == B::HorizontalMinorGrid);
}

} // namespace

TDPUMChartToolBar::TDPUMChartToolBar(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    for (const ButtonEntry& entry : Buttons) {
        auto* button = new QToolButton;
        button->setToolTip(QString::fromUtf8(entry.Hint));
        button->setIcon(ButtonIcon(entry.Button));
        button->setAutoRaise(true);
        button->setCheckable(entry.Toggle);
        // The initial state is set before the signal is connected, so it emits nothing and the
        // partner rule does not run.
        button->setChecked(entry.Down);
        FButtons[static_cast<std::size_t>(entry.Button)] = button;
        // Each lambda captures its own button value, so one shared handler can tell which button
        // fired.
        const B which = entry.Button;
        if (entry.Toggle)
            connect(button, &QToolButton::toggled, this,
                    [this, which](bool down) { ButtonToggled(which, down); });
        else
            connect(button, &QToolButton::clicked, this, [this, which] { emit pushed(which); });
        if (entry.StartsGroup)
            row->addSpacing(6);
        row->addWidget(button);
    }
    row->addStretch();
}

QToolButton* TDPUMChartToolBar::Button(TDPUMChartButton button) const {
    return FButtons[static_cast<std::size_t>(button)];
}

bool TDPUMChartToolBar::IsDown(TDPUMChartButton button) const {
    return Button(button)->isChecked();
}

void TDPUMChartToolBar::SetDown(TDPUMChartButton button, bool down) {
    // The blocker silences this button's toggled signal for the scope, so neither ButtonToggled
    // nor any listener sees the change.
    const QSignalBlocker block(Button(button));
    Button(button)->setChecked(down);
}

void TDPUMChartToolBar::ButtonToggled(TDPUMChartButton button, bool down) {
    // Only a button going down releases its partner, so releasing a grid button leaves both up and
    // the axis can have no grid. The partner's release is silent, and listeners hear only about
    // the button the user pressed.
    if (const auto partner = GridPartner.find(button); down && partner != GridPartner.end())
        SetDown(partner->second, false);
    // This is emitted after the partner has been released, so a listener that checks IsDown
    // already sees the partner up.
    emit toggled(button, down);
}

} // namespace kam
