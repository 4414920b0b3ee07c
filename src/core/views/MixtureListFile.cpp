/*
 * Writes a mixture table to CSV and reads it back. Every file starts with a fixed six-field
 * header, and each later line holds a radionuclide's element, name, route, material, particle size
 * and intake in Bq. Load parses the text, checks the header and, inside the table's ChangeRows,
 * clears the table and replays each record through TakeRecord. TakeRecord adds the radionuclide
 * and picks route, material and size as a user would. A record it cannot take becomes a problem
 * with its line and name, and any row it added is removed. Save writes the file atomically, and
 * Open reads the bytes and calls Load.
 */
#include "MixtureListFile.h"

#include "MixtureTable.h"
#include "common/AtomicFile.h"
#include "common/CsvReader.h"
#include "common/CsvWriter.h"
#include "common/DecimalText.h"
#include "common/FileBytes.h"
#include "common/ShortestDecimal.h"
#include "dose/DoseTypes.h"

#include <algorithm>
#include <optional>

namespace kam {
namespace {

using T = TMixtureTable;

// Indexes into a record's fields, in Header's order; FieldCount is 6, the size of Header.
enum Field { fElement, fRadionuclide, fRoute, fMaterial, fAmad, fIntake, FieldCount };
const std::vector<std::string> Header = {"Element",  "Radionuclide",  "Route of Intake",
                                         "Material", "AMTD/AMAD, µm", "Intake, Bq"};
// Table columns of the first five fields; Text writes them in this order, which must match Header.
constexpr int ListColumns[] = {T::colElement, T::colRadionuclide, T::colRoute, T::colMaterial,
                               T::colAmad};

bool Contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Why the table cannot take the record, or nothing when it can; a taken record is the
// table's last row.
std::optional<std::string> TakeRecord(T& table, const CsvRecord& record) {
    const auto& fields = record.Fields;
    // These checks come before Add, so a rejected record here adds no row.
    if (fields.size() != FieldCount)
        return "a row needs " + std::to_string(FieldCount) + " fields";
    const std::string& name = fields[fRadionuclide];
    const auto intake = ParseFiniteDecimal(fields[fIntake]);
    // Non-finite and negative intakes are refused; 0 is allowed.
    if (!intake || *intake < 0)
        return "the intake '" + fields[fIntake] + "' is not a number of Bq, 0 or more";
    if (!table.IsAvailable(name))
        return "no dose data file for it in the data folder";
    if (!Contains(T::RouteTexts(), fields[fRoute]))
        return "no route '" + fields[fRoute] + "'";
    // After this point a failure leaves an added row, which Load removes.
    if (const auto failures = table.Add({name}); !failures.empty())
        return failures.front().Reason;
    const int row = table.LastRow();
    // As a user chooses in the row's lists, one after the other.
    const auto choose = [&table, row](int col, const std::string& text) {
        // The row is made current before each change, and route, material and size are set in that
        // order because each list is read after the one before is set.
        table.SetCurrentRow(row);
        table.SetText(col, row, text);
    };
    choose(T::colRoute, fields[fRoute]);
    if (!Contains(table.DropDown(T::colMaterial, row), fields[fMaterial]))
        return "no material '" + fields[fMaterial] + "' in its dose data file";
    choose(T::colMaterial, fields[fMaterial]);
    // When the size cell cannot be edited, the file's size field is ignored.
    if (table.CanEdit(T::colAmad, row)) {
        if (!Contains(table.DropDown(T::colAmad, row), fields[fAmad]))
            return "no particle size '" + fields[fAmad] + "'";
        choose(T::colAmad, fields[fAmad]);
    }
    table.SetIntakeBq(row, *intake);
    return std::nullopt;
}

} // namespace

std::string TMixtureListFile::Text(const TMixtureTable& table) {
    std::string text = CsvRecordText(Header);
    // Row 0 is the header row, so data starts at row 1.
    for (int row = 1; row < table.RowCount(); ++row) {
        std::vector<std::string> fields;
        for (int col : ListColumns)
            fields.push_back(table.Cell(col, row));
        fields.push_back(ShortestText(table.IntakeBq(row)));
        text += CsvRecordText(fields);
    }
    return text;
}

std::vector<TMixtureListProblem> TMixtureListFile::Load(TMixtureTable& table,
                                                        std::string_view text) {
    std::vector<CsvRecord> records;
    try {
        records = ReadCsv(text);
    } catch (const ECsvError& error) {
        throw EMixtureListError(error.what());
    }
    // The header must match field for field.
    if (records.empty() || records.front().Fields != Header) {
        std::string header = CsvRecordText(Header);
        // CsvRecordText ends each record with a two-character line end.
        header.resize(header.size() - 2); // without its line end
        throw EMixtureListError("not a list of radionuclides: its first line is not " + header);
    }
    std::vector<TMixtureListProblem> problems;
    table.ChangeRows([&] {
        table.ClearList(); // keeps one row of its own until others come
        table.ReserveRows(static_cast<int>(records.size()));
        for (auto record = records.begin() + 1; record != records.end(); ++record) {
            // The row count before the record tells whether TakeRecord added a row before it
            // failed.
            const int rows = table.RowCount();
            const auto problem = TakeRecord(table, *record);
            if (!problem)
                continue;
            const std::string name =
                record->Fields.size() > fRadionuclide ? record->Fields[fRadionuclide] : "";
            problems.push_back({record->Line, name, *problem});
            if (table.RowCount() > rows)
                table.RemoveRow(table.LastRow());
        }
        // More than two rows means at least one record was loaded, so the row kept by ClearList at
        // row 1 is dropped; otherwise it stays.
        if (table.RowCount() > 2)
            table.RemoveRow(1);
        table.SetCurrentRow(1);
    });
    return problems;
}

void TMixtureListFile::Save(const std::filesystem::path& path, const TMixtureTable& table) {
    const std::string text = Text(table);
    SaveBytesAtomically(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

std::vector<TMixtureListProblem> TMixtureListFile::Open(const std::filesystem::path& path,
                                                        TMixtureTable& table) {
    std::vector<std::uint8_t> bytes;
    std::string whyNot;
    // The read error is raised with the path in front of it.
    if (!ReadFileBytes(path, bytes, &whyNot))
        throw std::runtime_error(path.string() + ": " + whyNot);
    return Load(table, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string TMixtureListFile::ProblemsText(const std::vector<TMixtureListProblem>& problems) {
    std::string text;
    for (const TMixtureListProblem& problem : problems) {
        text += "line " + std::to_string(problem.Line);
        // The name is left out when the record had no name field or an empty one.
        if (!problem.Radionuclide.empty())
            text += " (" + problem.Radionuclide + ")";
        text += ": " + problem.Reason + "\n";
    }
    return text;
}

} // namespace kam
