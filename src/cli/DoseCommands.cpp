#include "DoseCommands.h"

#include "CsvTable.h"
#include "DataSource.h"
#include "DoseCommandSupport.h"
#include "common/FloatFormat.h"
#include "common/JsonWriter.h"
#include "common/ShortestDecimal.h"
#include "dose/IrdHeader.h"
#include "dose/VELTRNDosesData.h"

#include <iomanip>

namespace kam {
namespace {

void PrintHeader(std::ostream& out, const std::filesystem::path& path, const IrdHeader& header) {
    out << "file: " << path.string() << '\n'
        << "size: " << header.Size << " bytes\n"
        << "checksum stored: " << ChecksumText(header.StoredChecksum) << '\n'
        << "checksum computed: " << ChecksumText(header.ComputedChecksum) << '\n'
        << "data version: \"" << header.DataVersion << "\"\n"
        << "converter version: \"" << header.ConverterVersion << "\"\n";
}

// One line of the dose listing.
struct DoseRow {
    TVELTIntakePath Route;
    int MaterialIndex;
    std::string Material;
    bool AmadApplies;
    int AmadIndex;
    bool Found;
    float E50;
    TVELTDoseArray Organs;
};

struct DoseSelection {
    std::optional<TVELTIntakePath> Route;
    std::optional<int> Material;
    std::optional<int> Amad;
};

void AddRowsOfMaterial(const TVELTRNDosesData& data, TVELTIntakePath route, int index,
                       const std::vector<std::string>& texts, const DoseSelection& selection,
                       std::vector<DoseRow>& rows) {
    const bool aerosol = route == TVELTIntakePath::ipInhalation && data.IsAerosol(index);
    std::vector<int> amadIndexes = {0};
    if (aerosol) {
        amadIndexes.clear();
        for (int a = 0; a < AMADCount; ++a) {
            if (!selection.Amad || *selection.Amad == a)
                amadIndexes.push_back(a);
        }
    }
    for (int amad : amadIndexes) {
        DoseRow row{route,   index, index < static_cast<int>(texts.size()) ? texts[index] : "",
                    aerosol, amad,  false,
                    0,       {}};
        row.Found = data.GetDoses(route, index, amad, row.Organs, row.E50);
        rows.push_back(row);
    }
}

std::vector<DoseRow> CollectDoseRows(const TVELTRNDosesData& data, const DoseSelection& selection) {
    std::vector<DoseRow> rows;
    const TVELTIntakePath order[] = {TVELTIntakePath::ipInjection, TVELTIntakePath::ipIngestion,
                                     TVELTIntakePath::ipInhalation};
    for (TVELTIntakePath route : order) {
        if (selection.Route && *selection.Route != route)
            continue;
        std::vector<std::string> texts;
        data.GetCompoundsList(route, texts);
        if (selection.Material) {
            AddRowsOfMaterial(data, route, *selection.Material, texts, selection, rows);
            continue;
        }
        for (int index = 0; index < data.CompoundCount(route); ++index)
            AddRowsOfMaterial(data, route, index, texts, selection, rows);
    }
    return rows;
}

std::string AmadText(const DoseRow& row) {
    return row.AmadApplies ? AMADTexts()[row.AmadIndex] : "-";
}

double InUnit(float value, const CoefficientUnit& unit) {
    return CoefficientFromSvPerBq(StoredValue(value), unit.Dose, unit.Activity);
}

void PrintDoseTable(std::ostream& out, const std::vector<DoseRow>& rows,
                    const CoefficientUnit& unit, bool tabs) {
    std::size_t materialWidth = 8;
    for (const DoseRow& row : rows)
        materialWidth = std::max(materialWidth, row.Material.size());
    TableLine(out, tabs)
        .Cell("Route", 11)
        .Cell("#", 4)
        .Cell("Material", materialWidth + 2)
        .Cell("AMAD, um", 10)
        .Cell("e(50), " + unit.Text());
    for (const DoseRow& row : rows) {
        TableLine(out, tabs)
            .Cell(RouteName(row.Route), 11)
            .Cell(std::to_string(row.MaterialIndex), 4)
            .Cell(row.Material, materialWidth + 2)
            .Cell(AmadText(row), 10)
            .Cell(row.Found ? FormatExp(2, InUnit(row.E50, unit)) : "-");
    }
}

void PrintDoseCsv(std::ostream& out, const std::vector<DoseRow>& rows,
                  const CoefficientUnit& unit) {
    out << "route,material_index,material,amad_index,amad_um,"
        << CsvField(WithUnit("e50", unit.Text()));
    for (std::string_view sex : SexNames) {
        for (std::string_view organ : TargetOrganNames)
            out << ','
                << CsvField(WithUnit(std::string(sex) + " " + std::string(organ), unit.Text()));
    }
    out << '\n';
    for (const DoseRow& row : rows) {
        out << RouteName(row.Route) << ',' << row.MaterialIndex << ',' << CsvField(row.Material)
            << ',' << row.AmadIndex << ',' << (row.AmadApplies ? AmadText(row) : "") << ','
            << (row.Found ? PreciseNumber(InUnit(row.E50, unit)) : "");
        for (float value : row.Organs)
            out << ',' << (row.Found ? PreciseNumber(InUnit(value, unit)) : "");
        out << '\n';
    }
}

void PrintDoseJson(std::ostream& out, const TRNXRec& rec, const std::vector<DoseRow>& rows,
                   const CoefficientUnit& unit, const DoseDataSource& source) {
    JsonWriter json(out);
    json.BeginObject().Key("radionuclide").String(rec.Name().str());
    json.Key("unit").String(unit.Text()).Key("organs").BeginArray();
    for (std::string_view organ : TargetOrganNames) // the order of "male" and "female"
        json.String(organ);
    json.EndArray().Key("rows").BeginArray();
    for (const DoseRow& row : rows) {
        json.BeginObject()
            .Key("route")
            .String(RouteName(row.Route))
            .Key("material")
            .String(row.Material)
            .Key("material_index")
            .Integer(row.MaterialIndex)
            .Key("amad_index")
            .Integer(row.AmadIndex)
            .Key("amad_um");
        if (row.AmadApplies)
            json.Number(AMADValues[static_cast<std::size_t>(row.AmadIndex)]);
        else
            json.Null();
        json.Key("e50");
        std::vector<double> male;
        std::vector<double> female;
        if (row.Found) {
            json.Number(InUnit(row.E50, unit));
            for (int i = 0; i < TargetOrganCount; ++i) {
                male.push_back(InUnit(row.Organs[i], unit));
                female.push_back(InUnit(row.Organs[TargetOrganCount + i], unit));
            }
        } else {
            json.Null();
        }
        json.Key("male").Numbers(male).Key("female").Numbers(female).EndObject();
    }
    json.EndArray();
    WriteSource(json, source);
    json.EndObject();
    out << '\n';
}

} // namespace

int RunInfoCommand(const std::vector<std::string>& arguments, CommandContext& context) {
    const CommandArguments args("info", arguments, {});
    args.RequirePositionals(1, "info FILE.ird");
    const std::filesystem::path path = args.Positionals()[0];
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        context.Err << "kamdata: " << path.string() << " is not a file\n";
        return 1;
    }
    const auto header = ReadIrdHeader(path);
    if (!header) {
        context.Err << "kamdata: " << path.string() << " is no readable dose data file\n";
        return 1;
    }
    PrintHeader(context.Out, path, *header);
    const TRNXRec named = GetRNXRecByString(path.stem().string());
    if (named.El == TRNXElement::_NoRNXElement) {
        context.Err << "kamdata: the file name " << path.filename().string()
                    << " does not name a radionuclide\n";
        return 1;
    }
    const TFixedDoseDataFolder folder(path.parent_path());
    TVELTRNDosesData data(folder);
    data.SetRNuclide(named); // failures go to the caller
    context.Out << "name: " << named.Name() << '\n'
                << "record: element " << static_cast<int>(data.FRNuclide.El) << " ("
                << ElementSymbol(data.FRNuclide.El) << "), mass \"" << data.FRNuclide.AMass()
                << "\"\n"
                << "injection materials: " << data.FInjectData.size() << '\n'
                << "ingestion materials: " << data.FIngestData.size() << '\n'
                << "aerosol materials: " << data.FAerosolData.size() << '\n'
                << "gas materials: " << data.FGasData.size() << '\n';
    return 0;
}

