#pragma once

#include "nuclides/DecayConverter.h"

#include <QDialog>

#include <array>
#include <filesystem>
#include <functional>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;

namespace kam {

// The decay data converter window: which files to rebuild from which sources, a backup, the
// advanced list of radionuclides whose spectra are converted, the progress and the result of
// each step. The conversions themselves are TDecayConverter's.
class TConvertXForm : public QDialog {
    Q_OBJECT
public:
    // The result with which "Exit from program" closes the window.
    static constexpr int AbortResult = 3;
    static constexpr int HeightWithList = 471;
    static constexpr int HeightWithoutList = 271;

    TConvertXForm(TRNXindex& index, const std::filesystem::path& rnxDir, QWidget* parent = nullptr);

    const std::filesystem::path& RNXDir() const { return FRNXDir; }
    // Some step succeeded since the window opened.
    bool Converted() const { return FConverted; }
    // An advanced step rewrote the index: the viewer's selector must be refreshed.
    bool RefreshSelector() const { return FRefreshSelector; }
    const TConverterResult& LastResult() const { return FLastResult; }
    // The greatest progress position reported during the last conversion.
    long long LastProgress() const { return FLastProgress; }

    QCheckBox* KindBox(TConverterStep step) const { return FKinds[Slot(step)].Box; }
    QLineEdit* SourceEdit(TConverterStep step) const { return FKinds[Slot(step)].Source; }
    QLabel* TargetLabel(TConverterStep step) const { return FKinds[Slot(step)].Target; }
    QLabel* ResultImage(TConverterStep step) const { return FKinds[Slot(step)].Image; }
    // The result a step's image shows; none while it is hidden.
    std::optional<bool> ImageResult(TConverterStep step) const { return FImages[Slot(step)]; }
    QCheckBox* BackupBox() const { return FBackup; }
    QCheckBox* AdvancedBox() const { return FAdvanced; }
    QProgressBar* ProgressBar() const { return FProgress; }
    QPushButton* StartButton() const { return FStart; }
    QPushButton* CloseButton() const { return FClose; }
    QPushButton* ExitButton() const { return FExit; }
    QPushButton* AdvancedButton() const { return FAdvancedButton; }
    QListWidget* List() const { return FList; }
    QMenu* ListMenu() const { return FListMenu; }
    bool ListShown() const { return FListShown; }

    // Runs the ticked steps; the folder's files are replaced only when all of them succeed.
    void StartConverting();
    // Closes only when the index, the lines and the beta spectra exist in the folder.
    void CloseConverter();
    void ShowList(bool shown);
    void CheckAll(bool checked);
    // Ticks every entry whose name is a line of the file; other ticks stay.
    bool ReadNamesFromFile(const QString& path);
    // The file "Read from file..." reads; tests replace the dialog.
    std::function<QString()> ChooseNamesFile;

    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct KindRow {
        QCheckBox* Box = nullptr;
        QLineEdit* Source = nullptr;
        QLabel* Target = nullptr;
        QLabel* Image = nullptr;
    };
    static std::size_t Slot(TConverterStep step) { return static_cast<std::size_t>(step); }

    void BuildKinds(QGridLayout* grid);
    void BuildList();
    void FillList();
    void KindToggled(TConverterStep step);
    void UpdateStartEnabled();
    void UpdateAdvancedEnabled();
    bool TargetExists(const char* name) const;
    void SetImage(std::size_t slot, std::optional<bool> result);
    void SetBusy(bool busy);
    // Shows the steps' warnings, and says so when the folder's files were left as they were.
    void ReportOutcome(const TConverterSettings& settings) const;
    TConverterSettings Settings() const;

    TRNXindex& FIndex;
    std::filesystem::path FRNXDir;
    std::array<KindRow, ConverterStepCount> FKinds;
    std::array<std::optional<bool>, ConverterStepCount> FImages;
    QCheckBox* FBackup = nullptr;
    QCheckBox* FAdvanced = nullptr;
    QProgressBar* FProgress = nullptr;
    QPushButton* FStart = nullptr;
    QPushButton* FClose = nullptr;
    QPushButton* FExit = nullptr;
    QPushButton* FAdvancedButton = nullptr;
    QListWidget* FList = nullptr;
    QMenu* FListMenu = nullptr;
    bool FListShown = true;
    bool FBusy = false;
    bool FConverted = false;
    bool FRefreshSelector = false;
    long long FLastProgress = 0;
    TConverterResult FLastResult;
};

} // namespace kam
