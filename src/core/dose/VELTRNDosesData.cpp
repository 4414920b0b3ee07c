#include "VELTRNDosesData.h"

#include "IrdFormat.h"
#include "common/ByteSpanReader.h"
#include "common/FileBytes.h"
#include "common/SingleByteText.h"
#include "common/TextCompare.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace kam {
namespace {

// Reads the fields of a file held in memory; the series go to the load's store.
class IrdContentReader {
public:
    IrdContentReader(ByteSpanReader& reader, TVELTRNDosesData* owner,
                     std::pmr::memory_resource* store)
        : FReader(reader), FOwner(owner), FStore(store) {}

    std::string Text(std::size_t length) {
        const auto bytes = FReader.ReadSpan(length);
        return std::string(bytes.begin(), bytes.end());
    }
    std::string ShortText() { return DecodeWindows1252(Text(FReader.ReadByte())); }

    TVELTCompoundData Compound(TVELTIntakePath path, TVELTMaterial material) {
        TVELTCompoundData compound(FOwner, path, material);
        compound.FName = ShortText();
        compound.FModelName = ShortText();
        compound.FF1 = FReader.ReadSingle();
        FReader.ReadSingles(compound.FDose);
        compound.FEffDose = FReader.ReadSingle();
        const std::uint8_t count = FReader.ReadByte();
        compound.FActivity.reserve(count);
        for (int i = 0; i < count; ++i)
            BioassayRecord(compound.FActivity.emplace_back(FStore));
        return compound;
    }

    TVELTAerosolCompoundData AerosolCompound() {
        TVELTAerosolCompoundData aerosol(FOwner);
        const std::uint8_t nameLength = FReader.ReadByte();
        if (nameLength == 0)
            throw std::runtime_error(std::string(ird::AerosolWithoutNameMessage));
        aerosol.FAerosolName = DecodeWindows1252(Text(nameLength));
        aerosol.FModelName = ShortText();
        aerosol.FF1 = FReader.ReadSingle();
        for (TVELTCompoundData& compound : aerosol.FAerosolDataArr)
            compound = Compound(TVELTIntakePath::ipInhalation, TVELTMaterial::imAerosol);
        return aerosol;
    }

    // One section: a count byte, then that many records, each appended once complete.
    template <typename Record, typename ReadRecord>
    void Section(std::vector<Record>& target, ReadRecord readRecord) {
        const std::uint8_t count = FReader.ReadByte();
        target.reserve(count);
        for (int i = 0; i < count; ++i)
            target.push_back(readRecord());
    }

private:
    void BioassayRecord(TVELTActivityData& record) {
        std::array<std::uint8_t, TRNXRec::ByteSize> rec;
        FReader.Read(rec.data(), rec.size());
        record.FRNuclide = TRNXRec::FromBytes(rec);
        record.FOrganPresentSet = TVELTSourceOrganSet::FromBits(FReader.ReadByte());
        for (int c = 0; c < SourceOrganCount; ++c) {
            if (!record.FOrganPresentSet.Contains(static_cast<TVELTSourceOrgan>(c)))
                continue;
            const std::uint16_t length = FReader.ReadUInt16();
            if (length > FReader.Remaining() / 4)
                throw EEndOfData(); // before anything is allocated
            TVELTOrganData& series = record.FActivityData[c];
            series.resize(length);
            FReader.ReadSingles(series);
        }
    }

    ByteSpanReader& FReader;
    TVELTRNDosesData* FOwner;
    std::pmr::memory_resource* FStore;
};

} // namespace

TVELTRNDosesData::TVELTRNDosesData(const TDoseDataFolder& folder) : FFolder(folder) {}

TVELTRNDosesData::~TVELTRNDosesData() {
    ClearData();
}

void TVELTRNDosesData::AssignRNuclide(std::string_view name) {
    const TRNXRec rec = GetRNXRecByString(name);
    if (rec.El != TRNXElement::_NoRNXElement)
        SetRNuclide(rec);
}

void TVELTRNDosesData::AssignRNuclide(TRNXElement element, std::string_view amass) {
    SetRNuclide(TRNXRec(element, amass));
}

