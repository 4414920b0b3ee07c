#include "ProgramPreference.h"

#include "common/ExecutablePath.h"
#include "common/MessageSink.h"

#include <cstdlib>

#include "common/IniFile.h"
#include "nuclides/RNXSort.h"
#include "nuclides/RNXindex.h"

#include "common/TextCompare.h"

#include <algorithm>

namespace kam {
namespace {

constexpr const char* General = "General";
constexpr const char* Directories = "Directories";
constexpr const char* PictureDirKey = "Pictures";
constexpr const char* AssessmentDirKey = "Assessments";
constexpr const char* Units = "Units";
constexpr const char* DefaultDataFolderName = "IRData";

// Unit keys in the order they are written, with the field they hold.
struct UnitKey {
    const char* Key;
    int (*Get)(const TQSProgramPreference&);
    void (*Set)(TQSProgramPreference&, int);
};

template <typename Unit> int Ordinal(Unit unit) {
    return static_cast<int>(unit);
}

#define KAM_UNIT_KEY(key, Field, Type)                                                             \
    UnitKey {                                                                                      \
        key, [](const TQSProgramPreference& p) { return Ordinal(p.Field()); },                     \
            [](TQSProgramPreference& p, int v) { p.Set##Field(static_cast<Type>(v)); }             \
    }

const UnitKey UnitKeysBeforeIntDays[] = {
    KAM_UNIT_KEY("MixtureActivityUnit", MixtureActivityUnit, TQSActivityUnit),
    KAM_UNIT_KEY("MixtureDoseUnit", MixtureDoseUnit, TQSDoseUnit),
    KAM_UNIT_KEY("DPUMContentActivityUnit", DPUMContentActivityUnit, TQSActivityUnit),
    KAM_UNIT_KEY("DPUMIntakeActivityUnit", DPUMIntakeActivityUnit, TQSActivityUnit),
    KAM_UNIT_KEY("DPUMDoseUnit", DPUMDoseUnit, TQSDoseUnit),
    KAM_UNIT_KEY("DPUMTimeUnit", DPUMTimeUnit, TQSTimeUnit),
};
const UnitKey UnitKeysAfterIntDays[] = {
    KAM_UNIT_KEY("DPUIActivityUnit", DPUIActivityUnit, TQSActivityUnit),
    KAM_UNIT_KEY("DPUIDosesUnit", DPUIDoseUnit, TQSDoseUnit),
};

#undef KAM_UNIT_KEY

constexpr const char* IntDaysKey = "DPUMIntDaysOnly";
constexpr const char* MixtureIntakesKey = "MixtureIntakes";

template <typename Unit, typename Set>
void SetIfAccepted(Unit& field, Unit unit, const Set& accepted) {
    if (accepted.Contains(unit))
        field = unit;
}

bool IsFolder(const std::string& folder) {
    std::error_code error;
    return !folder.empty() && std::filesystem::is_directory(folder, error);
}

bool EndsWithIrdIgnoringCase(const std::string& name) {
    return name.size() >= 4 && AsciiLower(name.substr(name.size() - 4)) == ".ird";
}

} // namespace

const TQSActivityUnitSet TQSProgramPreference::AcceptedActivityUnits = {
    TQSActivityUnit::au__mBq, TQSActivityUnit::au_Bq, TQSActivityUnit::au_kBq,
    TQSActivityUnit::au_MBq};
const TQSDoseUnitSet TQSProgramPreference::AcceptedDoseUnits = {
    TQSDoseUnit::du_mkSv, TQSDoseUnit::du_mSv, TQSDoseUnit::du_Sv};
const TQSTimeUnitSet TQSProgramPreference::AcceptedTimeUnits = {
    TQSTimeUnit::tuYear, TQSTimeUnit::tuDay, TQSTimeUnit::tuHour};

TQSProgramPreference::TQSProgramPreference(const std::filesystem::path& exeName) {
    FAutoSave = false;
    FNotFirstRun = false;
    FExeName = exeName.filename().string();
    FStartUpDir = exeName.parent_path().string();
    FIRDDir = DefaultIRDDir();
    RestoreDefaultValues();
    Read();
    EnsureIRDDir();
}

std::string TQSProgramPreference::DefaultIRDDir() const {
    return (ProgramDataFolder(FStartUpDir) / DefaultDataFolderName).string();
}

std::filesystem::path TQSProgramPreference::IniBesideProgram() const {
    return std::filesystem::path(FStartUpDir) /
           std::filesystem::path(FExeName).replace_extension(".ini");
}

// Where the settings go when the program's folder cannot take them (an installed copy).
std::filesystem::path TQSProgramPreference::IniInUserConfig() const {
    std::filesystem::path base;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        base = config;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".config";
    else
        return {};
    return base / "kamdataviewer" / std::filesystem::path(FExeName).replace_extension(".ini");
}

// An installed copy finds its data in ../share/kamdataviewer/: its bin/ folder (often on the
// PATH, such as ~/.local/bin) is no place for settings.
bool TQSProgramPreference::Installed() const {
    return ProgramDataFolder(FStartUpDir) != std::filesystem::path(FStartUpDir);
}

// A build or unpacked folder: the file beside the program comes first; the user's one when
// only it exists or it was written later (the program's folder refused the write). An
// installed copy: the user's file, or once, before that exists, one an older copy left in bin/.
std::filesystem::path TQSProgramPreference::IniFileName() const {
    const auto beside = IniBesideProgram();
    const auto user = IniInUserConfig();
    std::error_code error;
    if (Installed() && !user.empty())
        return std::filesystem::exists(user, error) || !std::filesystem::exists(beside, error)
                   ? user
                   : beside;
    if (user.empty() || !std::filesystem::exists(user, error))
        return beside;
    if (!std::filesystem::exists(beside, error))
        return user;
    const auto userTime = std::filesystem::last_write_time(user, error);
    const auto besideTime = std::filesystem::last_write_time(beside, error);
    return userTime > besideTime ? user : beside;
}

bool TQSProgramPreference::CheckIniExists() const {
    std::error_code error;
    return std::filesystem::exists(IniFileName(), error);
}

void TQSProgramPreference::RestoreDefaultValues() {
    FMixtureActivityUnit = FDPUMContentActivityUnit = FDPUMIntakeActivityUnit = FDPUIActivityUnit =
        TQSActivityUnit::au_Bq;
    FMixtureDoseUnit = FDPUMDoseUnit = FDPUIDoseUnit = TQSDoseUnit::du_Sv;
    FDPUMTimeUnit = TQSTimeUnit::tuDay;
    FDPUMIntDays = false;
}

bool TQSProgramPreference::Read() {
    if (!CheckIniExists())
        return false;
    const TIniFile ini(IniFileName());
    FAutoSave = ini.ReadBool(General, "AutoSave", false);
    FNotFirstRun = ini.ReadBool(General, "Initialized", false);
    SetIRDDir(ini.ReadString(Directories, "IRD", DefaultDataFolderName));
    FPictureDir = ini.ReadString(Directories, PictureDirKey, "");
    FMixtureIntakes = ini.ReadBool(General, MixtureIntakesKey, false);
    FAssessmentDir = ini.ReadString(Directories, AssessmentDirKey, "");
    // Only the low 8 bits name the unit; the setters refuse units the views do not offer.
    const auto readUnit = [&ini, this](const UnitKey& key) {
        const long long fallback = key.Get(*this);
        key.Set(*this, static_cast<int>(ini.ReadInteger(Units, key.Key, fallback) & 0xFF));
    };
    for (const UnitKey& key : UnitKeysBeforeIntDays)
        readUnit(key);
    FDPUMIntDays = ini.ReadBool(Units, IntDaysKey, false);
    for (const UnitKey& key : UnitKeysAfterIntDays)
        readUnit(key);
    return true;
}

void TQSProgramPreference::Write() const {
    TIniFile ini;
    ini.Load(IniFileName()); // keeps what others wrote into the file
    ini.WriteBool(General, "AutoSave", FAutoSave);
    ini.WriteBool(General, "Initialized", FNotFirstRun);
    ini.WriteString(Directories, "IRD", FIRDDir);
    if (!FPictureDir.empty())
        ini.WriteString(Directories, PictureDirKey, FPictureDir);
    if (!FAssessmentDir.empty())
        ini.WriteString(Directories, AssessmentDirKey, FAssessmentDir);
    for (const UnitKey& key : UnitKeysBeforeIntDays)
        ini.WriteInteger(Units, key.Key, key.Get(*this));
    ini.WriteBool(Units, IntDaysKey, FDPUMIntDays);
    for (const UnitKey& key : UnitKeysAfterIntDays)
        ini.WriteInteger(Units, key.Key, key.Get(*this));
    Save(ini);
}

void TQSProgramPreference::WriteMixtureIntakes(bool shown) {
    FMixtureIntakes = shown;
    TIniFile ini;
    ini.Load(IniFileName());
    ini.WriteBool(General, MixtureIntakesKey, FMixtureIntakes);
    Save(ini);
}

void TQSProgramPreference::WritePictureDir(const std::string& folder) {
    FPictureDir = folder;
    TIniFile ini;
    ini.Load(IniFileName());
    ini.WriteString(Directories, PictureDirKey, FPictureDir);
    Save(ini);
}

void TQSProgramPreference::WriteAssessmentDir(const std::string& folder) {
    FAssessmentDir = folder;
    TIniFile ini;
    ini.Load(IniFileName());
    ini.WriteString(Directories, AssessmentDirKey, FAssessmentDir);
    Save(ini);
}

void TQSProgramPreference::Save(TIniFile& ini) const {
    if (!Installed() && ini.Save(IniBesideProgram()))
        return;
    const auto user = IniInUserConfig();
    std::error_code error;
    if (!user.empty()) {
        std::filesystem::create_directories(user.parent_path(), error);
        if (ini.Save(user))
            return;
    }
    // Said once: the settings would be lost at every save.
    static bool told = false;
    if (!told) {
        told = true;
        ShowErrorMessage("Error",
                         "The settings could not be saved to " + IniBesideProgram().string() +
                             (user.empty() ? std::string() : " or " + user.string()) + ".");
    }
}

void TQSProgramPreference::Assign(const TQSProgramPreference& other) {
    SetIRDDir(other.FIRDDir);
    FRunIRDDir = other.FRunIRDDir;
    FAutoSave = other.FAutoSave;
    FNotFirstRun = other.FNotFirstRun;
    for (const UnitKey& key : UnitKeysBeforeIntDays)
        key.Set(*this, key.Get(other));
    for (const UnitKey& key : UnitKeysAfterIntDays)
        key.Set(*this, key.Get(other));
    FDPUMIntDays = other.FDPUMIntDays;
}

void TQSProgramPreference::SetIRDDir(const std::string& folder) {
    if (folder == FIRDDir)
        return;
    // A relative folder counts from the program's folder, for the viewer and kamdata alike.
    FIRDDir = std::filesystem::path(folder).is_relative() && !folder.empty()
                  ? (std::filesystem::path(FStartUpDir) / folder).string()
                  : folder;
    if (IsFolder(FIRDDir))
        return;
    FIRDDir = DefaultIRDDir();
    if (IsFolder(FIRDDir))
        return;
    FIRDDir = FStartUpDir;
}

void TQSProgramPreference::EnsureIRDDir() {
    if (!IsFolder(FIRDDir))
        SetIRDDir(FStartUpDir);
}

void TQSProgramPreference::SetNotFirstRun(bool value) {
    if (!value || FNotFirstRun)
        return;
    FNotFirstRun = true;
    Write();
}

bool TQSProgramPreference::CheckDataFiles() const {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(FolderInUse(), error)) {
        if (EndsWithIrdIgnoringCase(entry.path().filename().string()))
            return true;
    }
    return false;
}

std::error_code TQSProgramPreference::GetRNList(const TRNXindex& index,
                                                std::vector<TRNXNameList::Entry>& list) const {
    list.clear();
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(FolderInUse(), error)) {
        const std::string fileName = entry.path().filename().string();
        // The pattern matches without regard to case, the name only with ".ird" as written.
        if (!EndsWithIrdIgnoringCase(fileName))
            continue;
        const std::size_t extension = fileName.find(".ird");
        if (extension == std::string::npos)
            continue;
        const std::string name = fileName.substr(0, extension);
        if (const TRNXnode* record = index.FindRNX(name.substr(0, 255)))
            list.push_back({name, record});
    }
    std::sort(list.begin(), list.end(),
              [](const TRNXNameList::Entry& a, const TRNXNameList::Entry& b) {
                  return CompareRNXByElement(*a.Record, *b.Record) < 0;
              });
    return error;
}

