#include "DecayCommands.h"

#include "common/ShortestDecimal.h"

#include "CommandArguments.h"
#include "CsvTable.h"
#include "DataSource.h"
#include "DoseCommandSupport.h"
#include "StreamMessageSink.h"
#include "common/FileBytes.h"
#include "common/JsonWriter.h"
#include "nuclides/DecayConverter.h"
#include "nuclides/IndexReadWarning.h"

#include <cerrno>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace kam {
namespace {} // namespace

void LoadDecayIndex(TRNXindex& index, const CommandArguments& args, const CommandContext& context) {
    index.SetBuiltInData(context.BuiltInDecayData);
    // Everything the command reads comes from one conversion's files.
    index.SetHoldFolder(true);
    std::error_code error;
    std::string searched;
    if (const auto folder = args.Option("--decay")) {
        if (!std::filesystem::is_directory(*folder, error))
            throw std::runtime_error("kamdata: " + *folder + " is not a folder");
        // Absolute, so that the output's source names the files wherever it is read.
        const std::filesystem::path absolute = std::filesystem::absolute(*folder);
        index.LoadRNXIndex(absolute.string(), false);
        searched = (absolute / IndexFileName).string();
    } else if (std::filesystem::exists(context.DefaultDecayFolder / IndexFileName, error)) {
        index.LoadRNXIndex(context.DefaultDecayFolder.string(), false);
        searched = (context.DefaultDecayFolder / IndexFileName).string();
    } else {
        index.LoadRNXIndex("", true);
        searched =
            (context.DefaultDecayFolder / IndexFileName).string() + " or built into the program";
    }
    if (!index.FolderRefusal().empty())
        throw std::runtime_error("kamdata: nothing was read from " + index.IndexDir());
    if (index.RecordCount() == 0)
        throw std::runtime_error("kamdata: no decay data index found in " + searched);
    if (const std::string warning = IndexReadWarning(index); !warning.empty())
        context.Err << "kamdata: " << warning << '\n';
}

