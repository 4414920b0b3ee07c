#pragma once

#include "EmissionData.h"
#include "RNXNameList.h"
#include "RNXnode.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace kam {

class DecayFolderReading;

// Decay-mode groups of the selector's filter lists.
enum class TQSRNXDecayFilter : std::uint8_t {
    dfxAlpha,
    dfxBetaMinus,
    dfxBetaPlus,
    dfxIT,
    dfxSF,
    dfxAlphaOnly,
    dfxBetaMinusOnly,
    dfxBetaPlusOnly,
    dfxITOnly,
    dfxSFOnly
};
inline constexpr int DecayFilterCount = 10;

// The decay data compiled into the program: the index and the four spectrum files.
struct TBuiltInDecayData {
    std::span<const std::uint8_t> Index;
    std::span<const std::uint8_t> Spectra;
    std::span<const std::uint8_t> Beta;
    std::span<const std::uint8_t> Auger;
    std::span<const std::uint8_t> Neutrons;
};

inline constexpr const char* IndexFileName = "Index.rnx";
inline constexpr const char* SpectraFileName = "Spectra.rnx";
inline constexpr const char* BetaFileName = "Beta.rnx";
inline constexpr const char* AugerFileName = "AugerCK.rnx";
inline constexpr const char* NeutronsFileName = "Neutrons.rnx";

// A folder text that always ends with a path delimiter; empty means the current directory.
std::string ResolveIndexDir(const std::string& dir);

// The decay data index: one record per radionuclide, with per-element ranges, ancestors and
// filter lists derived at load, lookups by element and mass or by name, and the controls that
// want to hear before and after a reload.
class TRNXindex {
public:
    using UpdateEvent = std::function<void(TRNXindex& Sender)>;

    struct ElementRange {
        int First = 0;
        int Count = 0;
    };

    TRNXindex();
    TRNXindex(const TRNXindex&) = delete;
    TRNXindex& operator=(const TRNXindex&) = delete;

    int RecordCount() const { return static_cast<int>(FRecords.size()); }
    const TRNXnode& Record(int index) const { return *FRecords.at(index); }
    const ElementRange& ElementRanges(TRNXElement element) const {
        return FElementRanges[ElementOrdinal(element)];
    }
    TRNXElementSet ElementSet;
    // Ends of the spectrum runs: a stored position plus its count may pass 2^31.
    std::int64_t MaxSpectraEnd = 0;
    std::int64_t MaxBetaEnd = 0;
    std::int64_t MaxAugerEnd = 0;
    std::int64_t MaxNeutronEnd = 0;
    bool FirstReadSpectrum = true;
    bool FirstReadBetaSpectrum = true;
    bool FirstReadAugerSpectrum = true;
    bool FirstReadNeutronSpectrum = true;
    bool WarnFirstTimeOnly = true;

    TQSLanguage Language() const { return FLanguage; }
    void SetLanguage(TQSLanguage language) { FLanguage = language; }
    bool LoadFromResource() const { return FLoadFromResource; }
    // How the last read of records ended: a file cut inside a record or a damaged record stops
    // the reading, and the records before it stay.
    enum class ReadEnd : std::uint8_t { Complete, CutShort, Damaged };
    ReadEnd LastReadEnd() const { return FLastReadEnd; }
    const std::string& IndexDir() const { return FIndexDir; }

    // The built-in copy; without one, loading from the resource fails like an unreadable file.
    void SetBuiltInData(const TBuiltInDecayData* data) { FBuiltIn = data; }
    const TBuiltInDecayData* BuiltInData() const { return FBuiltIn; }

    // Loads unless records are held already: from "Index.rnx" in `dir` when it exists, or
    // from the built-in copy.
    void LoadRNXIndex(const std::string& dir, bool fromResource);
    // While on, the folder that LoadRNXIndex reads stays held for reading until the index is
    // loaded again or destroyed: every file read meanwhile belongs to one conversion, and a
    // commit there waits. For the index of one command; the long-lived index of a window
    // leaves it off, and each of its reads holds the folder for that read alone.
    void SetHoldFolder(bool hold) { FHoldFolder = hold; }
    // Why the last load from a folder read nothing there (a commit kept it too long); empty
    // when it was read.
    const std::string& FolderRefusal() const { return FFolderRefusal; }
    // The file a decay data file of IndexDir is read from: while a commit is unfinished, the
    // file that holds its new content (see DecayFolderReading).
    std::filesystem::path DecayDataFile(const char* name) const;
    // Frees the records and loads again, telling the registered controls before and after;
    // nothing happens when the same folder (or the built-in copy) is loaded already, unless
    // `force` asks for it (the files of that folder were rebuilt).
    void ReloadRNXIndex(const std::string& dir, bool fromResource, bool force = false);
    // Reads records from bytes into the emptied index; a record cut short ends the reading.
    void ReadRecords(std::span<const std::uint8_t> bytes);
    void Clear();

    std::vector<std::uint8_t> SaveToBytes() const;

    void RegisterRNXControl(const void* control, UpdateEvent updating, UpdateEvent update);
    void UnregisterRNXControl(const void* control);
    int RegisteredCount() const { return static_cast<int>(FItems.size()); }

    // The record of a name, for the converter that rewrites spectrum positions; call
    // RecordsChanged afterwards.
    TRNXnode* MutableRecord(std::string_view name);
    TRNXnode& MutableRecord(int index) { return *FRecords.at(index); }
    void RecordsChanged();

    const TRNXnode* FindRNX(TRNXElement AElement, std::string_view AAMass) const;
    const TRNXnode* FindRNX(std::string_view ARNXname) const;
    int FindRNXindex(TRNXElement AElement, std::string_view AAMass) const;
    TRNXRec GetRNXRecByString(std::string_view ARNXname) const;

