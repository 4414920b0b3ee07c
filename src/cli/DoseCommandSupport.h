#pragma once

#include "CommandArguments.h"
#include "CommandContext.h"
#include "common/CsvWriter.h"
#include "common/MessageSink.h"
#include "dose/DoseTypes.h"
#include "dose/RadonData.h"
#include "dose/SelectionNames.h"
#include "dose/Units.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace kam {

// Parsing and formatting shared by the commands over the dose data. Bad values raise
// UsageError.

struct CoefficientUnit {
    TQSDoseUnit Dose = TQSDoseUnit::du_Sv;
    TQSActivityUnit Activity = TQSActivityUnit::au_Bq;
    std::string Text() const;
};
// "mSv/kBq" and the like, by the English unit texts; "u" may stand for "µ".
CoefficientUnit ParseCoefficientUnit(const std::string& text);
// One unit by its English text ("mSv", "kBq"); "u" may stand for "µ".
TQSDoseUnit ParseDoseUnit(const std::string& text);
TQSActivityUnit ParseActivityUnit(const std::string& text);

// The time units of the bioassay page by their names: days, hours, years.
TQSTimeUnit ParseTimeUnit(const std::string& text);
const char* TimeUnitNameOf(TQSTimeUnit unit);

// The formats of `kamdata table VIEW`: tsv, also named table (the view's copy, the default),
// csv, json.
enum class TableFormat { Tsv, Csv, Json };
TableFormat ParseTableFormat(const std::optional<std::string>& text);

// The formats of the data commands: text (aligned for reading), tsv (also named table:
// tab-separated), csv, json; each command offers those that make sense for it.
enum class OutputFormat { Text, Tsv, Csv, Json };
OutputFormat ParseOutputFormat(const std::optional<std::string>& text, OutputFormat fallback,
                               std::initializer_list<OutputFormat> offered);

std::filesystem::path DataFolderOption(const CommandArguments& arguments,
                                       const CommandContext& context);
// The data folder, which must exist.
std::filesystem::path ExistingDataFolder(const CommandArguments& arguments,
                                         const CommandContext& context);
// A radon display "0" .. "5"; the gas display when none is given.
TRadonDataType ParseDisplay(const std::optional<std::string>& text);

// The radon data of a display from the data folder; false, with the message on the error
// stream, when they do not load.
bool LoadRadonDisplay(const CommandArguments& arguments, CommandContext& context,
                      TRadonDataType display, TRadonData& data);
// The radon data file LoadRadonDisplay reads.
std::filesystem::path RadonDataFile(const CommandArguments& arguments,
                                    const CommandContext& context);

// Swallows the core's messages while it lives; the command reports in its own words.
class QuietSink : public TMessageSink {
public:
    QuietSink() : FPrevious(SetMessageSink(this)) {}
    ~QuietSink() override { SetMessageSink(FPrevious); }
    MessageAnswer Show(const std::string&, const std::string&, MessageKind,
                       MessageButtons) override {
        return MessageAnswer::Cancel;
    }

private:
    TMessageSink* FPrevious;
};

// "; the materials are:" and one indented line per material with its index, for messages.
std::string MaterialListText(const std::vector<std::string>& materials);
// A material index past the route's materials is a usage error, the same in every command.
void RequireMaterial(const std::string& radionuclide, int material, TVELTIntakePath route,
                     const std::vector<std::string>& materials);
// The shortest text that reads back to the same double; a stored single-precision value as the
// decimal number it was stored from.
std::string PreciseNumber(double value);
std::string PreciseNumber(float stored);
// The parts of a comma-separated list.
std::vector<std::string> SplitAtCommas(const std::string& text);

} // namespace kam
