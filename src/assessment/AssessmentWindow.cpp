/*
 * Builds the intake assessment window and runs the assessment again after each change to the
 * intake, the units or the measurement grid. Recalc clears the result and calls Assess. Assess
 * loads the intake's functions through LoadFunctions, which caches them by a key of the selection,
 * reads every non-blank row and passes the rows to AssessIntake. The result then goes to the
 * results panel and the chart; if there is none, the problem text goes to the panel. FApplying is
 * set while several widgets are changed together, so their signals do not recalculate part-way,
 * and the caller runs one Recalc at the end. Save and Open go through the AskFile and ShowError
 * hooks, write the case as JSON and read one case back into the widgets.
 */
#include "AssessmentWindow.h"

#include "AssessmentChart.h"
#include "AssessmentResultsPanel.h"
#include "IntakeChoiceGroup.h"
#include "MeasurementGrid.h"
#include "WindowPlacement.h"
#include "assessment/AssessmentCases.h"
#include "assessment/CaseOutcome.h"
#include "assessment/MeasurementFields.h"
#include "common/InputError.h"
#include "common/ShortestDecimal.h"
#include "dose/ProgramPreference.h"
#include "inputs/QSActivityUnitComboBox.h"
#include "inputs/QSDoseUnitComboBox.h"

#include <QAction>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QVBoxLayout>

#include <fstream>
#include <sstream>

