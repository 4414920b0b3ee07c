/*
 * Describes in JSON where the data came from, and warns on the error stream about demonstration
 * values. A source object names either the built-in index or its file, with the record count. For
 * spectra it also lists each decay data file with its byte count and Adler-32 checksum. The
 * checksum is taken over the built-in bytes or over the bytes read from disk when the JSON is
 * written.
 */
#include "DataSource.h"

#include "common/Adler32.h"
#include "common/JsonWriter.h"
#include "dose/RadonData.h"
#include "dose/VELTRNDosesData.h"
#include "dose/VELTRNList.h"
#include "nuclides/RNXindex.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <ostream>
#include <vector>

namespace kam {
namespace {

constexpr const char* DemonstrationNote = "note: demonstration data - not for dose assessment";

} // namespace

std::filesystem::path IndexFile(const TRNXindex& index) {
    // lexically_normal drops "." and ".." segments of the joined path without touching the file
    // system.
    return (std::filesystem::path(index.IndexDir()) / IndexFileName).lexically_normal();
}

void WriteSource(JsonWriter& json, const TRNXindex& index) {
    json.Key("source").BeginObject();
    if (index.LoadFromResource())
        json.Key("built-in").Boolean(true);
    else
        json.Key("file").String(IndexFile(index).string());
    json.Key("records").Integer(index.RecordCount()).EndObject();
}

namespace {

struct DecayFile {
    const char* Name;
    // A pointer to member, so one table can pick the matching span out of any TBuiltInDecayData.
    std::span<const std::uint8_t> TBuiltInDecayData::*BuiltIn;
};
constexpr DecayFile SpectrumSourceFiles[] = {{IndexFileName, &TBuiltInDecayData::Index},
                                             {SpectraFileName, &TBuiltInDecayData::Spectra},
                                             {BetaFileName, &TBuiltInDecayData::Beta},
                                             {AugerFileName, &TBuiltInDecayData::Auger},
                                             {NeutronsFileName, &TBuiltInDecayData::Neutrons}};

// One source file; a built-in copy has a name and no path.
void WriteFileEntry(JsonWriter& json, const char* name, const std::string& path,
                    std::span<const std::uint8_t> bytes) {
    json.BeginObject().Key("name").String(name);
    if (!path.empty())
        json.Key("file").String(path);
    json.Key("bytes")
        .Integer(static_cast<long long>(bytes.size()))
        .Key("checksum")
        .String(ChecksumText(Adler32(bytes)))
        .EndObject();
}

} // namespace

void WriteSpectrumSource(JsonWriter& json, const TRNXindex& index,
                         const TBuiltInDecayData* builtIn) {
    json.Key("source").BeginObject();
    const bool fromBuiltIn = index.LoadFromResource();
    if (fromBuiltIn)
        json.Key("built-in").Boolean(true);
    else
        json.Key("file").String(IndexFile(index).string());
    json.Key("records").Integer(index.RecordCount()).Key("checksum_kind").String("adler32");
    json.Key("files").BeginArray();
    for (const DecayFile& file : SpectrumSourceFiles) {
        // With built-in data no disk file is read; a file is listed only when its span is present
        // and non-empty, and a null `builtIn` lists none.
        if (fromBuiltIn) {
            if (builtIn != nullptr && !(builtIn->*file.BuiltIn).empty())
                WriteFileEntry(json, file.Name, {}, builtIn->*file.BuiltIn);
            continue;
        }
        const std::filesystem::path path =
            (std::filesystem::path(index.IndexDir()) / file.Name).lexically_normal();
        std::ifstream in(index.DecayDataFile(file.Name), std::ios::binary);
        if (!in)
            continue; // a kind without its file has no numbers in the output either
        // The whole file is read into memory for the byte count and the checksum.
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                              std::istreambuf_iterator<char>()};
        WriteFileEntry(json, file.Name, path.string(), bytes);
    }
    json.EndArray().EndObject();
}

void WriteSource(JsonWriter& json, const std::filesystem::path& file) {
    json.Key("source").BeginObject().Key("file").String(file.string()).EndObject();
}

void NoteDemonstrationData(const TVELTRNDosesData& data, CommandContext& context) {
    if (IsDemonstrationData(data))
        context.Err << DemonstrationNote << '\n';
}

void NoteDemonstrationData(const TVELTRNList& list, CommandContext& context) {
    // The loop stops at the first demonstration entry, so the note appears at most once; null
    // entries are skipped.
    for (int i = 0; i < list.Count(); ++i) {
        const TVELTRNDosesData* data = list.GetRNDosesData(i);
        if (data && IsDemonstrationData(*data)) {
            context.Err << DemonstrationNote << '\n';
            return;
        }
    }
}

void NoteDemonstrationData(const TRadonData& data, CommandContext& context) {
    // Radon data is judged by its title text alone.
    if (SaysDemonstration(data.FTitle))
        context.Err << DemonstrationNote << '\n';
}

} // namespace kam
