#include "MonitoringWindow.h"

#include "GridRoom.h"
#include "MonitoringChart.h"
#include "MonitoringInputs.h"
#include "WindowPlacement.h"
#include "dose/ProgramPreference.h"
#include "dose/VELTRNData.h"
#include "grid/QSStringGrid.h"
#include "views/MonitoringTable.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QVBoxLayout>

namespace kam {
namespace {

constexpr int LeftWidth = 360;
constexpr QSize PreferredSize(1300, 820);
constexpr QSize ChartMinimum(320, 220);
constexpr int TableMinimumHeight = 200;
constexpr int TitleHeight = 48;
constexpr int CellPadding = 10;
constexpr TColor MeetsColour = 0xC8F0C8;  // light green, 0x00BBGGRR
constexpr TColor MissesColour = 0xC8C8F8; // light red
constexpr const char* DemonstrationText = "Demonstration data - not for dose assessment";

QString IntakeText(const IntakeFunctions& functions) {
    QString text =
        QStringLiteral("%1, %2, %3")
            .arg(QString::fromStdString(functions.Radionuclide),
                 QString::fromUtf8(
                     std::string(IntakePathNames[static_cast<std::size_t>(functions.Route)])
                         .c_str()),
                 QString::fromStdString(functions.Material));
    if (functions.AmadApplies)
        text +=
            QStringLiteral(", AMAD %1 µm")
                .arg(QString::fromStdString(AMADTexts()[static_cast<std::size_t>(functions.Amad)]));
    return text;
}

// The widest text of a column: a title by its longest word, as titles wrap.
int ColumnWidth(const QFontMetrics& metrics, const MonitoringTable::Rows& rows, std::size_t col) {
    int width = 0;
    for (const QString& word : QString::fromStdString(rows.front()[col]).split(QLatin1Char(' ')))
        width = std::max(width, metrics.horizontalAdvance(word));
    for (std::size_t row = 1; row < rows.size(); ++row)
        width = std::max(width, metrics.horizontalAdvance(QString::fromStdString(rows[row][col])));
    return width + CellPadding;
}

} // namespace

TMonitoringWindow::TMonitoringWindow(TQSProgramPreference& preference, QWidget* parent)
    : QWidget(parent, Qt::Window), FPreference(preference), FIntake(new QLabel),
      FDemonstration(new QLabel(QString::fromLatin1(DemonstrationText))),
      FInputs(new TMonitoringInputs), FMessage(new QLabel),
      FCopy(new QPushButton(QStringLiteral("Copy to Clipboard"))), FGrid(new TQSStringGrid),
      FChart(new TMonitoringChart), FSplitter(new QSplitter(Qt::Vertical)) {
    setWindowTitle(QStringLiteral("Monitoring Programme"));
    FGrid->setObjectName(QStringLiteral("sgMonitoring"));
    SetUpGrid();
    auto* right = FSplitter;
    right->addWidget(FGrid);
    right->addWidget(FChart);
    // The table and the chart share the height: both are read together.
    right->setStretchFactor(0, 1);
    right->setStretchFactor(1, 1);
    right->setChildrenCollapsible(false);
    FChart->setMinimumSize(ChartMinimum);
    auto* content = new QWidget;
    auto* layout = new QHBoxLayout(content);
    layout->addWidget(BuildLeft());
    layout->addWidget(right, 1);
    // Everything scrolls inside the window, so that it fits a small screen.
    auto* scroll = new QScrollArea;
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    auto* copy = new QAction(this);
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    addAction(copy);
    connect(copy, &QAction::triggered, this, &TMonitoringWindow::CopyToClipboard);
    connect(FCopy, &QPushButton::clicked, this, &TMonitoringWindow::CopyToClipboard);
    connect(FInputs, &TMonitoringInputs::changed, this, &TMonitoringWindow::Recalc);
    ApplyUnitSettings();
    resize(PreferredSize);
}

TMonitoringWindow::~TMonitoringWindow() = default;

// The table and the chart start with half the height each, once the height is known.
void TMonitoringWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (FSplitHalved)
        return;
    FSplitHalved = true;
    const int half = FSplitter->height() / 2;
    FSplitter->setSizes({half, half});
}

QWidget* TMonitoringWindow::BuildLeft() {
    auto* part = new QWidget;
    auto* layout = new QVBoxLayout(part);
    layout->setContentsMargins(0, 0, 0, 0);
    FIntake->setWordWrap(true);
    FIntake->setStyleSheet(QStringLiteral("font-weight:bold"));
    FDemonstration->setStyleSheet(QStringLiteral("color:#c00000; font-weight:bold"));
    FDemonstration->hide();
    FMessage->setWordWrap(true);
    FMessage->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FCopy->setToolTip(QStringLiteral("Copy the head and the table as tab-separated text "
                                     "(Ctrl+Shift+C)"));
    layout->addWidget(FIntake);
    layout->addWidget(FDemonstration);
    layout->addWidget(FInputs);
    layout->addWidget(FMessage);
    layout->addWidget(FCopy, 0, Qt::AlignLeft);
    layout->addStretch();
    part->setFixedWidth(LeftWidth);
    return part;
}

