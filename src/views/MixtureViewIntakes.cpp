// The radionuclides page's intakes: the switch, the intake cells, the total and the list file.
#include "MixtureView.h"

#include "dose/ProgramPreference.h"
#include "grid/QSStringGrid.h"
#include "views/MixtureListFile.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace kam {
namespace {

using T = TMixtureTable;

constexpr const char* ListFilter = "Lists of radionuclides (*.csv)";

QToolButton* TextButton(const char* name, const char* text, const char* hint) {
    auto* button = new QToolButton;
    button->setObjectName(QString::fromLatin1(name));
    button->setText(QString::fromUtf8(text));
    button->setToolTip(QString::fromUtf8(hint));
    // Framed, so that a text reads as a button (and the switch shows its state) beside labels.
    button->setAutoRaise(false);
    return button;
}

} // namespace

QString AskListFileName(QWidget* parent, bool save) {
    if (!save)
        return QFileDialog::getOpenFileName(parent, QStringLiteral("Open list"), {},
                                            QString::fromLatin1(ListFilter));
    QString file = QFileDialog::getSaveFileName(parent, QStringLiteral("Save list"), {},
                                                QString::fromLatin1(ListFilter));
    if (!file.isEmpty() && QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".csv");
    return file;
}

QToolButton* TMixtureView::BuildIntakesSwitch() {
    QToolButton* shown = TextButton("sbMixtureIntakes", "Intakes and doses",
                                    "Show the intakes, their committed doses and the total");
    shown->setCheckable(true);
    shown->setChecked(FIntakesShown);
    connect(shown, &QToolButton::toggled, this, &TMixtureView::ShowIntakes);
    return shown;
}

// Under the grid: the total on the left, the list file's buttons on the right.
QWidget* TMixtureView::BuildTotalRow() {
    auto* controls = new QWidget;
    auto* row = new QHBoxLayout(controls);
    row->setContentsMargins(0, 0, 0, 0);
    FTotal->setObjectName(QStringLiteral("lblMixtureTotal"));
    FTotal->setWordWrap(true); // a narrow page puts the intakes on a line of their own
    row->addWidget(FTotal, 1);
    row->addStretch(); // keeps the buttons at the right while the total is hidden
    QToolButton* save = TextButton("sbSaveList", "Save list...", "Save the rows and their intakes");
    connect(save, &QToolButton::clicked, this, &TMixtureView::SaveList);
    QToolButton* open = TextButton("sbOpenList", "Open list...", "Open a saved list of rows");
    connect(open, &QToolButton::clicked, this, &TMixtureView::OpenList);
    row->addWidget(save);
    row->addWidget(open);
    return controls;
}

void TMixtureView::ShowIntakes(bool shown) {
    if (QToolButton* button = Button("sbMixtureIntakes"); button->isChecked() != shown)
        button->setChecked(shown); // comes back here through its signal
    if (shown == FIntakesShown)
        return;
    FIntakesShown = shown;
    FPreference.WriteMixtureIntakes(shown);
    if (FTable)
        FTable->ShowIntakes(shown);
    ApplyIntakeColumns();
    PutTableIntoGrid();
}

void TMixtureView::ApplyIntakeColumns() {
    TQSGridModel& m = FGrid->Model();
    const int cols = FIntakesShown ? T::ColCount : T::ColCountWithoutIntakes;
    m.SetColCount(cols);
    for (int col = 0; col < cols; ++col) {
        const auto at = static_cast<std::size_t>(col);
        const auto& widths = FIntakesShown ? T::DesignWidthsWithIntakes : T::DesignWidths;
        const auto& weights = FIntakesShown ? T::WidthWeightsWithIntakes : T::WidthWeights;
        m.SetColWidth(col, widths[at]);
        m.AutoScaleColData.SetColWidths(col, weights[at]);
    }
    for (int col : {T::colElement, T::colRadionuclide, T::colRoute, T::colAmad})
        m.SetColValueType(col, TQSCellValueType::vtStringList);
    m.SetColValueType(T::colMaterial, TQSCellValueType::vtExtStringList);
    m.SetColValueType(T::colIntake, TQSCellValueType::vtFloat);
    TQSFloatData intake;
    m.GetFloatColData(T::colIntake, intake);
    intake.MinValue = 0;
    intake.MinEnabled = true;
    intake.EmptyIsDefault = true;
    intake.ShowUnAssignedValues = true;
    intake.FormatList.Assign(T::IntakeFormats());
    m.SetFloatColData(T::colIntake, intake);
    m.SetColEnabled(T::colIntake, FIntakesShown);
    for (int col = T::colDose; col < cols; ++col)
        m.SetColEnabled(col, false);
    // A page too narrow for the columns' own widths scrolls rather than clips them.
    FGrid->SetScrollBars(FIntakesShown ? TQSScrollBars::ssBoth : TQSScrollBars::ssVertical);
    FTotal->setVisible(FIntakesShown);
    FGrid->LayoutChanged();
}

void TMixtureView::IntakeEdited(int row, double intake) {
    if (!FTable || !FTable->SetIntake(row, intake))
        return;
    PutDosesIntoGrid();
}

void TMixtureView::PutDosesIntoGrid() {
    TQSGridModel& m = FGrid->Model();
    FPutting = true;
    for (int row = 1; row < FTable->RowCount(); ++row)
        for (int col : {T::colPercent, T::colCommittedDose})
            m.SetCells(col, row, FTable->Cell(col, row));
    FPutting = false;
    FGrid->InvalidateCol(T::colPercent);
    FGrid->InvalidateCol(T::colCommittedDose);
    UpdateTotal();
}

void TMixtureView::UpdateTotal() {
    FTotal->setText(FTable && FIntakesShown ? QString::fromStdString(FTable->TotalText())
                                            : QString());
}

void TMixtureView::SaveList() {
    if (!FTable)
        return;
    const QString file = AskListFile(true);
    if (file.isEmpty())
        return;
    try {
        TMixtureListFile::Save(file.toStdString(), *FTable);
    } catch (const std::runtime_error& error) {
        ShowError(
            QStringLiteral("The list was not saved: %1").arg(QString::fromUtf8(error.what())));
    }
}

void TMixtureView::OpenList() {
    if (!FTable)
        return;
    const QString file = AskListFile(false);
    if (file.isEmpty())
        return;
    std::vector<TMixtureListProblem> problems;
    QString failure;
    try {
        problems = TMixtureListFile::Open(file.toStdString(), *FTable);
    } catch (const std::runtime_error& error) {
        // Not a list, or a dose data file that cannot be read: the rows read so far stay.
        failure = QString::fromUtf8(error.what());
    }
    PutTableIntoGrid();
    MakeCurrent(1);
    if (!failure.isEmpty())
        ShowError(QStringLiteral("The list was not opened: %1").arg(failure));
    else if (!problems.empty())
        ShowError(QStringLiteral("These rows were not taken:\n%1")
                      .arg(QString::fromStdString(TMixtureListFile::ProblemsText(problems))));
}

} // namespace kam