namespace {

const TRNXnode& FindNuclide(const TRNXindex& index, const std::string& name) {
    ParseRadionuclide(name); // usage errors first
    const TRNXnode* record = index.FindRNX(name);
    if (!record)
        throw std::runtime_error("kamdata: " + name + " is not in the decay data index");
    return *record;
}

std::vector<std::string> ModeCodes(const TRNXnode& record) {
    std::vector<std::string> codes;
    for (int mode = 0; mode < AllRadTypeCount; ++mode) {
        if (record.RTypeSet.Contains(static_cast<TRNXAllRadType>(mode)))
            codes.emplace_back(AllRadTypeCodes[mode]);
    }
    return codes;
}

void Strings(JsonWriter& json, const std::vector<std::string>& texts) {
    json.BeginArray();
    for (const std::string& text : texts)
        json.String(text);
    json.EndArray();
}

void PrintNuclideJson(std::ostream& out, const TRNXindex& index, const TRNXnode& r) {
    std::string halfLifeText, unitText;
    r.GetHalfLifeAndUnits(TQSLanguage::l_English, halfLifeText, unitText);
    std::vector<std::string> direct, main, other;
    index.GetAncLists(&r, direct, main, other);
    JsonWriter json(out);
    json.BeginObject()
        .Key("name")
        .String(r.RNXname.str())
        .Key("half_life")
        .Number(r.HalfLife)
        .Key("time_unit")
        .String(unitText)
        .Key("half_life_text")
        .String(halfLifeText)
        .Key("decay_constant_per_day")
        .Number(r.Lr)
        .Key("modes");
    Strings(json, ModeCodes(r));
    json.Key("daughters").BeginArray();
    for (int i = 0; i < r.DaughtersCount && i < MaxDaughterEntries; ++i) {
        const TRNXDaughterRec& d = r.DaughterArray[i];
        json.BeginObject().Key("name").String(d.RNXname.str()).Key("yield").Number(d.Yield);
        json.Key("index").Integer(d.DaughterPos).EndObject();
    }
    json.EndArray().Key("stable").BeginArray();
    for (int i = 0; i < r.StableCount && r.DaughtersCount + i < MaxDaughterEntries; ++i) {
        const TRNXDaughterRec& s = r.DaughterArray[r.DaughtersCount + i];
        json.BeginObject().Key("name").String(s.RNXname.str()).Key("yield").Number(s.Yield);
        json.EndObject();
    }
    json.EndArray().Key("sf_fraction");
    if (r.HasSpontaneousFission())
        json.Number(r.FissionFraction());
    else
        json.Null();
    json.Key("ancestors").BeginObject().Key("direct");
    Strings(json, direct);
    json.Key("main");
    Strings(json, main);
    json.Key("other");
    Strings(json, other);
    json.EndObject()
        .Key("e_alpha")
        .Number(r.E_alpha)
        .Key("e_electron")
        .Number(r.E_electron)
        .Key("e_photon")
        .Number(r.E_photon)
        .Key("atomic_mass")
        .Number(r.AMassReal)
        .Key("air_kerma_rate_constant")
        .Number(r.AirKermaRateConstant)
        .Key("air_kerma_coefficient")
        .Number(r.AirKermaCoefficient)
        .Key("lines")
        .Integer(r.NLines)
        .Key("beta_values")
        .Integer(r.BetaLines)
        .Key("auger_lines")
        .Integer(r.AugerLines)
        .Key("neutron_values")
        .Integer(r.NeutronLines)
        .Key("index")
        .Integer(r.Index);
    WriteSource(json, index);
    json.EndObject();
    out << '\n';
}

std::string Joined(const std::vector<std::string>& texts) {
    std::string joined;
    for (const std::string& text : texts)
        joined += (joined.empty() ? "" : ", ") + text;
    return joined.empty() ? "-" : joined;
}

void PrintNuclideTable(std::ostream& out, const TRNXindex& index, const TRNXnode& r) {
    std::vector<std::string> direct, main, other;
    index.GetAncLists(&r, direct, main, other);
    out << "name: " << r.RNXname << '\n'
        << "half-life: " << r.GetHalfLifeAndUnits(TQSLanguage::l_English) << '\n'
        << "decay constant: " << PreciseNumber(r.Lr) << " per day\n"
        << "decay modes: " << Joined(ModeCodes(r)) << '\n';
    for (int i = 0; i < r.DaughtersCount && i < MaxDaughterEntries; ++i)
        out << "daughter: " << r.DaughterArray[i].RNXname << " "
            << PreciseNumber(r.DaughterArray[i].Yield) << '\n';
    for (int i = 0; i < r.StableCount && r.DaughtersCount + i < MaxDaughterEntries; ++i) {
        const TRNXDaughterRec& s = r.DaughterArray[r.DaughtersCount + i];
        out << "stable: " << s.RNXname << " " << PreciseNumber(s.Yield) << '\n';
    }
    if (r.HasSpontaneousFission())
        out << "spontaneous fission: " << PreciseNumber(r.FissionFraction()) << '\n';
    out << "parents: " << Joined(direct) << '\n'
        << "most distant ancestors: " << Joined(main) << '\n'
        << "other ancestors: " << Joined(other) << '\n'
        << "mean energy per decay, MeV: alpha " << PreciseNumber(r.E_alpha) << ", electrons "
        << PreciseNumber(r.E_electron) << ", photons " << PreciseNumber(r.E_photon) << '\n'
        << "atomic mass: " << PreciseNumber(r.AMassReal) << " u\n"
        << "air kerma-rate constant: " << PreciseNumber(r.AirKermaRateConstant) << '\n'
        << "air kerma coefficient: " << PreciseNumber(r.AirKermaCoefficient) << '\n'
        << "lines: " << r.NLines << ", beta values: " << int(r.BetaLines)
        << ", Auger lines: " << r.AugerLines << ", neutron values: " << int(r.NeutronLines) << '\n';
}

struct Spectra {
    TRNXSpectrum Lines;
    TRNXBetaSpectrum Beta;
    TRNXAugerSpectrum Auger;
    TRNXNeutronSpectrum Neutrons;
};

std::string RadiationCode(TRNXRadiation type) {
    const TRNXRadiationInfo* info = RadiationInfo(type);
    return info ? std::string(info->Code) : "?";
}

double Particles(float yield, float energy) {
    return energy != 0 ? StoredValue(yield) / StoredValue(energy) : 0.0;
}

void PrintSpectrumCsv(std::ostream& out, const Spectra& s) {
    out << "kind,type,code,energy_mev,energy_to_mev,value,particles_per_decay\n";
    for (const auto& line : s.Lines)
        out << "line," << int(line.RType) << ',' << RadiationCode(line.RType) << ','
            << PreciseNumber(line.E) << ",," << PreciseNumber(line.Yield) << ','
            << PreciseNumber(Particles(line.Yield, line.E)) << '\n';
    const auto& betaGrid = BetaEnergyGrid();
    for (std::size_t i = 0; i + 1 < s.Beta.size() && i < betaGrid.size(); ++i)
        out << "beta,,," << PreciseNumber(betaGrid[i]) << ",," << PreciseNumber(s.Beta[i]) << ",\n";
    if (!s.Beta.empty())
        out << "beta_end_point,,," << PreciseNumber(s.Beta.back()) << ",,0,\n";
    for (const auto& line : s.Auger)
        out << "auger,,," << PreciseNumber(line.E) << ",," << PreciseNumber(line.Yield) << ','
            << PreciseNumber(Particles(line.Yield, line.E)) << '\n';
    const auto& neutronGrid = NeutronEnergyGrid();
    for (std::size_t i = 0; i < s.Neutrons.size() && i + 1 < neutronGrid.size(); ++i)
        out << "neutron,,," << PreciseNumber(neutronGrid[i]) << ','
            << PreciseNumber(neutronGrid[i + 1]) << ',' << PreciseNumber(s.Neutrons[i]) << ",\n";
}

// Energy, energy per decay and particles per decay of one line.
void LineFields(JsonWriter& json, float energy, float yield) {
    // "value" as in the CSV output: the energy per decay, MeV.
    json.Key("energy_mev").Number(energy).Key("value").Number(yield);
    json.Key("particles_per_decay").Number(Particles(yield, energy));
}

void PrintSpectrumJson(std::ostream& out, const TRNXindex& index, const TRNXnode& record,
                       const Spectra& s, const TBuiltInDecayData* builtIn) {
    JsonWriter json(out);
    json.BeginObject().Key("name").String(record.RNXname.str()).Key("lines").BeginArray();
    for (const auto& line : s.Lines) {
        json.BeginObject()
            .Key("type")
            .Integer(line.RType)
            .Key("code")
            .String(RadiationCode(line.RType));
        LineFields(json, line.E, line.Yield);
        json.EndObject();
    }
    json.EndArray().Key("beta").BeginObject().Key("values").BeginArray();
    const auto& betaGrid = BetaEnergyGrid();
    for (std::size_t i = 0; i + 1 < s.Beta.size() && i < betaGrid.size(); ++i)
        json.BeginObject()
            .Key("energy_mev")
            .Number(betaGrid[i])
            .Key("value")
            .Number(s.Beta[i])
            .EndObject();
    json.EndArray().Key("end_point_mev");
    if (s.Beta.empty())
        json.Null();
    else
        json.Number(s.Beta.back());
    json.EndObject().Key("auger").BeginArray();
    for (const auto& line : s.Auger) {
        json.BeginObject();
        LineFields(json, line.E, line.Yield);
        json.EndObject();
    }
    json.EndArray().Key("neutrons").BeginArray();
    const auto& neutronGrid = NeutronEnergyGrid();
    for (std::size_t i = 0; i < s.Neutrons.size() && i + 1 < neutronGrid.size(); ++i) {
        json.BeginObject()
            .Key("from_mev")
            .Number(neutronGrid[i])
            .Key("to_mev")
            .Number(neutronGrid[i + 1])
            .Key("value")
            .Number(s.Neutrons[i])
            .EndObject();
    }
    json.EndArray();
    WriteSpectrumSource(json, index, builtIn);
    json.EndObject();
    out << '\n';
}

struct StepKind {
    const char* Name;
    TConverterStep Step;
};
constexpr StepKind StepKinds[] = {{"index", TConverterStep::Index},
                                  {"spectra", TConverterStep::Spectra},
                                  {"beta", TConverterStep::Beta},
                                  {"auger", TConverterStep::Auger},
                                  {"neutrons", TConverterStep::Neutrons}};

// Indexed by TStepResult.
constexpr const char* StepResultTexts[] = {"not converted", "success", "failure", "skipped"};

std::array<bool, ConverterStepCount> ParseKinds(const std::string& text) {
    std::array<bool, ConverterStepCount> enabled{};
    std::istringstream in(text);
    for (std::string kind; std::getline(in, kind, ',');) {
        const auto found = std::find_if(std::begin(StepKinds), std::end(StepKinds),
                                        [&](const StepKind& k) { return kind == k.Name; });
        if (found == std::end(StepKinds))
            throw UsageError("unknown kind '" + kind +
                             "': use index, spectra, beta, auger or neutrons");
        enabled[static_cast<int>(found->Step)] = true;
    }
    return enabled;
}

std::set<std::string> ReadNames(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in)
        throw std::runtime_error("kamdata: can not read " + file.string());
    std::set<std::string> names;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        names.insert(line);
    }
    return names;
}