#define KAM_UNIT_SETTER(Field, Type, Accepted)                                                     \
    void TQSProgramPreference::Set##Field(Type unit) {                                             \
        SetIfAccepted(F##Field, unit, Accepted);                                                   \
    }

KAM_UNIT_SETTER(MixtureActivityUnit, TQSActivityUnit, AcceptedActivityUnits)
KAM_UNIT_SETTER(DPUMContentActivityUnit, TQSActivityUnit, AcceptedActivityUnits)
KAM_UNIT_SETTER(DPUMIntakeActivityUnit, TQSActivityUnit, AcceptedActivityUnits)
KAM_UNIT_SETTER(DPUIActivityUnit, TQSActivityUnit, AcceptedActivityUnits)
KAM_UNIT_SETTER(MixtureDoseUnit, TQSDoseUnit, AcceptedDoseUnits)
KAM_UNIT_SETTER(DPUMDoseUnit, TQSDoseUnit, AcceptedDoseUnits)
KAM_UNIT_SETTER(DPUIDoseUnit, TQSDoseUnit, AcceptedDoseUnits)
KAM_UNIT_SETTER(DPUMTimeUnit, TQSTimeUnit, AcceptedTimeUnits)

#undef KAM_UNIT_SETTER

std::vector<std::string> BuildElementList(const std::vector<TRNXNameList::Entry>& available) {
    std::vector<std::string> elements;
    for (const auto& entry : available) {
        const std::size_t dash = entry.Name.find('-');
        if (dash == std::string::npos)
            continue;
        std::string symbol = entry.Name.substr(0, dash);
        if (std::find(elements.begin(), elements.end(), symbol) == elements.end())
            elements.push_back(std::move(symbol));
    }
    return elements;
}

} // namespace kam
