/*
 * Implements the "Options" dialog, where the user picks the folder holding the dose data files.
 * The dialog edits its own copy of the preferences. A folder chosen in the browse window goes
 * through SetFolder, and ShowFolder then refreshes the field and the warning. OK writes the copy
 * to the INI file only if the folder exists and holds data files. ExecEditDlg copies the values
 * back into the live preferences only when the dialog ends with OK.
 */
#include "ProgramOptionsForm.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kam {

TProgramOptionsForm::TProgramOptionsForm(const TQSProgramPreference& live,
                                         TQSProgramOptionsDialogType options,
                                         const std::filesystem::path& exeName, QWidget* parent)
    : QDialog(parent), FPreference(exeName), FOptions(options), FMessage(new QLabel),
      FFolder(new QLineEdit) {
    setWindowTitle(tr("Options"));
    // The live values are copied before ShowFolder runs, so the field first shows the folder
    // currently in use, and nothing done here reaches the live object.
    FPreference.Assign(live);

    FMessage->setObjectName(QStringLiteral("lDirs"));
    FMessage->setWordWrap(true);
    FFolder->setObjectName(QStringLiteral("peIRDDir"));
    // The field is read-only, so the folder can only change through Browse and SetFolder, which
    // also clears any folder given for this run.
    FFolder->setReadOnly(true);
    ShowFolder();
    auto* browse = new QToolButton;
    browse->setText(QStringLiteral("..."));
    browse->setToolTip(tr("Choose the folder"));
    connect(browse, &QToolButton::clicked, this, &TProgramOptionsForm::Browse);

    auto* folders = new QWidget;
    auto* grid = new QGridLayout(folders);
    auto* label = new QLabel(QStringLiteral("Radionuclides data"));
    label->setBuddy(FFolder);
    grid->addWidget(FMessage, 0, 0, 1, 3);
    grid->addWidget(label, 1, 0);
    grid->addWidget(FFolder, 1, 1);
    grid->addWidget(browse, 1, 2);
    // The stretch row under the controls keeps them at the top when the dialog grows.
    grid->setRowStretch(2, 1);
    auto* pages = new QTabWidget;
    pages->addTab(folders, QStringLiteral("Folders"));

    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    // OK goes to the overridden accept, which can keep the dialog open. Cancel closes it without
    // writing anything.
    connect(buttons, &QDialogButtonBox::accepted, this, &TProgramOptionsForm::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addWidget(buttons);
    resize(560, 220);
}

QString TProgramOptionsForm::FolderText() const {
    return FFolder->text();
}

// A folder chosen here is kept for good: it replaces a folder given for the run only.
void TProgramOptionsForm::SetFolder(const QString& folder) {
    FPreference.SetIRDDir(folder.toStdString());
    FPreference.SetRunIRDDir({});
    ShowFolder();
}

// The folder in use, and the warning only while it holds no data files.
void TProgramOptionsForm::ShowFolder() {
    FFolder->setText(QString::fromStdString(FPreference.DoseDataFolder().string()));
    FMessage->setText(
        FPreference.CheckDataFiles()
            ? QStringLiteral("Folder with the radionuclides data (*.ird files)")
            : QStringLiteral(
                  "Files with the VELT radionuclides data (files with .ird extention) are not "
                  "found! Please, select folder with the VELT radionuclides data."));
}

QString TProgramOptionsForm::MessageText() const {
    return FMessage->text();
}

void TProgramOptionsForm::Browse() {
    QFileDialog dialog(this, QStringLiteral("Browsing folder for Radionuclides data"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::DontUseNativeDialog); // shows the *.ird files in the folders
    dialog.setNameFilter(QStringLiteral("Find files *.ird (*.ird)"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Cancel"));
    // Browsing starts in the folder currently in use.
    dialog.setDirectory(QString::fromStdString(FPreference.DoseDataFolder().string()));
    // The selection is checked for emptiness before front() is read. Picking a folder replaces it
    // permanently through SetFolder.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        SetFolder(dialog.selectedFiles().front());
}

void TProgramOptionsForm::accept() {
    std::error_code error;
    // The error_code overload returns false for a missing or unreadable folder instead of
    // throwing. The dialog then stays open with the focus on the folder field.
    if (!std::filesystem::is_directory(FPreference.DoseDataFolder(), error)) {
        FFolder->setFocus();
        return;
    }
    if (!FPreference.CheckDataFiles()) {
        // The dialog stays open until a folder with data files is chosen, and says why.
        FMessage->setText(QStringLiteral("No .ird files in %1")
                              .arg(QString::fromStdString(FPreference.DoseDataFolder().string())));
        return;
    }
    // The INI file is written only after both checks pass. The live preferences stay unchanged
    // until ExecEditDlg copies the values back.
    FPreference.Write();
    QDialog::accept();
}

bool ExecEditDlg(TQSProgramPreference& live, TQSProgramOptionsDialogType options,
                 const std::filesystem::path& exeName, QWidget* parent) {
    TProgramOptionsForm dialog(live, options, exeName, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The copy, including a run folder cleared by SetFolder, replaces the live values. After
    // Cancel they are left as they were.
    live.Assign(dialog.Preference());
    return true;
}

} // namespace kam