void TVELTRNDosesData::AssignRNuclide(const TBasicRNX& rnx) {
    SetRNuclide(TRNXRec(rnx.Element, rnx.AMass.str()));
}

void TVELTRNDosesData::SetRNuclide(const TRNXRec& rec) {
    if (rec == FRNuclide)
        return;
    FRNuclide = rec;
    ClearData();
    LoadDataFile();
    DataChanged();
}

void TVELTRNDosesData::ClearData() {
    FIngestData.clear();
    FInjectData.clear();
    FGasData.clear();
    FAerosolData.clear();
    FSeriesStore.reset(); // only once nothing points into it
}

std::filesystem::path TVELTRNDosesData::DataFilePath(const TRNXRec& rec) const {
    const std::filesystem::path folder = FFolder.DoseDataFolder();
    const std::string fileName = rec.Name().str() + std::string(ird::FileExtension);
    std::error_code error;
    if (std::filesystem::exists(folder / fileName, error))
        return folder / fileName;
    // The list of available radionuclides takes names in any letter case ("cs-137.ird"); open
    // the file it found. Of several such files the first in name order is taken.
    const std::string wanted = AsciiLower(fileName);
    std::optional<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(ird::FileExtension) && AsciiLower(name) == wanted &&
            (!found || name < *found))
            found = name;
    }
    return folder / found.value_or(fileName);
}

void TVELTRNDosesData::LoadDataFile() {
    const std::string name = FRNuclide.Name().str();
    const std::filesystem::path path = DataFilePath(FRNuclide);
    const std::string pathText = path.string();
    std::error_code error;
    const bool exists = std::filesystem::exists(path, error);
    if (error) // a folder that may not be searched hides whether the file is there
        throw EWrongDataFileException(ird::CanNotReadMessage(pathText, error.message()));
    if (!exists)
        throw EWrongDataFileException(ird::CanNotFindFileMessage(name));
    if (std::string whyNot; !ReadFileBytes(path, FFileBytes, &whyNot))
        throw EWrongDataFileException(ird::CanNotReadMessage(pathText, whyNot));
    if (FFileBytes.size() < ird::ChecksumLength ||
        ird::ComputeChecksum(FFileBytes) != ird::StoredChecksum(FFileBytes))
        throw EWrongDataFileException(ird::CorruptedMessage(pathText));
    ByteSpanReader bytes(FFileBytes);
    IrdContentReader reader(bytes, this, &PrepareSeriesStore(FFileBytes.size()));
    try {
        bytes.Skip(ird::ChecksumLength);
        const std::string dataVersion = reader.Text(ird::VersionLength);
        if (dataVersion != ird::DataVersion)
            throw EWrongDataFileException(
                ird::WrongDataVersionMessage(DecodeWindows1252(dataVersion), pathText));
        const std::string converterVersion = reader.Text(ird::VersionLength);
        if (!ird::IsKnownConverterVersion(converterVersion))
            throw EWrongDataFileException(
                ird::WrongConverterVersionMessage(DecodeWindows1252(converterVersion), pathText));
        bytes.Skip(ird::ReservedLength);
        const std::string storedName = reader.Text(name.size());
        if (storedName != name)
            throw EWrongDataFileException(
                ird::WrongNameMessage(DecodeWindows1252(storedName), pathText));
        std::array<std::uint8_t, TRNXRec::ByteSize> rec;
        bytes.Read(rec.data(), rec.size());
        FRNuclide = TRNXRec::FromBytes(rec);

        const auto compound = [&reader](TVELTIntakePath route, TVELTMaterial material) {
            return [&reader, route, material] { return reader.Compound(route, material); };
        };
        reader.Section(FInjectData,
                       compound(TVELTIntakePath::ipInjection, TVELTMaterial::imAerosol));
        reader.Section(FIngestData,
                       compound(TVELTIntakePath::ipIngestion, TVELTMaterial::imAerosol));
        reader.Section(FAerosolData, [&reader] { return reader.AerosolCompound(); });
        reader.Section(FGasData, compound(TVELTIntakePath::ipInhalation, TVELTMaterial::imGas));
    } catch (const EEndOfData&) {
        // The checksum matched but the content claims more bytes than the file holds.
        throw EWrongDataFileException(ird::CorruptedMessage(pathText));
    }
}