void TMonitoringWindow::SetUpGrid() {
    KeepRowsInView(*FGrid, TitleHeight, 4);
    FGrid->setMinimumHeight(TableMinimumHeight);
    TQSGridModel& m = FGrid->Model();
    m.SetFixedCols(1);
    m.SetFixedRows(1);
    auto look = [this](int col, int row, TQSDrawCellFormat& format, TRect&, TQSGridDrawState&,
                       std::string& text) {
        format.MultiLine = row == 0;
        format.HorzAlignment =
            row == 0 || col <= 1 ? TQSHorzAlignment::haCenter : TQSHorzAlignment::haRight;
        if (row == 0 || col == 0)
            return;
        format.Style = TQSCellStyle::csNormal;
        format.Color = ClWhite;
        if (col == MonitoringTable::MeetsColumn && !text.empty())
            format.Color = text == MonitoringTable::Yes ? MeetsColour : MissesColour;
        if (row - 1 < static_cast<int>(FCurrentKinds.size()) &&
            FCurrentKinds[static_cast<std::size_t>(row - 1)] == MonitoringTable::RowKind::Longest)
            format.Font.Bold = true;
    };
    FGrid->OnGetFixedCellFormat = look;
    FGrid->OnGetInnerCellFormat = look;
    FGrid->OnGetSelectedCellFormat = look;
}

void TMonitoringWindow::ShowIntake(const TVELTRNData& data, const IntakeSelection& selection) {
    try {
        FFunctions = IntakeFunctions::Load(data, selection);
        FSource = DescribeDoseSource(data);
        FIntake->setText(IntakeText(*FFunctions));
        std::vector<std::pair<TVELTSourceOrgan, std::string>> titles;
        for (const TVELTSourceOrgan compartment : FFunctions->AssessableCompartments()) {
            const auto c = static_cast<std::size_t>(compartment);
            std::string title(SourceOrganNames[c]);
            if (FFunctions->Measured[c] != FFunctions->Radionuclide)
                title += " (" + FFunctions->Measured[c] + ")";
            titles.emplace_back(compartment, title);
        }
        FInputs->SetCompartments(titles);
    } catch (const AssessmentError& error) {
        FFunctions.reset();
        FIntake->setText(QString::fromStdString(error.what()));
        FInputs->SetCompartments({});
    }
    FDemonstration->setVisible(IsDemonstrationData(data));
    Recalc();
}

void TMonitoringWindow::ApplyUnitSettings() {
    FInputs->SetUnits(FPreference.DPUMContentActivityUnit(), FPreference.DPUMDoseUnit());
}

// No error of the engine may end the window: whatever it raises is shown as the problem.
void TMonitoringWindow::Recalc() {
    FDesign.clear();
    FProblem.clear();
    const AssessmentUnits units = FInputs->Units();
    try {
        if (!FFunctions)
            throw AssessmentError("No bioassay functions for this intake.");
        const std::vector<DetectionLimit> limits = FInputs->Limits();
        if (limits.empty())
            throw AssessmentError("Enter the detection limit of at least one compartment.");
        FCriteria = FInputs->Criteria();
        FDesign = DesignMonitoring(*FFunctions, limits, FInputs->Intervals(), FCriteria);
    } catch (const std::exception& error) {
        FDesign.clear();
        FProblem = error.what();
    }
    FMessage->setText(QString::fromStdString(FProblem));
    FMessage->setVisible(!FProblem.empty());
    FCopy->setEnabled(FProblem.empty());
    FillGrid();
    if (FProblem.empty())
        FChart->Show(*FFunctions, FDesign, FCriteria, units);
    else
        FChart->Clear(units);
}

// The titles stay when there is nothing to show, so that the table says what it will hold.
void TMonitoringWindow::FillGrid() {
    static const IntakeFunctions NoFunctions;
    static const std::vector<CompartmentMonitoring> NoDesign;
    const bool shown = FFunctions && FProblem.empty();
    const MonitoringTable table(shown ? *FFunctions : NoFunctions, shown ? FDesign : NoDesign,
                                FCriteria, FInputs->Units());
    MonitoringTable::Rows rows = table.Intervals();
    FCurrentKinds = table.Kinds();
    if (rows.size() == 1)
        rows.emplace_back(rows.front().size()); // a grid has a row below its titles
    TQSGridModel& m = FGrid->Model();
    m.SetColCount(static_cast<int>(rows.front().size()));
    m.SetRowCount(static_cast<int>(rows.size()));
    const QFontMetrics metrics = FGrid->fontMetrics();
    for (std::size_t col = 0; col < rows.front().size(); ++col) {
        m.SetColWidth(static_cast<int>(col), ColumnWidth(metrics, rows, col));
        for (std::size_t row = 0; row < rows.size(); ++row)
            m.SetCells(static_cast<int>(col), static_cast<int>(row), rows[row][col]);
    }
    FitTitleRowToText(*FGrid, TitleHeight);
    FGrid->update();
}

std::string TMonitoringWindow::CopyText() const {
    if (!FFunctions || !FProblem.empty())
        return {};
    return MonitoringTable(*FFunctions, FDesign, FCriteria, FInputs->Units())
        .ClipboardText(FSource.Text());
}

void TMonitoringWindow::CopyToClipboard() const {
    const std::string text = CopyText();
    if (!text.empty())
        QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

void TMonitoringWindow::PlaceWithin(const QRect& available) {
    PlaceWindowWithin(*this, PreferredSize, available);
}

} // namespace kam
