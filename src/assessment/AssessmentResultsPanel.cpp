/*
 * Shows an assessment result in a group box: a summary table as rich text, notes on a poor fit, a
 * demonstration warning and a button that opens an organ-dose grid. ShowResult splits the result
 * table at the "Organ" row, keeping that row and those after it for the dialog and the rest for
 * the summary. ShowProblem replaces everything with a message and disables the button.
 * ProbabilityLevel maps a p-value to a level whose colour and note are looked up in FitLooks. The
 * organ dialog is built on first use and refreshed by ShowResult while it is visible.
 */
#include "AssessmentResultsPanel.h"

#include "grid/QSStringGrid.h"
#include "views/AssessmentTable.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kam {
namespace {

constexpr const char* DemonstrationText = "Demonstration data - not for dose assessment";
constexpr const char* OrganTitle = "Organ";

struct FitLook {
    const char* Colour;
    const char* Note;
};
// By TFitLevel.
constexpr FitLook FitLooks[] = {
    {"", ""},
    {"#b36b00", "p < 0.05: the model may not fit the measurements."},
    {"#c00000", "p < 0.01: the model probably does not fit the measurements."}};

QString Escaped(const std::string& text) {
    return QString::fromStdString(text).toHtmlEscaped();
}

// The first cell of each row is its label and the rest are right-aligned in bold, all
// HTML-escaped. Only the "Chi-square" and "p-value" rows take fitColour, and only when it is not
// empty. Each row must have at least one cell.
QString SummaryHtml(const AssessmentTable::Rows& rows, const char* fitColour) {
    QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\">");
    for (const auto& row : rows) {
        const bool fit = row.front() == "Chi-square" || row.front() == "p-value";
        const QString style =
            fit && *fitColour ? QStringLiteral(" style=\"color:%1\"").arg(fitColour) : QString();
        html += QStringLiteral("<tr%1><td>%2</td>").arg(style, Escaped(row.front()));
        for (std::size_t i = 1; i < row.size(); ++i)
            html += QStringLiteral("<td align=\"right\">&nbsp;<b>%1</b></td>").arg(Escaped(row[i]));
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

} // namespace

TFitLevel ProbabilityLevel(const std::optional<double>& p) {
    // A missing p, or any p of at least 0.05, counts as good. For example, 0.03 is doubtful,
    // exactly 0.01 is doubtful and 0.004 is poor.
    if (!p || *p >= 0.05)
        return TFitLevel::Good;
    return *p < 0.01 ? TFitLevel::Poor : TFitLevel::Doubtful;
}

TFitLevel FitLevelOf(const AssessmentResult& result) {
    return ProbabilityLevel(result.PValue);
}

const char* FitLevelColour(TFitLevel level) {
    return FitLooks[static_cast<int>(level)].Colour;
}

TAssessmentResultsPanel::TAssessmentResultsPanel(QWidget* parent)
    : QGroupBox(QStringLiteral("Results"), parent), FSummary(new QLabel), FFit(new QLabel),
      FDemonstration(new QLabel(QString::fromUtf8(DemonstrationText))),
      FOrganDoses(new QPushButton(QStringLiteral("Organ doses"))) {
    FSummary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FSummary->setWordWrap(true); // a long message wraps whole inside the panel
    FFit->setWordWrap(true);
    FDemonstration->setStyleSheet(QStringLiteral("color:#c00000; font-weight:bold"));
    FDemonstration->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FDemonstration);
    layout->addWidget(FSummary);
    layout->addWidget(FFit);
    layout->addWidget(FOrganDoses, 0, Qt::AlignLeft);
    layout->addStretch();
    connect(FOrganDoses, &QPushButton::clicked, this, &TAssessmentResultsPanel::ShowOrganDoses);
    // Also disables the organ button until a result arrives.
    ShowProblem(QStringLiteral("Enter measurements."));
}