int RunMaterialsCommand(const std::vector<std::string>& arguments, CommandContext& context) {
    const CommandArguments args("materials", arguments, {"--route", "--data"});
    args.RequirePositionals(1, "materials RN [--route ingestion|inhalation|injection]");
    const TRNXRec rec = ParseRadionuclide(args.Positionals()[0]);
    std::optional<TVELTIntakePath> only;
    if (const auto route = args.Option("--route"))
        only = ParseRoute(*route);
    const TFixedDoseDataFolder folder(DataFolderOption(args, context));
    TVELTRNDosesData data(folder);
    data.SetRNuclide(rec);
    for (TVELTIntakePath path : {TVELTIntakePath::ipInjection, TVELTIntakePath::ipIngestion,
                                 TVELTIntakePath::ipInhalation}) {
        if (only && *only != path)
            continue;
        std::vector<std::string> texts;
        data.GetCompoundsList(path, texts);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (!only)
                context.Out << RouteName(path) << '\t';
            context.Out << i << '\t' << texts[i] << '\n';
        }
    }
    return 0;
}

int RunDoseCommand(const std::vector<std::string>& arguments, CommandContext& context) {
    const CommandArguments args(
        "dose", arguments, {"--route", "--material", "--amad", "--unit", "--format", "--data"});
    args.RequirePositionals(1, "dose RN [--route R] [--material N] [--amad TEXT] "
                               "[--unit DOSE/ACTIVITY] [--format table|csv|json]");
    const TRNXRec rec = ParseRadionuclide(args.Positionals()[0]);
    DoseSelection selection;
    if (const auto route = args.Option("--route"))
        selection.Route = ParseRoute(*route);
    if (const auto material = args.Option("--material")) {
        if (!selection.Route)
            throw UsageError("--material needs --route");
        selection.Material = ParseMaterialIndex(*material);
    }
    if (const auto amad = args.Option("--amad")) {
        selection.Amad = ParseAmadIndex(*amad);
        if (selection.Route)
            RequireAmadRoute(*selection.Route);
    }
    const CoefficientUnit unit =
        args.Option("--unit") ? ParseCoefficientUnit(*args.Option("--unit")) : CoefficientUnit{};
    const OutputFormat format = ParseOutputFormat(
        args.Option("--format"), OutputFormat::Text,
        {OutputFormat::Text, OutputFormat::Tsv, OutputFormat::Csv, OutputFormat::Json});

    const TFixedDoseDataFolder folder(ExistingDataFolder(args, context));
    TVELTRNDosesData data(folder);
    data.SetRNuclide(rec);
    if (selection.Material) {
        std::vector<std::string> texts;
        data.GetCompoundsList(*selection.Route, texts);
        RequireMaterial(rec.Name().str(), *selection.Material, *selection.Route, texts);
    }
    const std::vector<DoseRow> rows = CollectDoseRows(data, selection);
    NoteDemonstrationData(data, context);
    switch (format) {
    case OutputFormat::Text:
    case OutputFormat::Tsv:
        PrintDoseTable(context.Out, rows, unit, format == OutputFormat::Tsv);
        break;
    case OutputFormat::Csv:
        PrintDoseCsv(context.Out, rows, unit);
        break;
    case OutputFormat::Json:
        PrintDoseJson(context.Out, rec, rows, unit, DescribeDoseSource(data));
        break;
    }
    return 0;
}

} // namespace kam
