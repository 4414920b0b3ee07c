#pragma once

#include "DoseDataFolder.h"
#include "Units.h"
#include "nuclides/RNXNameList.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kam {

class TIniFile;

class TRNXindex;

// What the options dialog is opened for.
enum class TQSProgramOptionsDialogType : std::uint8_t {
    poGeneral,
    poVELTDataDir,
    poMixtureUnits,
    poDPUIUnits,
    poDPUMUnits
};

// The viewer's persistent settings: the dose data folder, the display units of the dose views,
// the whole-day filter and the first-run flag, kept in an INI file beside the executable.
class TQSProgramPreference : public TDoseDataFolder {
public:
    // Reads the INI file beside `exeName` when it exists and makes sure the data folder exists.
    explicit TQSProgramPreference(const std::filesystem::path& exeName);

    // The folder the data are read from: the one for this run when set, else the stored one.
    std::filesystem::path DoseDataFolder() const override { return FolderInUse(); }

    bool Read();
    // Writes every key; a failure is silent and leaves the previous file as it was.
    void Write() const;
    // The folder chart pictures were last saved to; written at once, settings auto-saved or not.
    const std::string& PictureDir() const { return FPictureDir; }
    void WritePictureDir(const std::string& folder);
    // The folder assessments were last saved to or opened from; written at once as well.
    const std::string& AssessmentDir() const { return FAssessmentDir; }
    void WriteAssessmentDir(const std::string& folder);
    bool CheckIniExists() const;
    // The INI file read: beside the program, or the user's own when that one holds the later
    // settings. Writing tries beside the program first, then
    // $XDG_CONFIG_HOME/kamdataviewer/ (~/.config when unset).
    std::filesystem::path IniFileName() const;
    // The program runs from an installed layout (its data in ../share/kamdataviewer/).
    bool Installed() const;
    std::filesystem::path IniBesideProgram() const;
    std::filesystem::path IniInUserConfig() const;
    void Assign(const TQSProgramPreference& other);
    void RestoreDefaultValues();
    // Whether the data folder holds at least one "*.ird" entry.
    bool CheckDataFiles() const;
    // The radionuclides with a dose data file that the index knows, in periodic-table order.
    // The error of a folder that could not be listed; the list then holds what was read.
    std::error_code GetRNList(const TRNXindex& index, std::vector<TRNXNameList::Entry>& list) const;

    bool AutoSave() const { return FAutoSave; }
    void SetAutoSave(bool value) { FAutoSave = value; }
    const std::string& StartUpDir() const { return FStartUpDir; }
    const std::string& ExeName() const { return FExeName; }
    const std::string& IRDDir() const { return FIRDDir; }
    void SetIRDDir(const std::string& folder);
    // A data folder for this run only: read from, never written to the INI file; empty for
    // none. Assign takes it over with the rest.
    void SetRunIRDDir(const std::string& folder) { FRunIRDDir = folder; }
    const std::string& RunIRDDir() const { return FRunIRDDir; }
    bool NotFirstRun() const { return FNotFirstRun; }
    // Only the first change to true counts; it writes the INI file at once.
    void SetNotFirstRun(bool value);
    bool DPUMIntDays() const { return FDPUMIntDays; }
    void SetDPUMIntDays(bool value) { FDPUMIntDays = value; }
    // Whether the radionuclides page shows intakes and doses; written at once, as a user's
    // switch of the page, settings auto-saved or not.
    bool MixtureIntakes() const { return FMixtureIntakes; }
    void WriteMixtureIntakes(bool shown);

    // Unit setters ignore values outside the units the views offer.
    TQSActivityUnit MixtureActivityUnit() const { return FMixtureActivityUnit; }
    void SetMixtureActivityUnit(TQSActivityUnit unit);
    TQSActivityUnit DPUMContentActivityUnit() const { return FDPUMContentActivityUnit; }
    void SetDPUMContentActivityUnit(TQSActivityUnit unit);
    TQSActivityUnit DPUMIntakeActivityUnit() const { return FDPUMIntakeActivityUnit; }
    void SetDPUMIntakeActivityUnit(TQSActivityUnit unit);
    TQSActivityUnit DPUIActivityUnit() const { return FDPUIActivityUnit; }
    void SetDPUIActivityUnit(TQSActivityUnit unit);
    TQSDoseUnit MixtureDoseUnit() const { return FMixtureDoseUnit; }
    void SetMixtureDoseUnit(TQSDoseUnit unit);
    TQSDoseUnit DPUMDoseUnit() const { return FDPUMDoseUnit; }
    void SetDPUMDoseUnit(TQSDoseUnit unit);
    TQSDoseUnit DPUIDoseUnit() const { return FDPUIDoseUnit; }
    void SetDPUIDoseUnit(TQSDoseUnit unit);
    TQSTimeUnit DPUMTimeUnit() const { return FDPUMTimeUnit; }
    void SetDPUMTimeUnit(TQSTimeUnit unit);

    static const TQSActivityUnitSet AcceptedActivityUnits;
    static const TQSDoseUnitSet AcceptedDoseUnits;
    static const TQSTimeUnitSet AcceptedTimeUnits;

private:
    void Save(TIniFile& ini) const;
    void EnsureIRDDir();
    const std::string& FolderInUse() const { return FRunIRDDir.empty() ? FIRDDir : FRunIRDDir; }
    std::string DefaultIRDDir() const;

    bool FAutoSave = false;
    std::string FStartUpDir;
    std::string FExeName;
    std::string FIRDDir;
    std::string FRunIRDDir;
    std::string FPictureDir;
    std::string FAssessmentDir;
    TQSActivityUnit FMixtureActivityUnit = TQSActivityUnit::au_Bq;
    TQSActivityUnit FDPUMContentActivityUnit = TQSActivityUnit::au_Bq;
    TQSActivityUnit FDPUMIntakeActivityUnit = TQSActivityUnit::au_Bq;
    TQSActivityUnit FDPUIActivityUnit = TQSActivityUnit::au_Bq;
    TQSDoseUnit FMixtureDoseUnit = TQSDoseUnit::du_Sv;
    TQSDoseUnit FDPUMDoseUnit = TQSDoseUnit::du_Sv;
    TQSDoseUnit FDPUIDoseUnit = TQSDoseUnit::du_Sv;
    TQSTimeUnit FDPUMTimeUnit = TQSTimeUnit::tuDay;
    bool FDPUMIntDays = false;
    bool FNotFirstRun = false;
    bool FMixtureIntakes = false;
};

// The available radionuclides' element symbols, each once, in list order; names without a
// dash are skipped.
std::vector<std::string> BuildElementList(const std::vector<TRNXNameList::Entry>& available);

} // namespace kam
