#include "AssessmentCases.h"

#include "MeasurementFields.h"
#include "common/CsvReader.h"
#include "common/FileBytes.h"
#include "common/InputError.h"
#include "common/TextCompare.h"
#include "common/Utf8Text.h"
#include "dose/SelectionNames.h"

#include <algorithm>
#include <array>
#include <map>

namespace kam {
namespace {

// The columns of a measurements table.
enum Column {
    Case,
    Compartment,
    Days,
    Value,
    SF,
    LessThan,
    Nuclide,
    Route,
    Material,
    Amad,
    T0,
    T1,
    ColumnCount
};
constexpr std::array<const char*, ColumnCount> ColumnNames = {
    "case",         "compartment", "days",     "value", "sf",      "less_than",
    "radionuclide", "route",       "material", "amad",  "t0_days", "t1_days"};
constexpr Column CaseColumns[] = {Nuclide, Route, Material, Amad, T0, T1};

using ColumnIndex = std::array<std::optional<std::size_t>, ColumnCount>;

ColumnIndex HeaderColumns(const CsvRecord& header) {
    ColumnIndex index;
    for (std::size_t i = 0; i < header.Fields.size(); ++i) {
        const std::string name = AsciiLower(TrimmedField(header.Fields[i]));
        const auto found = std::find(ColumnNames.begin(), ColumnNames.end(), name);
        if (found == ColumnNames.end())
            throw InputError("line 1: unknown column '" + header.Fields[i] + "'");
        index[static_cast<std::size_t>(found - ColumnNames.begin())] = i;
    }
    for (Column required : {Compartment, Days, Value})
        if (!index[required])
            throw InputError(std::string("line 1: the column '") + ColumnNames[required] +
                             "' is missing");
    return index;
}

class CsvRow {
public:
    CsvRow(const CsvRecord& record, const ColumnIndex& columns)
        : FRecord(record), FColumns(columns), FWhere("line " + std::to_string(record.Line)) {
        if (static_cast<std::ptrdiff_t>(record.Fields.size()) >
            std::count_if(columns.begin(), columns.end(),
                          [](const auto& c) { return c.has_value(); }))
            throw InputError(FWhere + ": more fields than columns");
    }

    std::string Field(Column column) const {
        const auto& index = FColumns[column];
        return index && *index < FRecord.Fields.size() ? FRecord.Fields[*index] : std::string();
    }
    const std::string& Where() const { return FWhere; }

    Measurement ReadMeasurement() const {
        Measurement measurement;
        measurement.Compartment = RequireCompartment(Field(Compartment), FWhere);
        measurement.Days = RequireNumber(Field(Days), "days", FWhere);
        measurement.ValueBq = RequireNumber(Field(Value), "value", FWhere);
        measurement.SF = ScatteringFactor(Field(SF), measurement.Compartment, FWhere);
        const auto lessThan = LessThanFlag(Field(LessThan));
        if (!lessThan)
            throw InputError(FWhere + ": less_than '" + Field(LessThan) +
                             "' is not <, lt, 1, true, 0, false or empty");
        measurement.LessThan = *lessThan;
        return measurement;
    }

    // The selection and pattern columns, to see whether the rows of a case agree.
    std::vector<std::string> CaseFields() const {
        std::vector<std::string> fields;
        for (Column column : CaseColumns)
            fields.push_back(TrimmedField(Field(column)));
        return fields;
    }

    void ReadSelection(CaseInput& input) const {
        if (const std::string text = TrimmedField(Field(Nuclide)); !text.empty())
            input.Radionuclide = ParseRadionuclide(text);
        if (const std::string text = TrimmedField(Field(Route)); !text.empty())
            input.Route = ParseRoute(AsciiLower(text));
        if (const std::string text = TrimmedField(Field(Material)); !text.empty())
            input.Material = ParseMaterialIndex(text);
        if (const std::string text = TrimmedField(Field(Amad)); !text.empty())
            input.Amad = ParseAmadIndex(text);
        const std::string t0 = TrimmedField(Field(T0)), t1 = TrimmedField(Field(T1));
        if (!t0.empty() || !t1.empty())
            input.Pattern = IntakePattern{true, RequireNumber(t0, "t0_days", FWhere),
                                          RequireNumber(t1, "t1_days", FWhere)};
    }

private:
    const CsvRecord& FRecord;
    const ColumnIndex& FColumns;
    std::string FWhere;
};

void ReadCaseRow(const CsvRow& row, CaseInput& input, std::vector<std::string>& caseFields) {
    const Measurement measurement = row.ReadMeasurement();
    if (input.Measurements.empty() && input.Error.empty()) {
        caseFields = row.CaseFields();
        row.ReadSelection(input);
    } else if (row.CaseFields() != caseFields && input.Error.empty()) {
        input.Error = row.Where() + ": the rows of case '" + input.Name +
                      "' disagree on its radionuclide, route, material, AMAD or intake period";
    }
    input.Measurements.push_back(measurement);
}

std::string ReadText(const std::filesystem::path& file) {
    std::vector<std::uint8_t> bytes;
    if (!ReadFileBytes(file, bytes))
        throw FileContentError("cannot read " + file.string());
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

std::vector<CaseInput> ReadMeasurementsCsv(const std::filesystem::path& file) {
    std::vector<CsvRecord> records;
    try {
        records = ReadCsv(ReadText(file));
    } catch (const ECsvError& error) {
        throw FileContentError(file.string() + ": " + error.what());
    }
    if (records.empty())
        throw FileContentError(file.string() + ": no header line");
    std::vector<CaseInput> cases;
    std::map<std::string, std::size_t> caseIndex;
    std::vector<std::vector<std::string>> caseFields;
    try {
        const ColumnIndex columns = HeaderColumns(records.front());
        for (std::size_t r = 1; r < records.size(); ++r) {
            const CsvRow row(records[r], columns);
            try {
                const std::string name = TrimmedField(row.Field(Case));
                if (!IsValidUtf8(name))
                    throw InputError("the case name is not UTF-8 text");
                auto [found, added] = caseIndex.emplace(name, cases.size());
                if (added) {
                    cases.emplace_back().Name = name;
                    caseFields.emplace_back();
                }
                ReadCaseRow(row, cases[found->second], caseFields[found->second]);
            } catch (const InputError& error) {
                const std::string text = error.what();
                throw InputError(text.starts_with("line ") ? text : row.Where() + ": " + text);
            }
        }
    } catch (const InputError& error) {
        throw FileContentError(file.string() + ": " + error.what());
    }
    return cases;
}

} // namespace kam
