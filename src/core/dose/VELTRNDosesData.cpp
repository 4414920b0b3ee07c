#include "VELTRNDosesData.h"

#include "IrdFormat.h"
#include "IrdHeader.h"
#include "common/BinaryFileReader.h"
#include "common/SingleByteText.h"
#include "common/TextCompare.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace kam {
namespace {

std::string ReadShortText(BinaryFileReader& reader) {
    return DecodeWindows1252(reader.ReadText(reader.ReadByte()));
}

void ReadBioassayRecord(BinaryFileReader& reader, TVELTActivityData& record) {
    std::array<std::uint8_t, TRNXRec::ByteSize> rec;
    reader.Read(rec.data(), rec.size());
    record.FRNuclide = TRNXRec::FromBytes(rec);
    record.FOrganPresentSet = TVELTSourceOrganSet::FromBits(reader.ReadByte());
    for (int c = 0; c < SourceOrganCount; ++c) {
        if (record.FOrganPresentSet.Contains(static_cast<TVELTSourceOrgan>(c)))
            record.FActivityData[c] = reader.ReadSingles(reader.ReadUInt16());
    }
}

TVELTCompoundData ReadCompound(BinaryFileReader& reader, TVELTRNDosesData* owner,
                               TVELTIntakePath path, TVELTMaterial material) {
    TVELTCompoundData compound(owner, path, material);
    compound.FName = ReadShortText(reader);
    compound.FModelName = ReadShortText(reader);
    compound.FF1 = reader.ReadSingle();
    const std::vector<float> doses = reader.ReadSingles(compound.FDose.size());
    std::copy(doses.begin(), doses.end(), compound.FDose.begin());
    compound.FEffDose = reader.ReadSingle();
    compound.FActivity.resize(reader.ReadByte());
    for (TVELTActivityData& record : compound.FActivity)
        ReadBioassayRecord(reader, record);
    return compound;
}

TVELTAerosolCompoundData ReadAerosolCompound(BinaryFileReader& reader, TVELTRNDosesData* owner) {
    TVELTAerosolCompoundData aerosol(owner);
    const std::uint8_t nameLength = reader.ReadByte();
    if (nameLength == 0)
        throw std::runtime_error(std::string(ird::AerosolWithoutNameMessage));
    aerosol.FAerosolName = DecodeWindows1252(reader.ReadText(nameLength));
    aerosol.FModelName = ReadShortText(reader);
    aerosol.FF1 = reader.ReadSingle();
    for (TVELTCompoundData& compound : aerosol.FAerosolDataArr)
        compound =
            ReadCompound(reader, owner, TVELTIntakePath::ipInhalation, TVELTMaterial::imAerosol);
    return aerosol;
}

// Reads one section: a count byte, then that many records, each appended once complete.
template <typename Record, typename ReadRecord>
void ReadSection(BinaryFileReader& reader, std::vector<Record>& target, ReadRecord readRecord) {
    const std::uint8_t count = reader.ReadByte();
    target.reserve(count);
    for (int i = 0; i < count; ++i)
        target.push_back(readRecord());
}

} // namespace

TVELTRNDosesData::TVELTRNDosesData(const TDoseDataFolder& folder) : FFolder(folder) {}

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
    if (!std::filesystem::exists(path, error))
        throw EWrongDataFileException(ird::CanNotFindFileMessage(name));
    BinaryFileReader reader(path);
    if (!reader.IsOpen())
        throw EWrongDataFileException(ird::CorruptedMessage(pathText));
    try {
        const std::uint32_t stored = reader.ReadUInt32();
        if (ComputeFileChecksum(reader) != stored)
            throw EWrongDataFileException(ird::CorruptedMessage(pathText));
        const std::string dataVersion = reader.ReadText(ird::VersionLength);
        if (dataVersion != ird::DataVersion)
            throw EWrongDataFileException(
                ird::WrongDataVersionMessage(DecodeWindows1252(dataVersion), pathText));
        const std::string converterVersion = reader.ReadText(ird::VersionLength);
        if (!ird::IsKnownConverterVersion(converterVersion))
            throw EWrongDataFileException(
                ird::WrongConverterVersionMessage(DecodeWindows1252(converterVersion), pathText));
        reader.Skip(ird::ReservedLength);
        const std::string storedName = reader.ReadText(name.size());
        if (storedName != name)
            throw EWrongDataFileException(
                ird::WrongNameMessage(DecodeWindows1252(storedName), pathText));
        std::array<std::uint8_t, TRNXRec::ByteSize> rec;
        reader.Read(rec.data(), rec.size());
        FRNuclide = TRNXRec::FromBytes(rec);

        const auto compound = [&](TVELTIntakePath route, TVELTMaterial material) {
            return [&reader, this, route, material] {
                return ReadCompound(reader, this, route, material);
            };
        };
        ReadSection(reader, FInjectData,
                    compound(TVELTIntakePath::ipInjection, TVELTMaterial::imAerosol));
        ReadSection(reader, FIngestData,
                    compound(TVELTIntakePath::ipIngestion, TVELTMaterial::imAerosol));
        ReadSection(reader, FAerosolData, [&] { return ReadAerosolCompound(reader, this); });
        ReadSection(reader, FGasData,
                    compound(TVELTIntakePath::ipInhalation, TVELTMaterial::imGas));
    } catch (const EEndOfData&) {
        // The checksum matched but the content claims more bytes than the file holds.
        throw EWrongDataFileException(ird::CorruptedMessage(pathText));
    }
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
