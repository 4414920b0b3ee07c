#include "DoseCommandSupport.h"

#include "common/ShortestDecimal.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <sstream>

namespace kam {
namespace {

// English unit text lookup, accepting "u" for the micro sign.
template <typename Unit, typename TextOf>
std::optional<Unit> FindUnit(std::string text, int count, TextOf textOf) {
    if (text.starts_with("u"))
        text = "µ" + text.substr(1);
    for (int i = 0; i < count; ++i) {
        const auto unit = static_cast<Unit>(i);
        if (textOf(unit, TQSLanguage::l_English) == text)
            return unit;
    }
    return std::nullopt;
}

struct TimeUnitName {
    const char* Name;
    TQSTimeUnit Unit;
};
constexpr TimeUnitName TimeUnitNames[] = {
    {"days", TQSTimeUnit::tuDay}, {"hours", TQSTimeUnit::tuHour}, {"years", TQSTimeUnit::tuYear}};

} // namespace

std::string CoefficientUnit::Text() const {
    return std::string(DoseUnitText(Dose, TQSLanguage::l_English)) + "/" +
           std::string(ActivityUnitText(Activity, TQSLanguage::l_English));
}

CoefficientUnit ParseCoefficientUnit(const std::string& text) {
    const std::size_t slash = text.find('/');
    const auto error = [&] {
        return UsageError("unknown unit '" + text + "': use a dose unit and an activity unit " +
                          "such as Sv/Bq, mSv/kBq or rem/Ci");
    };
    if (slash == std::string::npos)
        throw error();
    const auto dose = FindUnit<TQSDoseUnit>(text.substr(0, slash), DoseUnitCount, DoseUnitText);
    const auto activity =
        FindUnit<TQSActivityUnit>(text.substr(slash + 1), ActivityUnitCount, ActivityUnitText);
    if (!dose || !activity)
        throw error();
    return {*dose, *activity};
}

TQSDoseUnit ParseDoseUnit(const std::string& text) {
    if (const auto unit = FindUnit<TQSDoseUnit>(text, DoseUnitCount, DoseUnitText))
        return *unit;
    throw UsageError("unknown dose unit '" + text + "': use one such as uSv, mSv, Sv or rem");
}

TQSActivityUnit ParseActivityUnit(const std::string& text) {
    if (const auto unit = FindUnit<TQSActivityUnit>(text, ActivityUnitCount, ActivityUnitText))
        return *unit;
    throw UsageError("unknown activity unit '" + text + "': use one such as mBq, Bq, kBq or nCi");
}

TQSTimeUnit ParseTimeUnit(const std::string& text) {
    for (const TimeUnitName& entry : TimeUnitNames)
        if (text == entry.Name)
            return entry.Unit;
    throw UsageError("unknown time unit '" + text + "': use days, hours or years");
}

const char* TimeUnitNameOf(TQSTimeUnit unit) {
    for (const TimeUnitName& entry : TimeUnitNames)
        if (unit == entry.Unit)
            return entry.Name;
    return "days";
}

TableFormat ParseTableFormat(const std::optional<std::string>& text) {
    switch (ParseOutputFormat(text, OutputFormat::Tsv,
                              {OutputFormat::Tsv, OutputFormat::Csv, OutputFormat::Json})) {
    case OutputFormat::Csv:
        return TableFormat::Csv;
    case OutputFormat::Json:
        return TableFormat::Json;
    default:
        return TableFormat::Tsv;
    }
}

namespace {

struct FormatName {
    const char* Name;
    OutputFormat Format;
};
// "table" is another name of tsv, so that one word means one format in every command.
constexpr FormatName FormatNames[] = {{"text", OutputFormat::Text},
                                      {"tsv", OutputFormat::Tsv},
                                      {"table", OutputFormat::Tsv},
                                      {"csv", OutputFormat::Csv},
                                      {"json", OutputFormat::Json}};

std::string OfferedFormatsText(std::initializer_list<OutputFormat> offered) {
    std::vector<std::string> names;
    for (const FormatName& entry : FormatNames) {
        if (std::find(offered.begin(), offered.end(), entry.Format) == offered.end())
            continue;
        if (entry.Format == OutputFormat::Tsv && std::string_view(entry.Name) == "table")
            names.back() += " (or table)";
        else
            names.push_back(entry.Name);
    }
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
    return text;
}

} // namespace

OutputFormat ParseOutputFormat(const std::optional<std::string>& text, OutputFormat fallback,
                               std::initializer_list<OutputFormat> offered) {
    if (!text)
        return fallback;
    for (const FormatName& entry : FormatNames)
        if (*text == entry.Name &&
            std::find(offered.begin(), offered.end(), entry.Format) != offered.end())
            return entry.Format;
    throw UsageError("unknown format '" + *text + "': use " + OfferedFormatsText(offered));
}

std::filesystem::path DataFolderOption(const CommandArguments& arguments,
                                       const CommandContext& context) {
    // A folder typed on the command line counts from the working folder, as a shell user
    // expects; only the settings' folders count from the program's folder.
    if (const auto folder = arguments.Option("--data"))
        return std::filesystem::absolute(*folder);
    return context.DefaultDataFolder;
}

std::filesystem::path ExistingDataFolder(const CommandArguments& arguments,
                                         const CommandContext& context) {
    const std::filesystem::path folder = DataFolderOption(arguments, context);
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        throw std::runtime_error("kamdata: " + folder.string() + " is not a folder");
    return folder;
}

TRadonDataType ParseDisplay(const std::optional<std::string>& text) {
    if (!text)
        return TRadonDataType::rdtGasAlone;
    int value = -1;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc() || end != text->data() + text->size() || value < 0 ||
        value >= RadonDataTypeCount)
        throw UsageError("unknown display '" + *text + "': use 0 to 5");
    return static_cast<TRadonDataType>(value);
}

bool LoadRadonDisplay(const CommandArguments& arguments, CommandContext& context,
                      TRadonDataType display, TRadonData& data) {
    const std::filesystem::path folder = ExistingDataFolder(arguments, context);
    {
        const QuietSink quiet;
        data.LoadRadonData(folder, display);
    }
    if (!data.FDataLoaded)
        context.Err << "kamdata: " << RadonLoadFailureText << " from "
                    << (folder / RadonDataFileName).string() << '\n'
                    << (data.FLoadFailure.empty() ? "" : "kamdata: " + data.FLoadFailure + '\n');
    return data.FDataLoaded;
}

std::filesystem::path RadonDataFile(const CommandArguments& arguments,
                                    const CommandContext& context) {
    return ExistingDataFolder(arguments, context) / RadonDataFileName;
}

std::string MaterialListText(const std::vector<std::string>& materials) {
    std::string text = "; the materials are:";
    for (std::size_t i = 0; i < materials.size(); ++i)
        text += "\n  " + std::to_string(i) + "  " + materials[i];
    return materials.empty() ? text + " none" : text;
}

void RequireMaterial(const std::string& radionuclide, int material, TVELTIntakePath route,
                     const std::vector<std::string>& materials) {
    if (material >= static_cast<int>(materials.size()))
        throw UsageError("--material: " + radionuclide + " has no " + RouteName(route) +
                         " material " + std::to_string(material) + MaterialListText(materials));
}

std::string PreciseNumber(double value) {
    return ShortestText(value);
}

std::string PreciseNumber(float stored) {
    return ShortestText(StoredValue(stored));
}

std::vector<std::string> SplitAtCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    for (std::string part; std::getline(stream, part, ',');)
        parts.push_back(part);
    return parts;
}

} // namespace kam