std::pmr::memory_resource& TVELTRNDosesData::PrepareSeriesStore(std::size_t fileSize) {
    // The series of a file never take more bytes than the file, so one buffer of its size
    // serves the whole load; it is kept for the next one.
    if (FSeriesBuffer.size() < fileSize)
        FSeriesBuffer.resize(fileSize);
    FSeriesStore.emplace(FSeriesBuffer.data(), FSeriesBuffer.size());
    return *FSeriesStore;
}

int TVELTRNDosesData::CompoundCount(TVELTIntakePath aPath) const {
    switch (aPath) {
    case TVELTIntakePath::ipIngestion:
        return static_cast<int>(FIngestData.size());
    case TVELTIntakePath::ipInjection:
        return static_cast<int>(FInjectData.size());
    case TVELTIntakePath::ipInhalation:
        return static_cast<int>(FAerosolData.size() + FGasData.size());
    }
    return 0;
}

const TVELTCompoundData* TVELTRNDosesData::SelectCompound(TVELTIntakePath aPath, int aCompoundIndex,
                                                          int aAMADIndex) const {
    if (!IsLoaded() || aCompoundIndex < 0 || aCompoundIndex >= CompoundCount(aPath))
        return nullptr;
    switch (aPath) {
    case TVELTIntakePath::ipIngestion:
        return &FIngestData[aCompoundIndex];
    case TVELTIntakePath::ipInjection:
        return &FInjectData[aCompoundIndex];
    case TVELTIntakePath::ipInhalation:
        if (IsAerosol(aCompoundIndex)) {
            if (aAMADIndex < 0 || aAMADIndex >= AMADCount)
                return nullptr;
            return &FAerosolData[aCompoundIndex].FAerosolDataArr[aAMADIndex];
        }
        if (aAMADIndex != 0)
            return nullptr;
        return &FGasData[aCompoundIndex - GetAerosolDataCount()];
    }
    return nullptr;
}

bool TVELTRNDosesData::GetCompoundsList(TVELTIntakePath aPath,
                                        std::vector<std::string>& AList) const {
    AList.clear();
    if (!IsLoaded())
        return false;
    switch (aPath) {
    case TVELTIntakePath::ipIngestion:
        for (const auto& compound : FIngestData)
            AList.push_back(compound.GetDescription());
        break;
    case TVELTIntakePath::ipInjection:
        for (const auto& compound : FInjectData)
            AList.push_back(compound.GetDescription());
        break;
    case TVELTIntakePath::ipInhalation:
        for (const auto& aerosol : FAerosolData)
            AList.push_back(aerosol.GetDescription());
        for (const auto& gas : FGasData)
            AList.push_back(gas.GetDescription());
        break;
    }
    return !AList.empty();
}

bool TVELTRNDosesData::GetDoses(TVELTIntakePath aPath, int aCompoundIndex, int aAMADIndex,
                                TVELTDoseArray& aDose, float& aEffDose) const {
    const TVELTCompoundData* compound = SelectCompound(aPath, aCompoundIndex, aAMADIndex);
    if (!compound) {
        aDose.fill(0);
        aEffDose = 0;
        return false;
    }
    aDose = compound->FDose;
    aEffDose = compound->FEffDose;
    return true;
}

bool TVELTRNDosesData::GetEffDose(TVELTIntakePath aPath, int aCompoundIndex, int aAMADIndex,
                                  float& aDose) const {
    const TVELTCompoundData* compound = SelectCompound(aPath, aCompoundIndex, aAMADIndex);
    aDose = compound ? compound->FEffDose : 0;
    return compound != nullptr;
}

bool TVELTRNDosesData::IsAerosol(int AIndex) const {
    return AIndex >= 0 && AIndex < GetAerosolDataCount();
}

} // namespace kam
