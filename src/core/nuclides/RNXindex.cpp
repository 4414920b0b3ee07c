#include "RNXindex.h"

#include "DecayFolderReading.h"

#include "common/ByteSpanReader.h"
#include "common/FileBytes.h"
#include "common/MessageSink.h"
#include "common/TextCompare.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>

namespace kam {
namespace {

constexpr const char* ErrorCaptions[LanguageCount] = {"Error", "Ошибка", "Помилка"};
constexpr const char* IndexReadFailureTexts[LanguageCount] = {
    "Can't read radionuclide database",
    "Ошибка чтения файла с данными радионуклидов\nинформационно-справочной системы!",
    "Помилка зчитування файла з даними радiонуклiдiв\niнформацiйно-довiдкової системи!"};

constexpr const char* DecayDataFileNames[] = {IndexFileName, SpectraFileName, BetaFileName,
                                              AugerFileName, NeutronsFileName};

// Inserts into a list kept sorted case-insensitively, ignoring duplicates.
void AddSortedUnique(std::vector<std::string>& list, const std::string& name) {
    const auto position = std::lower_bound(
        list.begin(), list.end(), name,
        [](const std::string& a, const std::string& b) { return CompareTextCI(a, b) < 0; });
    if (position == list.end() || CompareTextCI(*position, name) != 0)
        list.insert(position, name);
}

void RemoveOnce(std::vector<std::string>& list, const std::string& name) {
    const auto found = std::find(list.begin(), list.end(), name);
    if (found != list.end())
        list.erase(found);
}

} // namespace

std::string ResolveIndexDir(const std::string& dir) {
    std::string resolved = dir.empty() ? std::filesystem::current_path().string() : dir;
    if (resolved.empty() || resolved.back() != std::filesystem::path::preferred_separator)
        resolved += std::filesystem::path::preferred_separator;
    return resolved;
}

TRNXindex::TRNXindex() = default;

void TRNXindex::Clear() {
    FRecords.clear();
    FElementRanges.fill({});
    ElementSet.Clear();
    MaxSpectraEnd = MaxBetaEnd = MaxAugerEnd = MaxNeutronEnd = 0;
    for (auto& list : FByDaughters)
        list.Clear();
    for (auto& list : FByAncestors)
        list.Clear();
    for (auto& list : FByDecay)
        list.Clear();
    SpectrumDataList.clear();
    SpectrumDataMax = TQSRNXSpectrumData{};
}

void TRNXindex::LoadRNXIndex(const std::string& dir, bool fromResource) {
    if (RecordCount() > 0)
        return;
    FLoadFromResource = fromResource;
    // Released first: a reader's own hold would keep out the completion of a killed commit.
    FHeldFolder.reset();
    FFolderRefusal.clear();
    if (fromResource) {
        if (!FBuiltIn || FBuiltIn->Index.empty()) {
            ReportReadFailure();
            return;
        }
        ReadRecords(FBuiltIn->Index);
        return;
    }
    FIndexDir = ResolveIndexDir(dir);
    const auto folder = std::make_shared<const DecayFolderReading>(FIndexDir);
    if (!folder->Readable()) {
        FFolderRefusal = folder->Refusal();
        ShowErrorMessage(ErrorCaptions[LanguageIndex(FLanguage)], FFolderRefusal);
        return;
    }
    if (FHoldFolder)
        FHeldFolder = folder;
    const std::filesystem::path path = folder->File(IndexFileName);
    std::error_code error;
    if (!path.empty() && std::filesystem::exists(path, error))
        ReadIndexFile(path);
}

std::shared_ptr<const DecayFolderReading> TRNXindex::HoldForReading() const {
    if (FHeldFolder)
        return FHeldFolder;
    auto folder = std::make_shared<const DecayFolderReading>(FIndexDir);
    if (folder->Readable())
        return folder;
    ShowErrorMessage(ErrorCaptions[LanguageIndex(FLanguage)], folder->Refusal());
    return nullptr;
}

std::filesystem::path TRNXindex::DecayDataFile(const char* name) const {
    return FHeldFolder ? FHeldFolder->File(name) : std::filesystem::path(FIndexDir) / name;
}

void TRNXindex::ReloadRNXIndex(const std::string& dir, bool fromResource, bool force) {
    if (!force && RecordCount() > 0 &&
        (fromResource || (!dir.empty() && ResolveIndexDir(dir) == FIndexDir)))
        return;
    for (const TRNXitem& item : FItems) {
        if (item.FRNXUpdatingEvent)
            item.FRNXUpdatingEvent(*this);
    }
    Clear();
    LoadRNXIndex(dir.empty() ? FIndexDir : dir, fromResource);
    for (const TRNXitem& item : FItems) {
        if (item.FRNXUpdateEvent)
            item.FRNXUpdateEvent(*this);
    }
}

bool TRNXindex::ReadIndexFile(const std::filesystem::path& path) {
    std::vector<std::uint8_t> bytes;
    if (!ReadFileBytes(path, bytes)) {
        Clear();
        ReportReadFailure();
        return false;
    }
    ReadRecords(bytes);
    return true;
}

void TRNXindex::ReportReadFailure() const {
    const int language = LanguageIndex(FLanguage);
    ShowErrorMessage(ErrorCaptions[language], IndexReadFailureTexts[language]);
}

void TRNXindex::ReadRecords(std::span<const std::uint8_t> bytes) {
    Clear();
    FLastReadEnd = ReadEnd::Complete;
    ByteSpanReader reader(bytes);
    while (!reader.AtEnd()) {
        auto record = std::make_unique<TRNXnode>();
        try {
            record->LoadFromStream(reader);
        } catch (const EEndOfData&) {
            FLastReadEnd = ReadEnd::CutShort; // a record cut short ends the reading
            break;
        } catch (const std::invalid_argument&) {
            FLastReadEnd = ReadEnd::Damaged; // keep what was read before it
            break;
        }
        AppendRecord(std::move(record));
    }
    LinkAncestors();
    BuildFilterLists();
}

void TRNXindex::AppendRecord(std::unique_ptr<TRNXnode> record) {
    record->Index = RecordCount();
    ElementRange& range = FElementRanges[ElementOrdinal(record->Element)];
    if (FRecords.empty() || FRecords.back()->Element != record->Element)
        range.First = record->Index;
    range.Count = record->Index - range.First + 1;
    RaiseMaxima(*record);
    ElementSet.Include(record->Element);
    FRecords.push_back(std::move(record));
}

void TRNXindex::RaiseMaxima(const TRNXnode& record) {
    const auto end = [](std::int64_t first, std::int64_t count) { return first + count; };
    MaxSpectraEnd = std::max(MaxSpectraEnd, end(record.SLinePos, record.NLines));
    MaxBetaEnd = std::max(MaxBetaEnd, end(record.BetaLinePos, record.BetaLines));
    MaxAugerEnd = std::max(MaxAugerEnd, end(record.AugerLinePos, record.AugerLines));
    MaxNeutronEnd = std::max(MaxNeutronEnd, end(record.NeutronLinePos, record.NeutronLines));
}

TRNXnode* TRNXindex::MutableRecord(std::string_view name) {
    const TRNXnode* record = FindRNX(name);
    return record ? FRecords[record->Index].get() : nullptr;
}

void TRNXindex::RecordsChanged() {
    MaxSpectraEnd = MaxBetaEnd = MaxAugerEnd = MaxNeutronEnd = 0;
    for (const auto& record : FRecords)
        RaiseMaxima(*record);
    SpectrumDataList.clear();
    SpectrumDataMax = TQSRNXSpectrumData{};
}

void TRNXindex::LinkAncestors() {
    for (const auto& record : FRecords) {
        for (int slot = 0; slot < record->DaughtersCount; ++slot) {
            const std::int32_t position = record->DaughterArray[slot].DaughterPos;
            if (position < 0 || position >= RecordCount())
                continue; // not a record of this index
            auto& ancestors = FRecords[position]->AncestorsIndex;
            const auto unused = std::find(ancestors.begin(), ancestors.end(), -1);
            if (unused != ancestors.end())
                *unused = record->Index;
        }
    }
}

void TRNXindex::BuildFilterLists() {
    using R = TRNXAllRadType;
    using F = TQSRNXDecayFilter;
    using Ranked = std::vector<TRNXNameList::RankedRecord>;
    std::array<Ranked, 5> byDaughters;
    std::array<Ranked, 5> byAncestors;
    std::array<Ranked, DecayFilterCount> byDecay;
    std::vector<const TRNXnode*> records;
    records.reserve(FRecords.size());
    for (const auto& record : FRecords) {
        const auto& ancestors = record->AncestorsIndex;
        record->AncestorsCount = static_cast<std::uint8_t>(
            std::find(ancestors.begin(), ancestors.end(), -1) - ancestors.begin());
        records.push_back(record.get());
    }
    // Ranked once; each list takes its members in that order.
    for (const auto& ranked : TRNXNameList::RankByName(records)) {
        const TRNXnode& record = *ranked.Record;
        byDaughters[std::min<int>(record.DaughtersCount, 4)].push_back(ranked);
        byAncestors[record.AncestorsCount].push_back(ranked);
        const TRNXAllRadTypeSet& modes = record.RTypeSet;
        const bool groups[5] = {modes.Contains(R::rtx_Alpha), modes.Contains(R::rtx_BetaMinus),
                                modes.Contains(R::rtx_BetaPlus) || modes.Contains(R::rtx_EC),
                                modes.Contains(R::rtx_IT), modes.Contains(R::rtx_SF)};
        const int groupCount =
            static_cast<int>(std::count(std::begin(groups), std::end(groups), true));
        for (int g = 0; g < 5; ++g) {
            if (!groups[g])
                continue;
            byDecay[g].push_back(ranked);
            if (groupCount == 1)
                byDecay[g + static_cast<int>(F::dfxAlphaOnly)].push_back(ranked);
        }
    }
    for (int i = 0; i < 5; ++i) {
        FByDaughters[i].AssignRanked(byDaughters[i]);
        FByAncestors[i].AssignRanked(byAncestors[i]);
    }
    for (int i = 0; i < DecayFilterCount; ++i)
        FByDecay[i].AssignRanked(byDecay[i]);
}

std::vector<std::uint8_t> TRNXindex::SaveToBytes() const {
    // About the size of a record with all its products, so the image is built without growing.
    constexpr std::size_t TypicalRecordBytes = 160;
    ByteSink out;
    out.Reserve(FRecords.size() * TypicalRecordBytes);
    for (const auto& record : FRecords)
        record->SaveToStream(out);
    return out.Take();
}

void TRNXindex::RegisterRNXControl(const void* control, UpdateEvent updating, UpdateEvent update) {
    const bool known = std::any_of(FItems.begin(), FItems.end(), [control](const TRNXitem& item) {
        return item.FRNXControl == control;
    });
    if (!known)
        FItems.push_back({control, std::move(updating), std::move(update)});
}

void TRNXindex::UnregisterRNXControl(const void* control) {
    std::erase_if(FItems, [control](const TRNXitem& item) { return item.FRNXControl == control; });
}

const TRNXnode* TRNXindex::FindRNX(TRNXElement AElement, std::string_view AAMass) const {
    const ElementRange& range = FElementRanges[ElementOrdinal(AElement)];
    if (range.Count == 0)
        return nullptr;
    const std::string amass = AsciiLower(AAMass.substr(0, std::min<std::size_t>(AAMass.size(), 4)));
    for (int i = range.First; i < range.First + range.Count; ++i) {
        if (FRecords[i]->AMass.str() == amass)
            return FRecords[i].get();
    }
    return nullptr;
}

const TRNXnode* TRNXindex::FindRNX(std::string_view ARNXname) const {
    const auto rec = ParseRNXNameStrict(ARNXname);
    return rec ? FindRNX(rec->El, rec->AMass().str()) : nullptr;
}

int TRNXindex::FindRNXindex(TRNXElement AElement, std::string_view AAMass) const {
    const TRNXnode* record = FindRNX(AElement, AAMass);
    return record ? record->Index : -1;
}

TRNXRec TRNXindex::GetRNXRecByString(std::string_view ARNXname) const {
    return kam::GetRNXRecByString(ARNXname);
}

void TRNXindex::CollectAncestors(int index, std::vector<bool>& visited,
                                 std::vector<std::string>& main,
                                 std::vector<std::string>& other) const {
    // Each record once: the lists hold names without duplicates, so a record reached again on
    // another path adds nothing, and a damaged index that loops ends here too.
    if (visited[index])
        return;
    visited[index] = true;
    const TRNXnode& record = *FRecords[index];
    const std::string name = record.RNXname.str();
    if (record.AncestorsIndex[0] < 0) {
        AddSortedUnique(main, name);
        return;
    }
    AddSortedUnique(other, name);
    for (std::int32_t ancestor : record.AncestorsIndex) {
        if (ancestor < 0)
            break;
        CollectAncestors(ancestor, visited, main, other);
    }
}

void TRNXindex::GetAncLists(const TRNXnode* ARNX, std::vector<std::string>& DirectAnc,
                            std::vector<std::string>& MainAnc,
                            std::vector<std::string>& OtherAnc) const {
    DirectAnc.clear();
    MainAnc.clear();
    OtherAnc.clear();
    if (!ARNX || ARNX->AncestorsIndex[0] < 0 || ARNX->Index < 0 || ARNX->Index >= RecordCount())
        return;
    for (std::int32_t ancestor : ARNX->AncestorsIndex) {
        if (ancestor < 0)
            break;
        DirectAnc.push_back(FRecords[ancestor]->RNXname.str());
    }
    std::vector<bool> visited(FRecords.size(), false);
    CollectAncestors(ARNX->Index, visited, MainAnc, OtherAnc);
    RemoveOnce(OtherAnc, ARNX->RNXname.str());
    if (!OtherAnc.empty()) {
        for (const std::string& name : DirectAnc)
            RemoveOnce(OtherAnc, name);
        for (const std::string& name : MainAnc)
            RemoveOnce(OtherAnc, name);
    }
}

void TRNXindex::GetAncLists(TRNXElement AElement, std::string_view AAMass,
                            std::vector<std::string>& DirectAnc, std::vector<std::string>& MainAnc,
                            std::vector<std::string>& OtherAnc) const {
    GetAncLists(FindRNX(AElement, AAMass), DirectAnc, MainAnc, OtherAnc);
}

void TRNXindex::ResolveRNXNames(std::vector<TRNXNameList::Entry>& list) const {
    std::erase_if(list, [this](TRNXNameList::Entry& entry) {
        const TRNXnode* record = FindRNX(entry.Name);
        if (!record)
            return true;
        entry.Name = record->RNXname.str();
        entry.Record = record;
        return false;
    });
}

void TRNXindex::DeleteEmptyRNXFiles() const {
    for (const char* name : DecayDataFileNames) {
        const std::filesystem::path path = std::filesystem::path(FIndexDir) / name;
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error) &&
            std::filesystem::file_size(path, error) == 0 && !error)
            std::filesystem::remove(path, error);
    }
}

TRNXindex& RNXIndex() {
    static TRNXindex index;
    return index;
}

void LoadRNXIndex(const std::string& dir, bool fromResource) {
    RNXIndex().LoadRNXIndex(dir, fromResource);
}

void ReloadRNXIndex(const std::string& dir, bool fromResource) {
    RNXIndex().ReloadRNXIndex(dir, fromResource);
}

void RegisterRNXControl(const void* control, TRNXindex::UpdateEvent updating,
                        TRNXindex::UpdateEvent update) {
    RNXIndex().RegisterRNXControl(control, std::move(updating), std::move(update));
}

void UnregisterRNXControl(const void* control) {
    RNXIndex().UnregisterRNXControl(control);
}

void ResolveRNXNames(std::vector<TRNXNameList::Entry>& list) {
    RNXIndex().ResolveRNXNames(list);
}

void DeleteEmptyRNXFiles() {
    RNXIndex().DeleteEmptyRNXFiles();
}

} // namespace kam
