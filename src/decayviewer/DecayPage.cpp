#include "DecayPage.h"

#include "chart/QSGraph.h"
#include "common/ShortestDecimal.h"
#include "grid/QSStringGrid.h"
#include "inputs/QSActivityUnitComboBox.h"
#include "inputs/QSFloatEdit.h"
#include "inputs/QSTimeUnitComboBox.h"
#include "nuclides/DemonstrationDecayData.h"
#include "nuclides/RNXindex.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>

namespace kam {
namespace {

constexpr double SecondsPerDay = 86400;
constexpr double ShortestChartTime = 1e-6;
constexpr double LongestChartTime = 1e10 * 365.25 * SecondsPerDay;
constexpr int ChartPoints = 120;
// The chosen time lies this far inside the time axis, and the largest activity this far below
// the top of the plot.
constexpr double RoomAroundChosenTime = 3;
constexpr double RoomAboveLargest = 3;
// Activities this far below the initial one would only stretch the logarithmic axis.
constexpr double SmallestCharted = 1e-12;

constexpr TColor MemberColors[] = {0x00C00000, 0x000000FF, 0x00008000, 0x00800080,
                                   0x00008080, 0x00FF8000, 0x00808000, 0x00FF00FF,
                                   0x00404040, 0x00000080, 0x0000C0C0, 0x00800000};
constexpr TColor TimeLineColor = 0x00000000;

void SetUpLogAxis(TQSAxis& axis) {
    axis.ViewStyle = TQSViewStyle::vsLogarithmic;
    axis.MajorTick.TickLabel.LogNumberFormat = TQSLogNumberFormat::nfCustom;
    axis.MajorTick.TickLabel.LogNumberFormatStr = "0.##e-0";
}

QLabel* Caption(const char* text, QWidget* parent) {
    return new QLabel(QString::fromUtf8(text), parent);
}

} // namespace

TDecayPage::TDecayPage(TRNXindex& index, QWidget* parent) : QWidget(parent), FIndex(index) {
    // The spectrum's pages set the panel's width; this page fits whatever is left.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setMinimumWidth(1);
    setToolTip(QStringLiteral("Ctrl+Shift+C copies the table"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(BuildInputs());
    FMessage = new QLabel(this);
    FMessage->setObjectName("lbDecayMessage");
    FMessage->setStyleSheet(QStringLiteral("color: #c00000"));
    FMessage->setWordWrap(true);
    FMessage->hide();
    layout->addWidget(FMessage);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    FGrid = new TQSStringGrid(splitter);
    FGrid->setObjectName("sgDecay");
    FGraph = new TQSGraph(splitter);
    FGraph->setObjectName("DecayChart");
    splitter->addWidget(FGrid);
    splitter->addWidget(FGraph);
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);
    layout->addWidget(splitter, 1);
    SetUpGrid();
    SetUpChart();
}

TDecayPage::~TDecayPage() = default;

QWidget* TDecayPage::BuildInputs() {
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 2, 4, 2);
    FActivity = new TQSFloatEdit(bar);
    FActivity->setObjectName("feDecayActivity");
    FActivity->Logic().SetMinValue(0);
    FActivity->Logic().SetMinValueEnabled(true);
    FActivity->SetValue(1);
    FActivityUnit = new TQSActivityUnitComboBox(bar);
    FTime = new TQSFloatEdit(bar);
    FTime->setObjectName("feDecayTime");
    FTime->Logic().SetMinValue(0);
    FTime->Logic().SetMinValueEnabled(true);
    FTime->SetValue(30);
    FTimeUnit = new TQSTimeUnitComboBox(bar);
    FTimeUnit->SetEnabledTimeUnits({TQSTimeUnit::tuYear, TQSTimeUnit::tuDay, TQSTimeUnit::tuHour,
                                    TQSTimeUnit::tuMin, TQSTimeUnit::tuSec});
    FTimeUnit->SetValue(TQSTimeUnit::tuDay);
    row->addWidget(Caption("Initial activity:", bar));
    row->addWidget(FActivity);
    row->addWidget(FActivityUnit);
    row->addSpacing(12);
    row->addWidget(Caption("Time:", bar));
    row->addWidget(FTime);
    row->addWidget(FTimeUnit);
    row->addStretch(1);
    for (TQSFloatEdit* edit : {FActivity, FTime}) {
        edit->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0")) * 14);
        connect(edit, &TQSFloatEdit::OnChange, this, &TDecayPage::Recompute);
    }
    connect(FActivityUnit, &TQSActivityUnitComboBox::OnChange, this, &TDecayPage::Recompute);
    connect(FTimeUnit, &TQSTimeUnitComboBox::OnChange, this, &TDecayPage::Recompute);
    return bar;
}

void TDecayPage::SetUpGrid() {
    TQSGridModel& m = FGrid->Model();
    m.SetColCount(5);
    m.SetRowCount(2);
    m.SetFixedCols(1);
    m.SetFixedRows(1);
    m.InnerCellsFormat.Normal.Color = ClWhite;
    FGrid->OnGetInnerCellFormat = [](int, int, TQSDrawCellFormat& format, TRect&, TQSGridDrawState&,
                                     std::string&) {
        format.HorzAlignment = TQSHorzAlignment::haRight;
    };
}

void TDecayPage::SetUpChart() {
    TQSChart& c = FGraph->Chart();
    SetUpLogAxis(c.AxisX);
    SetUpLogAxis(c.AxisY);
    c.AxisX.ShiftBegin = 75;
    c.AxisY.ShiftBegin = 55;
    c.Legend.Visible = true;
    // A long chain's members do not fit beside the plot; under it they take as many columns
    // as fit and the plot keeps its width.
    c.Legend.BelowPlot = true;
    c.Legend.DistanceBetweenColumns = 16;
    c.Legend.Indent = 8;
}

const char* TDecayPage::TimeSymbol(TQSTimeUnit unit) {
    switch (unit) {
    case TQSTimeUnit::tuYear:
        return "y";
    case TQSTimeUnit::tuDay:
        return "d";
    case TQSTimeUnit::tuHour:
        return "h";
    case TQSTimeUnit::tuMin:
        return "min";
    default:
        return "s";
    }
}

std::string TDecayPage::TimeNumberText() const {
    return ShortestTypedText(FTime->Value());
}

std::string TDecayPage::TimeArgument() const {
    return TimeNumberText() + TimeSymbol(FTimeUnit->Value());
}

double TDecayPage::Seconds() const {
    return FTime->Value() * SecondsPerDay / TimeUnitFactor(FTimeUnit->Value());
}

void TDecayPage::ShowRNX(const TRNXnode& node) {
    FRootName = node.RNXname.str();
    FDemonstration = IsDemonstrationDecayData(FIndex);
    Recompute();
}

// An inventory the index cannot compute (a member without a half-life in a damaged index).
void TDecayPage::ShowNoCalculation(const std::string& why) {
    FRun.reset();
    FTable.reset();
    FMessage->setText(QString::fromStdString("No decay calculation for " + FRootName + ": " + why));
    FMessage->show();
    TQSGridModel& m = FGrid->Model();
    m.SetRowCount(2);
    for (int col = 0; col < m.ColCount(); ++col)
        for (int row = 0; row < m.RowCount(); ++row)
            m.SetCells(col, row, "");
    FGrid->LayoutChanged();
    FGrid->viewport()->update();
    FGraph->Chart().LinesList.Clear();
    FGraph->Chart().ChartTitle.Text.clear();
    SetAxisTitles();
    FGraph->DataReplaced();
}

std::string TDecayPage::TableText() const {
    return FTable ? FTable->Tsv() : std::string();
}

TDecayRequest TDecayPage::Request() const {
    TDecayRequest request;
    request.Items = {{FRootName, ShortestTypedText(FActivity->Value())}};
    request.ActivityUnit = FActivityUnit->Value();
    request.Times = {TimeArgument()};
    request.Ratio = request.Cumulative = true;
    return request;
}

void TDecayPage::Recompute() {
    if (FRootName.empty())
        return;
    try {
        FRun = std::make_unique<TDecayRun>(FIndex, Request());
    } catch (const std::exception& error) {
        ShowNoCalculation(error.what());
        return;
    }
    FMessage->hide();
    FTable.emplace(*FRun, TDecayTable::Options{FRun->Request().ActivityUnit});
    FillGrid();
    FillChart(FRun->Calculator());
}

void TDecayPage::FillGrid() {
    TQSGridModel& m = FGrid->Model();
    m.SetColCount(FTable->ColCount());
    m.SetRowCount(FTable->RowCount() + 1);
    const QFontMetrics metrics(FGrid->font());
    for (int col = 0; col < FTable->ColCount(); ++col) {
        int width = metrics.horizontalAdvance(QString::fromStdString(FTable->Header()[col]));
        m.SetCells(col, 0, FTable->Header()[col]);
        for (int row = 0; row < FTable->RowCount(); ++row) {
            m.SetCells(col, row + 1, FTable->Cell(col, row));
            width = std::max(
                width, metrics.horizontalAdvance(QString::fromStdString(FTable->Cell(col, row))));
        }
        m.SetColWidth(col, width + 12);
    }
    FGrid->LayoutChanged();
    FGrid->viewport()->update();
}

// The chart's times reuse the steps the table's time built. They span the chain's half-lives
// and the chosen time.
void TDecayPage::FillChart(TDecayCalculator& calculator) {
    TQSChart& c = FGraph->Chart();
    c.LinesList.Clear();
    const auto& members = FRun->Chain().Members();
    double shortest = members[0].HalfLifeSeconds;
    for (const TDecayMember& member : members)
        if (!member.Stable())
            shortest = std::min(shortest, member.HalfLifeSeconds);
    const double chosen = Seconds();
    double first = std::clamp(shortest / 1000, ShortestChartTime, LongestChartTime);
    double last = std::clamp(10 * members[0].HalfLifeSeconds, first * 10, LongestChartTime);
    if (chosen > 0) {
        first = std::min(first, chosen / RoomAroundChosenTime);
        last = std::max(last, chosen * RoomAroundChosenTime);
    }
    const double perSecond = TimeUnitFactor(FTimeUnit->Value()) / SecondsPerDay;
    const TQSActivityUnit unit = FActivityUnit->Value();
    const double initial = std::accumulate(calculator.RootActivityBq().begin(),
                                           calculator.RootActivityBq().end(), 0.0);
    std::vector<TQSLineData*> lines(members.size(), nullptr);
    for (std::size_t m = 0; m < members.size(); ++m) {
        if (members[m].Stable())
            continue;
        lines[m] = &c.AddLine(members[m].Name, MemberColors[m % std::size(MemberColors)],
                              TQSLineStyle::lsLinear, true, 2, false, TQSPointStyle::psPoint,
                              TQSPointShape::ptCircle, 3);
        lines[m]->LineTitle.Text = members[m].Name;
    }
    double largest = 0;
    for (int i = 0; i < ChartPoints; ++i) {
        const double seconds = first * std::pow(last / first, i / (ChartPoints - 1.0));
        const TDecayState state = calculator.At(seconds);
        for (std::size_t m = 0; m < members.size(); ++m)
            if (lines[m] && state.Activity[m] > SmallestCharted * initial) {
                const double shown = ActivityFromBq(state.Activity[m], unit);
                lines[m]->AddPoint(seconds * perSecond, shown);
                largest = std::max(largest, shown);
            }
    }
    if (chosen > 0)
        c.AddConstX("time", TimeLineColor, 1, chosen * perSecond).ShowInLegend = false;
    c.AxisX.AutoMinLog = {true, TQSAutoType::atAutoValue, first * perSecond};
    c.AxisX.AutoMaxLog = {true, TQSAutoType::atAutoValue, last * perSecond};
    // Kept when the chart's own scaling returns to automatic.
    TQSAutoData& top = c.AxisY.AutoMaxLog;
    top.AutoType = largest > 0 ? TQSAutoType::atAutoValue : TQSAutoType::atLinesData;
    top.AutoValue = largest * RoomAboveLargest;
    SetAxisTitles();
    c.ChartTitle.Text =
        FRootName + " chain" + (FDemonstration ? " (demonstration decay data)" : "");
    FGraph->DataReplaced();
}

void TDecayPage::SetAxisTitles() {
    TQSChart& c = FGraph->Chart();
    c.AxisX.Title.Text =
        "Time, " + std::string(TimeUnitShortName(FTimeUnit->Value(), TQSLanguage::l_English));
    c.AxisY.Title.Text = "Activity, " + std::string(ActivityUnitText(FActivityUnit->Value(),
                                                                     TQSLanguage::l_English));
}

} // namespace kam
