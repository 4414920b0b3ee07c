#pragma once

#include "ChartTypes.h"

#include <QDialog>

#include <functional>
#include <map>
#include <optional>
#include <vector>

class QListWidget;
class QTableWidget;

namespace kam {

class TQSGraph;
class TQSAxis;
class TQSTitle;
struct TQSBorderArea;

enum class TChartPage : std::uint8_t {
    AxisX,
    AxisY,
    ChartTitle,
    AxisXTitle,
    AxisYTitle,
    Lines,
    Legend,
    PlotArea,
    ChartArea,
    MouseActions
};

// "Chart options": pages for the axes, titles, lines with their points, legend, areas and mouse
// actions; or one element's page with a way to the full dialog. Settings change on OK; lines
// and points are inserted and deleted at once.
class TQSMainDialog : public QDialog {
    Q_OBJECT
public:
    TQSMainDialog(TQSGraph& graph, std::optional<TChartPage> page = std::nullopt,
                  QWidget* parent = nullptr);

    // Writes the pages' settings to the chart and repaints it.
    void Apply();
    bool FullRequested() const { return FFullRequested; }
    QWidget* Page(TChartPage page) const;

    // The forms of inserting; tests replace them.
    std::function<std::optional<std::pair<QString, TQSLineType>>()> AskNewLine;
    std::function<std::optional<std::pair<double, double>>()> AskNewPoint;

    void SelectLine(int index);

private:
    QString Text(int text) const;
    QWidget* AxisPage(TQSAxis& axis);
    QWidget* TitlePage(TQSTitle& title);
    QWidget* LinesPage();
    QWidget* LegendPage();
    QWidget* AreaPage(TQSBorderArea& area);
    QWidget* MousePage();
    QWidget* Build(TChartPage page);
    void FillLines();
    void FillPoints();
    void InsertLine();
    void InsertPoint();

    TQSGraph& FGraph;
    std::vector<std::function<void()>> FApply;
    std::map<TChartPage, QWidget*> FPages;
    bool FFullRequested = false;
    QListWidget* FLineList = nullptr;
    QTableWidget* FPointTable = nullptr;
};

} // namespace kam
