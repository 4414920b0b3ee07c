#pragma once

#include <QWidget>

#include <array>
#include <cstdint>

class QToolButton;

namespace kam {

// The buttons of the bioassay chart's tool bar, in their order.
enum class TDPUMChartButton : std::uint8_t {
    AutoScale,
    HorizontalLog,
    VerticalLog,
    HorizontalMajorGrid,
    HorizontalMinorGrid,
    VerticalMajorGrid,
    VerticalMinorGrid,
    Legend,
    LegendOverPlot,
    ShowLines,
    Save,
    Copy
};
inline constexpr int DPUMChartButtonCount = 12;

// The row of buttons above the bioassay chart, each in its initial state. Of the two grid
// buttons of an axis one or none is down.
class TDPUMChartToolBar : public QWidget {
    Q_OBJECT
public:
    explicit TDPUMChartToolBar(QWidget* parent = nullptr);

    QToolButton* Button(TDPUMChartButton button) const;
    bool IsDown(TDPUMChartButton button) const;
    // Sets the state without telling anyone.
    void SetDown(TDPUMChartButton button, bool down);

signals:
    void toggled(TDPUMChartButton button, bool down);
    void pushed(TDPUMChartButton button);

private:
    void ButtonToggled(TDPUMChartButton button, bool down);
    std::array<QToolButton*, DPUMChartButtonCount> FButtons{};
};

} // namespace kam