// Names each source the conversion cannot read and a folder it cannot write in, before the
// converter asks whether to go on after a failed step.
void ReportUnusableFiles(const TConverterSettings& settings, CommandContext& context) {
    for (int s = 0; s < ConverterStepCount; ++s) {
        const auto step = static_cast<TConverterStep>(s);
        const bool needsList = step == TConverterStep::Auger || step == TConverterStep::Neutrons;
        if (!settings.Enabled[s] || (needsList && !settings.Advanced))
            continue;
        const std::filesystem::path source = settings.RNXDir / settings.Sources[s];
        std::string whyNot;
        if (!OpenRegularFile(source, &whyNot))
            context.Err << "kamdata: can not read " << source.string() << ": " << whyNot << '\n';
    }
    if (::access(settings.RNXDir.c_str(), W_OK) != 0)
        context.Err << "kamdata: can not write in " << settings.RNXDir.string() << ": "
                    << std::generic_category().message(errno) << '\n';
}

} // namespace

int RunNuclideCommand(const std::vector<std::string>& arguments, CommandContext& context) {
    const CommandArguments args("nuclide", arguments, {"--format", "--decay"});
    args.RequirePositionals(1, "nuclide RN [--format text|tsv|json] [--decay DIR]");
    const OutputFormat format =
        ParseOutputFormat(args.Option("--format"), OutputFormat::Text,
                          {OutputFormat::Text, OutputFormat::Tsv, OutputFormat::Json});
    const StreamMessageSink sink(context.Err, false);
    TRNXindex index;
    LoadDecayIndex(index, args, context);
    const TRNXnode& record = FindNuclide(index, args.Positionals()[0]);
    if (format == OutputFormat::Json)
        PrintNuclideJson(context.Out, index, record);
    else if (format == OutputFormat::Tsv) {
        std::ostringstream text;
        PrintNuclideTable(text, index, record);
        context.Out << LabelledLinesAsTabs(text.str());
    } else
        PrintNuclideTable(context.Out, index, record);
    return 0;
}