namespace kam {
namespace {

// Fixed width in pixels of the left column, which holds the intake, units, results and file
// buttons.
constexpr int LeftWidth = 470;
constexpr int MeasurementsHeight = 260;
// The size given at construction, and the size PlaceWithin aims for.
constexpr QSize PreferredSize(1400, 860);
constexpr QSize ChartMinimum(320, 220);
// The row numbers, compartment, time and value columns.
constexpr int GridMinimumWidth = 460;
// Qt filter string: entries are separated by ";;" and the first is the default.
constexpr const char* FilePattern = "Assessment (*.json);;All files (*)";

// A name without an extension gets ".json", so that Open's filter finds the file again.
std::filesystem::path WithCaseExtension(std::filesystem::path file) {
    // "case" becomes "case.json", while "case.txt" already has an extension and is kept as it is.
    if (!file.has_extension())
        file += ".json";
    return file;
}

// Names the selection as radionuclide/route/material/AMAD, for example "X/1/2/3" for route index
// 1, material 2 and AMAD index 3. Two selections with the same key reuse the loaded functions.
std::string SelectionKey(const IntakeSelection& selection) {
    return selection.Radionuclide.Name().str() + "/" +
           std::to_string(static_cast<int>(selection.Route)) + "/" +
           std::to_string(selection.Material) + "/" + std::to_string(selection.Amad);
}

} // namespace

// FData is initialised from the preference before FIntake, which keeps a reference to it; the
// header's member order makes this hold.
TAssessmentWindow::TAssessmentWindow(TQSProgramPreference& preference, QWidget* parent)
    : QWidget(parent, Qt::Window), FPreference(preference), FData(preference),
      FIntake(new TIntakeChoiceGroup(FData)), FMeasurements(new TMeasurementGrid),
      FResults(new TAssessmentResultsPanel), FChart(new TAssessmentChart),
      FActivityUnit(new TQSActivityUnitComboBox), FDoseUnit(new TQSDoseUnitComboBox),
      FCopy(new QPushButton(QStringLiteral("Copy to Clipboard"))),
      FSave(new QPushButton(QStringLiteral("Save..."))),
      FOpen(new QPushButton(QStringLiteral("Open..."))) {
    setWindowTitle(QStringLiteral("Intake Assessment"));
    ShowError = [this](const QString& text) {
        QMessageBox::critical(this, QStringLiteral("Error"), text);
    };
    AskFile = [this](bool save, const QString& folder) {
        return save ? QFileDialog::getSaveFileName(this, QStringLiteral("Save Assessment"), folder,
                                                   QString::fromLatin1(FilePattern))
                    : QFileDialog::getOpenFileName(this, QStringLiteral("Open Assessment"), folder,
                                                   QString::fromLatin1(FilePattern));
    };
    // The child groups call this window's ShowError at the time of the error, so replacing the
    // hook later also redirects their errors.
    FIntake->ShowError = [this](const QString& text) { ShowError(text); };
    FMeasurements->ShowError = [this](const QString& text) { ShowError(text); };

    // The layout is built before ApplyUnitSettings, whose UnitsChanged and Recalc write to the
    // grid, chart and panel.
    BuildLayout();
    // A window action, so the shortcut works while the focus is in any child widget.
    auto* copy = new QAction(this);
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    addAction(copy);
    connect(copy, &QAction::triggered, this, &TAssessmentWindow::CopyToClipboard);
    connect(FCopy, &QPushButton::clicked, this, &TAssessmentWindow::CopyToClipboard);
    connect(FSave, &QPushButton::clicked, this, &TAssessmentWindow::Save);
    connect(FOpen, &QPushButton::clicked, this, &TAssessmentWindow::Open);
    // Every change of the intake and every edit in the grid recalculates at once.
    connect(FIntake, &TIntakeChoiceGroup::changed, this, &TAssessmentWindow::Recalc);
    connect(FMeasurements, &TMeasurementGrid::edited, this, &TAssessmentWindow::Recalc);
    // Sets the unit boxes from the preferences and runs the first Recalc.
    ApplyUnitSettings();
    resize(PreferredSize);
}

TAssessmentWindow::~TAssessmentWindow() = default;

// Everything scrolls inside the window, so that on a small screen the window still fits and
// the chart and the grid's columns keep a readable size.
void TAssessmentWindow::BuildLayout() {
    auto* left = new QVBoxLayout;
    left->setContentsMargins(0, 0, 0, 0);
    left->addWidget(FIntake);
    left->addWidget(BuildUnits());
    left->addWidget(FResults, 1);
    left->addWidget(BuildFileButtons());
    auto* leftPart = new QWidget;
    leftPart->setLayout(left);
    // The left column keeps its width, so any extra width goes to the splitter on the right.
    leftPart->setFixedWidth(LeftWidth);
    auto* right = new QSplitter(Qt::Vertical);
    right->addWidget(FMeasurements);
    right->addWidget(FChart);
    // The chart, second in the splitter, takes the extra height, while the grid keeps its own.
    right->setStretchFactor(1, 1);
    // Neither pane can be dragged down to nothing.
    right->setChildrenCollapsible(false);
    FMeasurements->setMinimumHeight(MeasurementsHeight);
    FChart->setMinimumSize(ChartMinimum);
    FMeasurements->setMinimumWidth(GridMinimumWidth);
    auto* content = new QWidget;
    auto* layout = new QHBoxLayout(content);
    layout->addWidget(leftPart);
    layout->addWidget(right, 1);

    auto* scroll = new QScrollArea;
    scroll->setWidget(content);
    // The content grows with the scroll area until it reaches its minimum sizes; past that, scroll
    // bars appear.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
}

void TAssessmentWindow::PlaceWithin(const QRect& available) {
    PlaceWindowWithin(*this, PreferredSize, available);
}

QWidget* TAssessmentWindow::BuildUnits() {
    auto* part = new QWidget;
    auto* layout = new QHBoxLayout(part);
    layout->setContentsMargins(8, 0, 8, 0);
    layout->addWidget(new QLabel(QStringLiteral("Activity unit")));
    layout->addWidget(FActivityUnit);
    layout->addSpacing(16);
    layout->addWidget(new QLabel(QStringLiteral("Dose unit")));
    layout->addWidget(FDoseUnit);
    layout->addStretch();
    // A change of either unit rewrites the typed numbers in the new unit before recalculating.
    connect(FActivityUnit, &TQSCustomUnitComboBox::OnChange, this,
            &TAssessmentWindow::UnitsChanged);
    connect(FDoseUnit, &TQSCustomUnitComboBox::OnChange, this, &TAssessmentWindow::UnitsChanged);
    return part;
}

QWidget* TAssessmentWindow::BuildFileButtons() {
    auto* part = new QWidget;
    auto* layout = new QHBoxLayout(part);
    layout->setContentsMargins(8, 0, 8, 0);
    FCopy->setToolTip(QStringLiteral("Copy the whole result as tab-separated text (Ctrl+Shift+C)"));
    for (QPushButton* button : {FOpen, FSave, FCopy})
        layout->addWidget(button);
    layout->addStretch();
    return part;
}

void TAssessmentWindow::SetAvailable(const std::vector<std::string>& names) {
    // Kept for CheckCase, which refuses cases that name a radionuclide outside this list.
    FAvailable = names;
    FIntake->SetAvailable(names);
}

bool TAssessmentWindow::SelectRadionuclide(const std::string& name) {
    return FIntake->SelectRadionuclide(name);
}

bool TAssessmentWindow::ShowIntake(const std::string& radionuclide, TVELTIntakePath route,
                                   int material, int amad) {
    // Holds back the Recalc that each list change would start; one Recalc runs after the
    // radionuclide and the lists are both set.
    FApplying = true;
    const bool shown = FIntake->SelectRadionuclide(radionuclide);
    // The route, material and AMAD are applied only when the radionuclide could be shown.
    if (shown)
        FIntake->SetChoice(route, material, amad);
    FApplying = false;
    Recalc();
    return shown;
}

AssessmentUnits TAssessmentWindow::Units() const {
    // The time unit comes from the preferences, not from a box in this window.
    return {FPreference.DPUMTimeUnit(), FActivityUnit->Value(), FDoseUnit->Value()};
}

void TAssessmentWindow::ApplyUnitSettings() {
    FApplying = true;
    FActivityUnit->SetValue(FPreference.DPUMContentActivityUnit());
    FDoseUnit->SetValue(FPreference.DPUMDoseUnit());
    FApplying = false;
    // Runs once, after both boxes are set, and converts from FShownUnits, the units the fields
    // were last written in.
    UnitsChanged();
}

// Typed numbers keep their meaning: they are written again in the new units.
void TAssessmentWindow::UnitsChanged() {
    const AssessmentUnits units = Units();
    // The units the typed numbers are currently written in, which are the ones to convert from.
    const AssessmentUnits before = FShownUnits;
    FIntake->SetTimeUnit(before, units);
    FShownUnits = units;
    FMeasurements->SetUnits(units);
    // The factors are one unit's worth in days and in becquerel, before and after, so each time
    // keeps its days and each value its becquerels.
    FMeasurements->ConvertRows([&](MeasurementRowText& row) {
        row.Time = ConvertedNumberText(row.Time, before.Days(1), units.Days(1));
        row.Value = ConvertedNumberText(row.Value, before.Bq(1), units.Bq(1));
    });
    Recalc();
}

// The functions of the chosen intake, loaded again only when the choice changed.
bool TAssessmentWindow::LoadFunctions() {
    if (!FData.IsLoaded()) {
        FFunctions.reset();
        FProblem = "No dose data loaded.";
        return false;
    }
    const IntakeSelection selection = FIntake->Selection();
    const std::string key = SelectionKey(selection);
    // The same key returns the cached outcome: a selection that failed before fails again without
    // reloading, and FProblem still holds its error.
    if (key == FFunctionsKey)
        return FFunctions.has_value();
    // The key is stored before loading, so a failed load is not retried until the selection
    // changes.
    FFunctionsKey = key;
    try {
        FFunctions = IntakeFunctions::Load(FData, selection);
        FSource = DescribeDoseSource(FData);
    } catch (const AssessmentError& error) {
        FFunctions.reset();
        FProblem = error.what();
    }
    // The demonstration flag and the grid's compartments follow every reload. A failed load leaves
    // the grid with no compartments to offer.
    FResults->SetDemonstration(IsDemonstrationData(FData));
    FMeasurements->SetCompartments(CompartmentTitles());
    return FFunctions.has_value();
}

// Only compartments a measurement can be assessed in, the one to offer a new row first.
std::vector<std::string> TAssessmentWindow::CompartmentTitles() const {
    std::vector<std::string> titles;
    if (!FFunctions)
        return titles;
    for (const TVELTSourceOrgan compartment : FFunctions->AssessableCompartments()) {
        const auto c = static_cast<std::size_t>(compartment);
        std::string title(SourceOrganNames[c]);
        // When the measured nuclide differs from the intake's radionuclide, it is added to the
        // title in brackets.
        if (FFunctions->Measured[c] != FFunctions->Radionuclide)
            title += " (" + FFunctions->Measured[c] + ")";
        titles.push_back(title);
    }
    return titles;
}

// No error of the engine may end the window: whatever it raises is shown as the problem.
void TAssessmentWindow::Recalc() {
    // Recalculation waits while several widgets are being set together; the caller runs one Recalc
    // at the end.
    if (FApplying)
        return;
    FResult.reset();
    const AssessmentUnits units = Units();
    // One outcome per grid row, blank rows included, so the indices match the grid's rows.
    std::vector<TMeasurementRowOutcome> outcomes(FMeasurements->Rows().size());
    std::string problem;
    try {
        problem = Assess(units, outcomes);
        // Assess sets FResult only on success, and the panel and chart are updated only then.
        if (FResult) {
            FResults->ShowResult(*FFunctions, FPattern, *FResult, units);
            FChart->Show(*FFunctions, FPattern, *FResult, units);
        }
    } catch (const std::exception& error) {
        FResult.reset();
        problem = error.what();
    }
    // Row outcomes are shown even when the assessment failed, so the rows that could not be read
    // are marked.
    FMeasurements->ShowOutcomes(outcomes);
    if (!FResult) {
        FResults->ShowProblem(QString::fromStdString(problem));
        // The cleared chart still carries axis titles in the current units.
        FChart->SetTitles(units);
        FChart->Clear();
    }
    // Copying and saving both need a result.
    FCopy->setEnabled(FResult.has_value());
    FSave->setEnabled(FResult.has_value());
}

// The problem that stops the assessment, or nothing with FResult set. A row that cannot be
// read stops it too: an assessment that quietly left a row out would be wrong.
std::string TAssessmentWindow::Assess(const AssessmentUnits& units,
                                      std::vector<TMeasurementRowOutcome>& outcomes) {
    if (!LoadFunctions())
        return FProblem;
    const std::vector<MeasurementRowText> rows = FMeasurements->Rows();
    std::vector<Measurement> measurements;
    std::vector<std::size_t> rowOf;
    std::string problem;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // A blank row has no outcome, but it still counts toward the row numbers, so "row 3"
        // always means the grid's third row.
        if (TMeasurementGrid::IsBlank(rows[i]))
            continue;
        const std::string where = "row " + std::to_string(i + 1);
        try {
            const Measurement m = ReadMeasurementRow(rows[i], units, where);
            // A compartment without a bioassay function is refused here, before the engine sees
            // it.
            if (!FFunctions->Functions[static_cast<std::size_t>(m.Compartment)])
                throw InputError(where + ": no bioassay function for this compartment");
            measurements.push_back(m);
            // Maps each measurement back to its grid row, so the engine's results can be placed on
            // the right rows.
            rowOf.push_back(i);
        } catch (const InputError& error) {
            outcomes[i].Problem = error.what();
            // Every bad row gets its own problem, and the first one becomes the assessment's
            // problem.
            if (problem.empty())
                problem = error.what();
        }
    }
    FPattern = FIntake->Pattern(units);
    if (!problem.empty())
        return problem;
    // Only blank rows, so there is nothing to assess.
    if (measurements.empty())
        return "Enter measurements.";
    try {
        FResult = AssessIntake(*FFunctions, FPattern, measurements);
    } catch (const AssessmentError& error) {
        return error.what();
    }
    // FResult->Measurements follows the order the measurements were passed in. For example, with
    // rows 0 and 2 filled and row 1 blank, rowOf is {0, 2}, and result k goes to row rowOf[k].
    for (std::size_t k = 0; k < rowOf.size(); ++k)
        outcomes[rowOf[k]].Result = FResult->Measurements[k];
    return {};
}

