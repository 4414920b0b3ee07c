// The radionuclides page's buttons on its rows: moving, removing, clearing and adding them.
#include "MixtureView.h"

#include "grid/QSStringGrid.h"

#include <QApplication>
#include <QProgressDialog>
#include <QToolButton>

namespace kam {
namespace {

using T = TMixtureTable;

constexpr int AddProgressDelayMs = 300;

// One message for every radionuclide an add left out, each with its reader's reason.
QString AddFailureMessage(const std::vector<TMixtureAddFailure>& failures) {
    QString text = QStringLiteral("These radionuclides were not added:");
    for (const TMixtureAddFailure& failure : failures)
        text +=
            QStringLiteral("\n%1: %2")
                .arg(QString::fromStdString(failure.Name), QString::fromStdString(failure.Reason));
    return text;
}

} // namespace

// UpdateMoveButtons.
void TMixtureView::UpdateMoveButtons() {
    const int row = FGrid->Model().Row;
    const int last = FGrid->Model().RowCount() - 1;
    const bool any = FTable != nullptr;
    Button("tbTop")->setEnabled(any && row > 1);
    Button("tbUp")->setEnabled(any && row > 1);
    Button("tbDown")->setEnabled(any && row < last);
    Button("tbBottom")->setEnabled(any && row < last);
}

void TMixtureView::Move(int to) {
    const int row = FGrid->Model().Row;
    Guarded([&] { FTable->MoveRow(row, to); });
    MakeCurrent(to); // the current row, and its triangle, go with the moved radionuclide
}

void TMixtureView::MoveTop() {
    Move(1);
}

void TMixtureView::MoveUp() {
    Move(FGrid->Model().Row - 1);
}

void TMixtureView::MoveDown() {
    Move(FGrid->Model().Row + 1);
}

void TMixtureView::MoveBottom() {
    Move(FGrid->Model().RowCount() - 1);
}

void TMixtureView::RemoveSelected() {
    int current = FGrid->Model().Row;
    Guarded([&] { current = FTable->RemoveRow(current); });
    MakeCurrent(current);
}

void TMixtureView::ClearList() {
    int current = 1;
    Guarded([&] { current = FTable->ClearList(); });
    MakeCurrent(current);
}

void TMixtureView::AddRadionuclides() {
    QToolButton* add = Button("tbAddRN");
    if (!FTable || !add->isVisible() || !add->isEnabled())
        return;
    if (const auto names = RunAddDialog(*SourcePanel()); names && !names->empty())
        AppendRadionuclides(*names);
}

void TMixtureView::AppendRadionuclides(const std::vector<std::string>& names) {
    // Loading takes a while: the wait cursor, and a progress bar when it is longer.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QProgressDialog progress(QStringLiteral("Adding radionuclides..."), QString(), 0,
                             static_cast<int>(names.size()), this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(AddProgressDelayMs);
    std::vector<TMixtureAddFailure> failures;
    Guarded([&] {
        failures = FTable->Add(names, [&progress](int dealt) { progress.setValue(dealt); });
    });
    progress.reset();
    QApplication::restoreOverrideCursor();
    UpdateMoveButtons();
    if (!failures.empty())
        ShowError(AddFailureMessage(failures));
}

} // namespace kam
