#pragma once

#include "dose/ProgramPreference.h"

#include <QDialog>

#include <filesystem>

class QLabel;
class QLineEdit;

namespace kam {

// The "Options" dialog: edits a scratch copy of the preferences (the data folder page) and
// touches the live preferences only on OK.
class TProgramOptionsForm : public QDialog {
    Q_OBJECT
public:
    TProgramOptionsForm(const TQSProgramPreference& live, TQSProgramOptionsDialogType options,
                        const std::filesystem::path& exeName, QWidget* parent = nullptr);

    const TQSProgramPreference& Preference() const { return FPreference; }
    // What the browse window does when a folder is picked.
    void SetFolder(const QString& folder);
    QString FolderText() const;
    QString MessageText() const;

    void accept() override;

private:
    void Browse();
    void ShowFolder();

    TQSProgramPreference FPreference;
    TQSProgramOptionsDialogType FOptions;
    QLabel* FMessage;
    QLineEdit* FFolder;
};

// Opens the dialog; true when it was closed with OK, the live preferences then holding its values.
bool ExecEditDlg(TQSProgramPreference& live, TQSProgramOptionsDialogType options,
                 const std::filesystem::path& exeName, QWidget* parent = nullptr);

} // namespace kam