int RunSpectrumCommand(const std::vector<std::string>& arguments, CommandContext& context) {
    const CommandArguments args("spectrum", arguments, {"--format", "--decay"});
    args.RequirePositionals(1, "spectrum RN [--format csv|tsv|json] [--decay DIR]");
    const OutputFormat format =
        ParseOutputFormat(args.Option("--format"), OutputFormat::Csv,
                          {OutputFormat::Tsv, OutputFormat::Csv, OutputFormat::Json});
    const StreamMessageSink sink(context.Err, false);
    TRNXindex index;
    LoadDecayIndex(index, args, context);
    const TRNXnode& record = FindNuclide(index, args.Positionals()[0]);
    Spectra spectra;
    // Every reader runs, so each kind that can be read is shown.
    bool read = index.ReadSpectrum(record, spectra.Lines);
    read = index.ReadBetaSpectrum(record, spectra.Beta) && read;
    read = index.ReadAugerSpectrum(record, spectra.Auger) && read;
    read = index.ReadNeutronSpectrum(record, spectra.Neutrons) && read;
    if (format == OutputFormat::Json)
        PrintSpectrumJson(context.Out, index, record, spectra, context.BuiltInDecayData);
    else
        PrintDelimited(context.Out, format == OutputFormat::Tsv,
                       [&spectra](std::ostream& out) { PrintSpectrumCsv(out, spectra); });
    return read ? 0 : 1;
}