void TAssessmentResultsPanel::ShowResult(const IntakeFunctions& functions,
                                         const IntakePattern& pattern,
                                         const AssessmentResult& result,
                                         const AssessmentUnits& units) {
    AssessmentTable::Rows rows = AssessmentTable(functions, pattern, result, units).Results();
    // If no row is headed "Organ", the iterator is end, so FOrganRows becomes empty and the
    // summary keeps every row.
    const auto organs = std::find_if(rows.begin(), rows.end(),
                                     [](const auto& row) { return row.front() == OrganTitle; });
    // Copied before the erase below, which would otherwise drop these rows.
    FOrganRows.assign(organs, rows.end());
    rows.erase(organs, rows.end());
    const FitLook& look = FitLooks[static_cast<int>(FitLevelOf(result))];
    FSummary->setText(SummaryHtml(rows, look.Colour));
    ShowFit(functions, result, units);
    FOrganDoses->setEnabled(true);
    // An open organ window is refilled with the new rows; a hidden one waits for the next click.
    if (FOrganWindow && FOrganWindow->isVisible())
        ShowOrganDoses();
}

// A poor chi-square, and each limit the fit contradicts, in its warning colour.
void TAssessmentResultsPanel::ShowFit(const IntakeFunctions& functions,
                                      const AssessmentResult& result,
                                      const AssessmentUnits& units) {
    QStringList notes;
    const auto note = [&notes](TFitLevel level, const QString& text) {
        notes << QStringLiteral("<p style=\"color:%1\">%2</p>")
                     .arg(QString::fromLatin1(FitLevelColour(level)), text.toHtmlEscaped());
    };
    if (const TFitLevel level = FitLevelOf(result); level != TFitLevel::Good)
        note(level, QString::fromUtf8(FitLooks[static_cast<int>(level)].Note));
    const IntakePattern anyPattern; // the notes do not depend on it
    const AssessmentTable table(functions, anyPattern, result, units);
    // Each measurement whose probability below its limit is under 0.05 adds that measurement's
    // limit note, by index, in its own level's colour.
    for (std::size_t i = 0; i < result.Measurements.size(); ++i) {
        const MeasurementResult& row = result.Measurements[i];
        if (const TFitLevel level = ProbabilityLevel(row.PBelowLimit); level != TFitLevel::Good)
            note(level, QString::fromStdString(table.LimitNote(i)));
    }
    FFit->setText(notes.join(QString()));
    const char* colour = FitLevelColour(FitLevelOf(result));
    // The label's base colour follows the overall fit, while each note paragraph carries its own
    // colour.
    FFit->setStyleSheet(*colour ? QStringLiteral("color:%1").arg(colour) : QString());
    FFit->setVisible(!notes.isEmpty());
}

void TAssessmentResultsPanel::ShowProblem(const QString& text) {
    FSummary->setText(text.toHtmlEscaped());
    FFit->hide();
    FOrganRows.clear();
    FOrganDoses->setEnabled(false);
    if (FOrganWindow)
        FOrganWindow->hide();
}

void TAssessmentResultsPanel::SetDemonstration(bool demonstration) {
    FDemonstration->setVisible(demonstration);
}

void TAssessmentResultsPanel::ShowOrganDoses() {
    // The dialog is created once as a child of the panel, so it is destroyed with it; the grid is
    // found again later through findChild.
    if (!FOrganWindow) {
        auto* dialog = new QDialog(this);
        dialog->setWindowTitle(QStringLiteral("Organ doses"));
        auto* grid = new TQSStringGrid;
        grid->setObjectName(QStringLiteral("sgOrganDoses"));
        grid->Options |= TQSGridOption::qsgoRangeSelect;
        (new QVBoxLayout(dialog))->addWidget(grid);
        dialog->resize(420, 560);
        FOrganWindow = dialog;
    }
    auto* grid = FOrganWindow->findChild<TQSStringGrid*>();
    TQSGridModel& m = grid->Model();
    m.SetColCount(3);
    // At least two rows, so one fixed row and one body row exist even when there are no organ
    // rows.
    m.SetRowCount(static_cast<int>(std::max<std::size_t>(FOrganRows.size(), 2)));
    m.SetFixedRows(1);
    m.SetFixedCols(1);
    m.SetColWidth(0, 170);
    m.SetColWidth(1, 100);
    m.SetColWidth(2, 100);
    for (std::size_t row = 0; row < FOrganRows.size(); ++row)
        for (std::size_t col = 0; col < FOrganRows[row].size() && col < 3; ++col)
            m.SetCells(static_cast<int>(col), static_cast<int>(row), FOrganRows[row][col]);
    // Called after all model changes so the grid lays itself out once with the new size and cells.
    grid->LayoutChanged();
    FOrganWindow->show();
    FOrganWindow->raise();
}

} // namespace kam
