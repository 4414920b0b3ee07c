#include "DataSource.h"

#include "CsvTable.h"
#include "DoseCommandSupport.h"
#include "DoseCommands.h"
#include "common/JsonWriter.h"
#include "common/ShortestDecimal.h"
#include "dose/VELTRNData.h"

#include <optional>

namespace kam {
namespace {

struct BioassaySeries {
    int Index;
    std::string Name;
    std::string Measured;
    const TVELTOrganData* Values;
};

std::vector<BioassaySeries> PresentSeries(const TVELTActivityResultData& result) {
    std::vector<BioassaySeries> series;
    for (int c = 0; c < SourceOrganCount; ++c) {
        if (result.FOrganPresentSet.Contains(static_cast<TVELTSourceOrgan>(c)))
            series.push_back({c, std::string(SourceOrganNames[c]),
                              result.FRNuclideSrc[c].Name().str(), &result.FActivityData[c]});
    }
    return series;
}

void PrintCsv(std::ostream& out, const std::vector<BioassaySeries>& series) {
    out << "time_days";
    for (const BioassaySeries& s : series)
        out << ',' << CsvField(WithUnit(s.Name + " (" + s.Measured + ")", "Bq/Bq"));
    out << '\n';
    const auto& times = BioassayTimes();
    for (int i = 0; i < BioassayTimeCount; ++i) {
        out << PreciseNumber(times[i]);
        for (const BioassaySeries& s : series) {
            out << ',';
            if (i < static_cast<int>(s.Values->size()))
                out << PreciseNumber((*s.Values)[i]);
        }
        out << '\n';
    }
}

void PrintJson(std::ostream& out, const TRNXRec& rec, TVELTIntakePath route,
               const std::string& material, std::optional<float> amad,
               const std::vector<BioassaySeries>& series, const DoseDataSource& source) {
    JsonWriter json(out);
    json.BeginObject()
        .Key("radionuclide")
        .String(rec.Name().str())
        .Key("route")
        .String(RouteName(route))
        .Key("material")
        .String(material)
        .Key("amad_um");
    if (amad)
        json.Number(*amad);
    else
        json.Null();
    const auto& times = BioassayTimes();
    json.Key("times_days").Numbers(StoredValues(times));
    json.Key("compartments").BeginArray();
    for (const BioassaySeries& s : series) {
        json.BeginObject()
            .Key("index")
            .Integer(s.Index)
            .Key("name")
            .String(s.Name)
            .Key("measured")
            .String(s.Measured)
            .Key("values")
            .Numbers(StoredValues(*s.Values))
            .EndObject();
    }
    json.EndArray();
    WriteSource(json, source);
    json.EndObject();
    out << '\n';
}

} // namespace

int RunBioassayCommand(const std::vector<std::string>& arguments, CommandContext& context) {
    const CommandArguments args("bioassay", arguments,
                                {"--route", "--material", "--amad", "--format", "--data"});
    const std::string usage =
        "bioassay RN --route R --material N [--amad TEXT] [--format csv|tsv|json]";
    args.RequirePositionals(1, usage);
    if (!args.Option("--route") || !args.Option("--material"))
        throw UsageError("usage: kamdata " + usage);
    const TRNXRec rec = ParseRadionuclide(args.Positionals()[0]);
    const TVELTIntakePath route = ParseRoute(*args.Option("--route"));
    const int material = ParseMaterialIndex(*args.Option("--material"));
    const auto amadOption = args.Option("--amad");
    if (amadOption)
        RequireAmadRoute(route);
    const OutputFormat format =
        ParseOutputFormat(args.Option("--format"), OutputFormat::Csv,
                          {OutputFormat::Tsv, OutputFormat::Csv, OutputFormat::Json});

    const TFixedDoseDataFolder folder(DataFolderOption(args, context));
    TVELTRNData data(folder);
    data.SetRNuclide(rec);
    std::vector<std::string> texts;
    data.GetCompoundsList(route, texts);
    RequireMaterial(rec.Name().str(), material, route, texts);
    const bool aerosol = route == TVELTIntakePath::ipInhalation && data.IsAerosol(material);
    const int amad = !aerosol ? 0 : amadOption ? ParseAmadIndex(*amadOption) : DefaultAMADIndex;

    TVELTActivityResultData result;
    if (!data.GetActivitiesNew(route, material, amad, result)) {
        context.Err << "kamdata: " << rec.Name() << " has no bioassay data for " << RouteName(route)
                    << " material " << material << '\n';
        return 1;
    }
    const std::vector<BioassaySeries> series = PresentSeries(result);
    NoteDemonstrationData(data, context);
    if (format == OutputFormat::Json)
        PrintJson(context.Out, rec, route, texts.at(material),
                  aerosol ? std::optional(AMADValues[static_cast<std::size_t>(amad)])
                          : std::nullopt,
                  series, DescribeDoseSource(data));
    else
        PrintDelimited(context.Out, format == OutputFormat::Tsv,
                       [&series](std::ostream& out) { PrintCsv(out, series); });
    return 0;
}

} // namespace kam