int RunConvertCommand(const std::vector<std::string>& arguments, CommandContext& context) {
    const CommandArguments args("convert", arguments, {"--kinds", "--only"},
                                {"--advanced", "--no-backup", "--keep-going"});
    args.RequirePositionals(1, "convert DIR [--kinds index,spectra,beta,auger,neutrons] "
                               "[--advanced] [--only FILE] [--no-backup] [--keep-going]");
    TConverterSettings settings;
    settings.RNXDir = args.Positionals()[0];
    std::error_code error;
    if (!std::filesystem::is_directory(settings.RNXDir, error))
        throw std::runtime_error("kamdata: " + settings.RNXDir.string() + " is not a folder");
    if (const auto kinds = args.Option("--kinds"))
        settings.Enabled = ParseKinds(*kinds);
    settings.Backup = !args.Flag("--no-backup");
    settings.Advanced = args.Flag("--advanced") || args.Option("--only");
    if (const auto only = args.Option("--only"))
        settings.Ticked = ReadNames(*only);
    else
        settings.TickAll = true;
    settings.ErrorLog = settings.RNXDir / "Error.txt";

    ReportUnusableFiles(settings, context);
    const StreamMessageSink sink(context.Err, args.Flag("--keep-going"));
    TRNXindex index;
    index.LoadRNXIndex(settings.RNXDir.string(), false);
    TDecayConverter converter(index);
    long long maximum = 0;
    if (context.ErrIsTerminal) {
        converter.OnProgressMaximum = [&maximum](long long m) { maximum = m; };
        converter.OnProgress = [&context, &maximum](long long position) {
            if (maximum > 0 && position % 1000 == 0)
                context.Err << '\r' << (100 * std::min(position, maximum) / maximum) << " %"
                            << std::flush;
        };
    }
    const TConverterResult result = converter.Run(settings);
    if (context.ErrIsTerminal)
        context.Err << "\r      \r";
    for (int s = 0; s < ConverterStepCount; ++s) {
        if (!settings.Enabled[s])
            continue;
        context.Out << ConverterTargets[s] << ": ";
        context.Out << StepResultTexts[static_cast<int>(result.Steps[s])] << '\n';
        for (const std::string& warning : result.Warnings[s])
            context.Err << "kamdata: warning: " << warning << '\n';
    }
    if (result.Committed)
        return result.CompletionLeft ? 1 : 0;
    context.Err << "kamdata: " << NothingReplacedText(settings.RNXDir) << '\n';
    return 1;
}

} // namespace kam
