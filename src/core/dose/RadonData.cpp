#include "RadonData.h"

#include "common/DecimalText.h"
#include "common/MessageSink.h"
#include "common/RegexSplitter.h"

#include "common/FileBytes.h"

#include <algorithm>
#include <optional>

namespace kam {
namespace {

constexpr std::string_view SelectorTexts[RadonDataTypeCount] = {
    "Dose coefficients for radon gas [Rn-222 (radon) and Rn-220 (thoron)]",
    "Doses per exposure to radon progeny for indoor workplace",
    "Doses per exposure to radon progeny for mine",
    "Doses per exposure to radon progeny for tourist cave",
    "Doses per exposure to thoron progeny for indoor workplace",
    "Doses per exposure to thoron progeny for mine"};

// Progeny displays: gas and place.
struct ProgenyDisplay {
    const char* Gas;   // "radon (Rn-222)" or "thoron (Rn-220)"
    const char* Place; // "indoor workplace", "mine", "tourist cave"
};
constexpr ProgenyDisplay ProgenyDisplays[] = {{"radon (Rn-222)", "indoor workplace"},
                                              {"radon (Rn-222)", "mine"},
                                              {"radon (Rn-222)", "tourist cave"},
                                              {"thoron (Rn-220)", "indoor workplace"},
                                              {"thoron (Rn-220)", "mine"}};

std::array<TRadonCaptions, RadonDataTypeCount> BuildCaptions() {
    std::array<TRadonCaptions, RadonDataTypeCount> captions;
    captions[0] = {"<p align=\"center\">Dose coefficients for radon gas Rn-222 (radon) and Rn-220 "
                   "(thoron). Committed equivalent h<sub>T</sub>(50) and effective e(50) doses "
                   "per intake (Sv per Bq)</p>",
                   "<p align=\"center\">Dose coefficients for radon gas Rn-222 (radon) and Rn-220 "
                   "(thoron). Committed effective e(50) doses per intake (Sv per Bq)</p>",
                   ""};
    for (int d = 1; d < RadonDataTypeCount; ++d) {
        const ProgenyDisplay& p = ProgenyDisplays[d - 1];
        const std::string place = std::string("for ") + p.Place;
        captions[d] = {
            "<p align=\"center\">Committed equivalent doses and effective doses per "
            "exposure to " +
                std::string(p.Gas) + " progeny " + place + " (mSv per mJ·h·m<sup>-3</sup>).</p>",
            "<p align=\"center\">Committed effective dose per exposure to " + std::string(p.Gas) +
                " progeny " + place + " (mSv per mJ·h·m<sup>-3</sup>).</p>",
            std::string(SelectorTexts[d])};
    }
    return captions;
}

// The lines of a text, split at CR LF, LF or a lone CR.
std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n')
            ++start;
    }
    return lines;
}

// A non-negative number; an empty field reads 0.
std::optional<float> FieldValue(std::string_view field) {
    if (field.empty())
        return 0.0f;
    const auto value = ParseDecimal(field);
    if (!value || *value < 0)
        return std::nullopt;
    return static_cast<float>(*value);
}

// The first `count` fields of a line split at every whitespace character.
std::optional<std::vector<float>> LineValues(std::string_view line, std::size_t count) {
    static const TRegexSplitter whitespace("\\s");
    const std::vector<std::string_view> fields = whitespace.Split(line);
    if (fields.size() < count)
        return std::nullopt; // a line too short to hold its values
    std::vector<float> values;
    for (std::size_t i = 0; i < count; ++i) {
        const auto value = FieldValue(fields[i]);
        if (!value)
            return std::nullopt;
        values.push_back(*value);
    }
    return values;
}

} // namespace

std::string_view RadonDataTypeText(TRadonDataType type) {
    return SelectorTexts[static_cast<int>(type)];
}

const TRadonCaptions& RadonCaptions(TRadonDataType type) {
    static const auto captions = BuildCaptions();
    return captions[static_cast<int>(type)];
}

bool TRadonData::LoadRadonData(const std::filesystem::path& folder, TRadonDataType type) {
    FRadonDataType = type;
    FDataLoaded = false;
    FRnData.fill(0);
    FEffDose.clear();
    FTitle.clear();
    FLoadFailure.clear();
    const int block = static_cast<int>(type);
    std::vector<std::uint8_t> bytes;
    if (!ReadFileBytes(folder / RadonDataFileName, bytes, &FLoadFailure))
        return ReportLoadFailure();
    const std::vector<std::string> lines =
        SplitLines(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    const int needed = RadonBlockLines * (block + 1);
    if (static_cast<int>(lines.size()) < needed) {
        FLoadFailure = "the file has " + std::to_string(lines.size()) +
                       " lines; the display needs " + std::to_string(needed);
        return ReportLoadFailure();
    }
    const int first = RadonBlockLines * block;
    FTitle = lines[first];
    for (int organ = 0; organ < RadonOrganCount; ++organ) {
        const auto values = LineValues(lines[first + 1 + organ], 6);
        if (!values)
            return false;
        // Male values of the three groups first, then the female ones.
        for (int group = 0; group < 3; ++group) {
            const bool gasDisplay = type == TRadonDataType::rdtGasAlone;
            const float male = gasDisplay ? (*values)[2 * group] : (*values)[group];
            const float female = gasDisplay ? (*values)[2 * group + 1] : (*values)[3 + group];
            FRnData[60 * group + organ] = male;
            FRnData[60 * group + 30 + organ] = female;
        }
    }
    const std::string& last = lines[first + RadonBlockLines - 1];
    if (type == TRadonDataType::rdtGasAlone) {
        const auto values = LineValues(last, 3);
        if (!values)
            return false;
        FEffDose = *values;
    } else {
        const auto value = ParseDecimal(last); // the whole line is the number
        if (!value || *value < 0)
            return false;
        FEffDose = {static_cast<float>(*value)};
    }
    FDataLoaded = true;
    return true;
}

bool TRadonData::ReportLoadFailure() const {
    MessageSink().Show("Error", std::string(RadonLoadFailureText) + "\n" + FLoadFailure,
                       MessageKind::Error, MessageButtons::Cancel);
    return false;
}

} // namespace kam
