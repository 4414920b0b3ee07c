#include "DoseDataSource.h"

#include "common/JsonWriter.h"
#include "common/TextCompare.h"
#include "dose/IrdHeader.h"
#include "dose/VELTRNDosesData.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace kam {
namespace {

std::vector<std::string> ModelNames(const TVELTRNDosesData& data) {
    std::vector<std::string> names;
    const auto add = [&names](const std::string& name) {
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    };
    for (const auto& compound : data.FInjectData)
        add(compound.FModelName);
    for (const auto& compound : data.FIngestData)
        add(compound.FModelName);
    for (const auto& aerosol : data.FAerosolData)
        add(aerosol.FModelName);
    for (const auto& compound : data.FGasData)
        add(compound.FModelName);
    return names;
}

} // namespace

bool SaysDemonstration(std::string_view text) {
    return AsciiLower(text).find("demonstration") != std::string::npos;
}

bool IsDemonstrationData(const TVELTRNDosesData& data) {
    const std::vector<std::string> names = ModelNames(data);
    return std::any_of(names.begin(), names.end(), SaysDemonstration);
}

std::string ChecksumText(std::uint32_t checksum) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", checksum);
    return text;
}

DoseDataSource DescribeDoseSource(const TVELTRNDosesData& data) {
    DoseDataSource source;
    const std::filesystem::path path = data.DataFilePath(data.FRNuclide);
    source.File = path.string();
    if (const auto header = ReadIrdHeader(path)) {
        source.Checksum = header->StoredChecksum;
        source.DataVersion = header->DataVersion;
    }
    for (const std::string& name : ModelNames(data))
        source.Model += (source.Model.empty() ? "" : "; ") + name;
    return source;
}

void WriteSource(JsonWriter& json, const DoseDataSource& source) {
    json.Key("source")
        .BeginObject()
        .Key("file")
        .String(source.File)
        .Key("checksum")
        .String(ChecksumText(source.Checksum))
        .Key("data_version")
        .String(source.DataVersion)
        .Key("model")
        .String(source.Model)
        .EndObject();
}

std::string DoseDataSource::Text() const {
    return File + " (checksum " + ChecksumText(Checksum) + ", " + Model + ")";
}

} // namespace kam