std::string TAssessmentWindow::CopyText() const {
    if (!FResult)
        return {};
    std::ostringstream out;
    const IntakeSelection selection = FIntake->Selection();
    // One unnamed case built from the current selection, pattern, functions, result and source,
    // printed in the window's units.
    PrintAssessmentTsv(out, {{"", selection, FPattern, &*FFunctions, FResult, FSource, ""}},
                       Units());
    return out.str();
}

void TAssessmentWindow::CopyToClipboard() const {
    if (const std::string text = CopyText(); !text.empty())
        QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

std::optional<std::string> TAssessmentWindow::SaveCase(const std::filesystem::path& file) const {
    // With no result, nothing is opened, so an existing file is not truncated.
    if (!FResult)
        return "There is no assessment to save.";
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    const IntakeSelection selection = FIntake->Selection();
    PrintAssessmentJson(out, {{"", selection, FPattern, &*FFunctions, FResult, FSource, ""}},
                        false);
    // Closing before the check makes a failed final flush count as a write error.
    out.close();
    if (!out)
        return "Could not write " + file.string() + ".";
    // The remembered folder moves only after a successful write.
    RememberFolder(file);
    return std::nullopt;
}

// Whether a case can be shown: every check before anything changes.
std::optional<std::string> TAssessmentWindow::CheckCase(const CaseInput& input) const {
    // The radionuclide, route and material must each be present; a missing AMAD falls back to
    // DefaultAMADIndex.
    if (!input.Radionuclide || !input.Route || !input.Material)
        return std::string("it does not name the radionuclide, route and material");
    const std::string name = input.Radionuclide->Name().str();
    // The radionuclide must be among the names given to SetAvailable.
    if (std::find(FAvailable.begin(), FAvailable.end(), name) == FAvailable.end())
        return "there are no dose data for " + name + " in the data folder";
    try {
        // A separate data object tries the load, so FData and the widgets are left untouched when
        // it fails.
        TVELTRNData data(FPreference);
        data.SetRNuclide(*input.Radionuclide);
        IntakeFunctions::Load(data, {*input.Radionuclide, *input.Route, *input.Material,
                                     input.Amad.value_or(DefaultAMADIndex)});
    } catch (const std::exception& error) {
        return std::string(error.what());
    }
    return std::nullopt;
}

std::optional<std::string> TAssessmentWindow::OpenCase(const std::filesystem::path& file) {
    std::vector<CaseInput> cases;
    try {
        cases = ReadCaseJson(file);
    } catch (const InputError& error) {
        return std::string(error.what());
    }
    // A file with zero cases or several cases is refused.
    if (cases.size() != 1)
        return file.string() + ": it holds " + std::to_string(cases.size()) +
               " cases; the window shows one";
    const CaseInput& input = cases.front();
    // CheckCase runs before any widget is touched.
    if (const auto problem = CheckCase(input))
        return file.string() + ": " + *problem;
    // The stored days and becquerels are written as the shortest text in the window's current
    // units, so the grid shows them as if they had been typed.
    const AssessmentUnits units = Units();
    std::vector<MeasurementRowText> rows;
    for (const Measurement& m : input.Measurements)
        rows.push_back({std::string(SourceOrganNames[static_cast<std::size_t>(m.Compartment)]),
                        ShortestText(units.ShownTime(m.Days)),
                        ShortestText(units.ShownActivity(m.ValueBq)), m.LessThan,
                        ShortestText(m.SF)});
    // Stops the selection, lists, pattern and rows from each starting a Recalc; one Recalc
    // follows.
    FApplying = true;
    FIntake->SelectRadionuclide(input.Radionuclide->Name().str());
    FIntake->SetChoice(*input.Route, *input.Material, input.Amad.value_or(DefaultAMADIndex));
    // A case without a pattern opens as an acute intake, the same pattern that Pattern returns for
    // acute.
    FIntake->SetPattern(input.Pattern.value_or(IntakePattern{}), units);
    FMeasurements->SetRows(rows);
    FApplying = false;
    Recalc();
    // The folder is remembered only after the case is shown.
    RememberFolder(file);
    return std::nullopt;
}

void TAssessmentWindow::RememberFolder(const std::filesystem::path& file) const {
    // Stores the file's absolute folder in the preferences, where both file dialogs start.
    FPreference.WriteAssessmentDir(std::filesystem::absolute(file).parent_path().string());
}

void TAssessmentWindow::Save() {
    const QString file = AskFile(true, QString::fromStdString(FPreference.AssessmentDir()));
    if (file.isEmpty())
        return;
    // A name without an extension is saved with ".json", while Open takes the chosen name as it
    // is.
    if (const auto error = SaveCase(WithCaseExtension(file.toStdString())))
        ShowError(QString::fromStdString(*error));
}

void TAssessmentWindow::Open() {
    const QString file = AskFile(false, QString::fromStdString(FPreference.AssessmentDir()));
    if (file.isEmpty())
        return;
    if (const auto error = OpenCase(file.toStdString()))
        ShowError(QStringLiteral("The assessment was not opened: ") +
                  QString::fromStdString(*error));
}

} // namespace kam