    // Parents (in slot order), most distant ancestors and the ones between (both sorted,
    // without duplicates).
    void GetAncLists(const TRNXnode* ARNX, std::vector<std::string>& DirectAnc,
                     std::vector<std::string>& MainAnc, std::vector<std::string>& OtherAnc) const;
    void GetAncLists(TRNXElement AElement, std::string_view AAMass,
                     std::vector<std::string>& DirectAnc, std::vector<std::string>& MainAnc,
                     std::vector<std::string>& OtherAnc) const;

    // Known names take the record's own spelling and record; unknown ones are removed.
    void ResolveRNXNames(std::vector<TRNXNameList::Entry>& list) const;
    // Deletes the decay data files of IndexDir that exist with size 0.
    void DeleteEmptyRNXFiles() const;

    // Spectrum readers: the record's run of each spectrum file. True on success (also for a
    // record without items of that kind); false with an empty result when the file is missing
    // (reported on the first read unless WarnFirstTimeOnly is off), cut short (silently) or
    // unreadable (reported).
    bool ReadSpectrum(const TRNXnode& record, TRNXSpectrum& spectrum);
    bool ReadSpectrum(int position, TRNXSpectrum& spectrum);
    bool ReadSpectrum(TRNXElement element, std::string_view amass, TRNXSpectrum& spectrum);
    bool ReadBetaSpectrum(const TRNXnode& record, TRNXBetaSpectrum& spectrum);
    bool ReadBetaSpectrum(TRNXElement element, std::string_view amass, TRNXBetaSpectrum& spectrum);
    bool ReadAugerSpectrum(const TRNXnode& record, TRNXAugerSpectrum& spectrum);
    bool ReadAugerSpectrum(TRNXElement element, std::string_view amass,
                           TRNXAugerSpectrum& spectrum);
    bool ReadNeutronSpectrum(const TRNXnode& record, TRNXNeutronSpectrum& spectrum);
    bool ReadNeutronSpectrum(TRNXElement element, std::string_view amass,
                             TRNXNeutronSpectrum& spectrum);

    // Emission statistics per record (index order) and their maxima; filled by
    // ComputeSpectrumData, emptied when the index changes.
    std::vector<TQSRNXSpectrumData> SpectrumDataList;
    TQSRNXSpectrumData SpectrumDataMax;
    void ComputeSpectrumData();

    // The selector's filter lists.
    const TRNXNameList& DaughtersCountList(int count) const { return FByDaughters.at(count); }
    const TRNXNameList& AncestorsCountList(int count) const { return FByAncestors.at(count); }
    const TRNXNameList& DecayFilterList(TQSRNXDecayFilter filter) const {
        return FByDecay[static_cast<int>(filter)];
    }

private:
    struct TRNXitem {
        const void* FRNXControl;
        UpdateEvent FRNXUpdatingEvent;
        UpdateEvent FRNXUpdateEvent;
    };

    enum class SpectrumKind { Lines, Beta, Auger, Neutrons };
    enum class RunStatus { Ok, Missing, Short, Error };
    // Reads `count` items of `itemSize` bytes from item `first` of a spectrum source.
    RunStatus ReadRun(SpectrumKind kind, std::int64_t first, std::size_t count,
                      std::vector<std::uint8_t>& bytes) const;
    RunStatus ReadWholeSource(SpectrumKind kind, std::vector<std::uint8_t>& bytes,
                              const DecayFolderReading* folder) const;
    // The folder held for one read, or for the index's life when it holds its folder;
    // nothing, after saying why, when it cannot be read now.
    std::shared_ptr<const DecayFolderReading> HoldForReading() const;
    // Reads a run and reports failures as the readers promise; true with the bytes on success.
    bool ReadRunReporting(SpectrumKind kind, std::int64_t first, std::size_t count,
                          std::vector<std::uint8_t>& bytes);
    void ReportSpectrumError(SpectrumKind kind, bool missing) const;

    bool ReadIndexFile(const std::filesystem::path& path);
    void ReportReadFailure() const;
    void AppendRecord(std::unique_ptr<TRNXnode> record);
    void RaiseMaxima(const TRNXnode& record);
    void LinkAncestors();
    void BuildFilterLists();
    void CollectAncestors(int index, std::vector<bool>& visited, std::vector<std::string>& main,
                          std::vector<std::string>& other) const;

    std::vector<std::unique_ptr<TRNXnode>> FRecords;
    std::array<ElementRange, ElementCount> FElementRanges{};
    TQSLanguage FLanguage = TQSLanguage::l_English;
    bool FLoadFromResource = false;
    ReadEnd FLastReadEnd = ReadEnd::Complete;
    std::string FIndexDir;
    bool FHoldFolder = false;
    std::shared_ptr<const DecayFolderReading> FHeldFolder;
    std::string FFolderRefusal;
    const TBuiltInDecayData* FBuiltIn = nullptr;
    std::vector<TRNXitem> FItems;
    std::array<TRNXNameList, 5> FByDaughters;
    std::array<TRNXNameList, 5> FByAncestors;
    std::array<TRNXNameList, DecayFilterCount> FByDecay;
};

// The process-wide index and the operations on it.
TRNXindex& RNXIndex();
void LoadRNXIndex(const std::string& dir, bool fromResource);
void ReloadRNXIndex(const std::string& dir, bool fromResource);
void RegisterRNXControl(const void* control, TRNXindex::UpdateEvent updating,
                        TRNXindex::UpdateEvent update);
void UnregisterRNXControl(const void* control);
void ResolveRNXNames(std::vector<TRNXNameList::Entry>& list);
void DeleteEmptyRNXFiles();

} // namespace kam
