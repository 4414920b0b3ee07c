#include "CommandLine.h"

#include "AssessCommand.h"
#include "ChainCommand.h"
#include "CommandArguments.h"
#include "DataListCommands.h"
#include "DecayCalculationCommand.h"
#include "DecayCommands.h"
#include "DoseCommands.h"
#include "RoutineCommand.h"
#include "MonitoringCommand.h"
#include "TableCommand.h"
#include "common/Language.h"
#include "common/Version.h"
#include "dose/DoseTypes.h"
#include "nuclides/AbsorptionTypes.h"
#include "nuclides/RNXElement.h"

#include <algorithm>
#include <cerrno>
#include <exception>
#include <system_error>

namespace kam {
namespace {

int RunElementsCommand(const std::vector<std::string>& arguments, CommandContext& context) {
    const CommandArguments args("elements", arguments, {"--language"});
    args.RequirePositionals(0, "elements [--language en|ru|uk]");
    TQSLanguage language = TQSLanguage::l_English;
    if (const auto code = args.Option("--language")) {
        static const std::pair<const char*, TQSLanguage> codes[] = {
            {"en", TQSLanguage::l_English},
            {"ru", TQSLanguage::l_Russian},
            {"uk", TQSLanguage::l_Ukrainian}};
        const auto found = std::find_if(std::begin(codes), std::end(codes),
                                        [&](const auto& entry) { return *code == entry.first; });
        if (found == std::end(codes))
            throw UsageError("unknown language '" + *code + "': use en, ru or uk");
        language = found->second;
    }
    for (int ordinal = 0; ordinal < RealElementCount; ++ordinal) {
        const TRNXElement element = ElementFromOrdinal(ordinal);
        context.Out << ordinal << '\t' << ElementSymbol(element, language) << '\t'
                    << ElementName(element, language) << '\t' << GetAbsorptionTypesText(element)
                    << '\n';
    }
    return 0;
}

struct Command {
    const char* Name;
    const char* Usage;
    const char* Summary;
    int (*Handler)(const std::vector<std::string>& arguments, CommandContext& context);
};

const Command Commands[] = {
    {"info", "info FILE.ird",
     "checksums, versions, name, record and material counts of a dose data file", RunInfoCommand},
    {"materials", "materials RN [--route ingestion|inhalation|injection]",
     "the material texts of a radionuclide with their material indexes", RunMaterialsCommand},
    {"dose",
     "dose RN [--route R] [--material N] [--amad TEXT] [--unit DOSE/ACTIVITY] "
     "[--format text|tsv|csv|json]",
     "e(50) and the organ dose coefficients of every material and particle size", RunDoseCommand},
    {"bioassay", "bioassay RN --route R --material N [--amad TEXT] [--format csv|tsv|json]",
     "content per intake over time in every compartment, as stored", RunBioassayCommand},
    {"assess", AssessUsage,
     "intake and committed doses from bioassay measurements: lognormal fit with detection "
     "limits, acute or chronic intake, batches of cases from a CSV (command-line values in the "
     "chosen units; files in days and Bq)",
     RunAssessCommand},
    {"routine", RoutineUsage,
     "the dose record of routinely monitored workers: each result less what earlier intakes "
     "predict, a new intake in the interval when the net value passes its decision threshold, "
     "committed doses by calendar year with their levels",
     RunRoutineCommand},
    {"monitoring", MonitoringUsage,
     "monitoring programme design: for each measured compartment and interval, the factor an "
     "intake at the interval's start is underestimated by, the intake and dose just detected, "
     "the dose a year such intakes can miss, and the longest interval that meets the criteria",
     RunMonitoringCommand},
    {"list", "list [--data DIR] [--decay DIR]",
     "the radionuclides that have a dose data file, in the viewer's order", RunListCommand},
    {"radon", "radon [--data DIR] [--display 0..5] [--format text|tsv|json]",
     "radon and thoron dose coefficients and doses per exposure", RunRadonCommand},
    {"nuclide", "nuclide RN [--format text|tsv|json] [--decay DIR]",
     "decay data of a radionuclide: half-life, modes, daughters, ancestors, energies",
     RunNuclideCommand},
    {"spectrum", "spectrum RN [--format csv|tsv|json] [--decay DIR]",
     "discrete lines, beta spectrum, Auger lines and neutron spectrum of a radionuclide",
     RunSpectrumCommand},
    {"chain",
     "chain RN [--view daughters|ancestors|all] [--stable] [--sf] [--decay DIR] "
     "[--format tsv|json]",
     "the decay chain diagram of a radionuclide: boxes and arrows in grid units", RunChainCommand},
    {"decay",
     "decay RN[=AMOUNT][,RN=AMOUNT...] (--time T[,T...] | --from DATE --to DATE) "
     "[--activity-unit U] [--cumulative] [--ratio] [--mass] [--kerma-distance M] "
     "[--dose-rate-unit U] [--decay DIR] [--format tsv|csv|json]",
     "activities, atoms, masses, cumulative decays and air kerma rates of every chain member "
     "after each time (T: a number and s, min, h, d or y; DATE: YYYY-MM-DD[Thh:mm] UTC, --to "
     "before --from corrects back; AMOUNT: a number and an activity unit, g, mg, ug, kg, atoms "
     "or mol)",
     RunDecayCommand},
    {"convert",
     "convert DIR [--kinds index,spectra,beta,auger,neutrons] [--advanced] "
     "[--only FILE] [--no-backup] [--keep-going]",
     "rebuild the decay data files of DIR from the text sources of the decay data set",
     RunConvertCommand},
    {"table",
     "table materials RN [--ingestion all|none|I,J,...] [--inhalation all|none|I,J,...] "
     "[--amad all|none|TEXT,...] [--injection] [--organs] [--unit DOSE/ACTIVITY] "
     "[--format tsv|csv|json]\n"
     "  table radon [--display 0..5] [--organs] [--format tsv|csv|json]\n"
     "  table radionuclides NAME[,ROUTE,MATERIAL_INDEX[,AMAD[,INTAKE_BQ]]]...|--list FILE.csv "
     "[--intakes] [--unit DOSE/ACTIVITY] [--format tsv|csv|json]\n"
     "  table bioassay RN --route R [--material N] [--amad TEXT] "
     "[--display dose-per-content|content-for-dose|content-per-intake] [--dose MSV] "
     "[--whole-days] [--time-unit days|hours|years] [--dose-unit U] [--content-unit U] "
     "[--intake-unit U] [--format tsv|csv|json]\n"
     "  table fractions RN [--mode 1|2|3] [--decay DIR] [--format tsv|json]\n"
     "  table spectrum RN [--decay DIR] [--format tsv|csv|json]",
     "a view's table as the viewer shows and copies it", RunTableCommand},
    {"elements", "elements [--language en|ru|uk]",
     "the elements: ordinal, symbol, name, material types", RunElementsCommand},
};

// The dose data folder a command reads, as it finds it, for messages about its files.
std::filesystem::path DoseFolderOf(const std::vector<std::string>& arguments,
                                   const CommandContext& context) {
    const auto option = std::find(arguments.begin(), arguments.end(), "--data");
    if (option != arguments.end() && option + 1 != arguments.end())
        return std::filesystem::absolute(*(option + 1));
    return context.DefaultDataFolder;
}

} // namespace

int CommandLine::Finished(int code) {
    // An answer that could not be written is no answer (a full disk, a closed pipe).
    errno = 0;
    FContext.Out.flush();
    if (FContext.Out)
        return code;
    const int reason = errno;
    FContext.Err << "kamdata: the output could not be written"
                 << (reason != 0 ? ": " + std::generic_category().message(reason) : "") << '\n';
    return ExitFailure;
}

int CommandLine::Run(const std::vector<std::string>& arguments) {
    if (arguments.empty()) {
        // A usage mistake: the usage goes where mistakes go, not into a pipe.
        PrintHelp(FContext.Err);
        return ExitUsage;
    }
    const std::string& first = arguments.front();
    if (first == "--version") {
        FContext.Out << "kamdata " << ProgramVersion << '\n';
        return Finished(ExitSuccess);
    }
    if (first == "--help" || first == "-h" || first == "help") {
        PrintHelp(FContext.Out);
        return Finished(ExitSuccess);
    }
    try {
        if (first.starts_with("-"))
            throw UsageError("unknown option '" + first + "' (try kamdata --help)");
        const auto command = std::find_if(std::begin(Commands), std::end(Commands),
                                          [&](const Command& c) { return first == c.Name; });
        if (command == std::end(Commands))
            throw UsageError("unknown command '" + first + "' (try kamdata --help)");
        const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
        if (std::find_if(rest.begin(), rest.end(), [](const std::string& argument) {
                return argument == "--help" || argument == "-h";
            }) != rest.end()) {
            FContext.Out << "Usage: kamdata " << command->Usage << "\n  " << command->Summary
                         << '\n';
            return Finished(ExitSuccess);
        }
        return Finished(command->Handler(rest, FContext));
    } catch (const FileContentError& error) {
        // The command line was right; the file it names is not.
        FContext.Err << "kamdata: " << error.what() << '\n';
        return ExitFailure;
    } catch (const InputError& error) {
        FContext.Err << "kamdata: " << error.what() << '\n';
        return ExitUsage;
    } catch (const EWrongDataFileException& error) {
        // A file that is not there names the folder it was looked for in.
        const std::string text = error.what();
        const std::string folder = DoseFolderOf(arguments, FContext).string();
        FContext.Err << "kamdata: " << text
                     << (text.find(folder) == std::string::npos
                             ? " (dose data folder " + folder + ")"
                             : "")
                     << '\n';
        return ExitFailure;
    } catch (const std::exception& error) {
        // Every message of the tool says where it comes from.
        const std::string text = error.what();
        FContext.Err << (text.starts_with("kamdata:") ? "" : "kamdata: ") << text << '\n';
        return ExitFailure;
    }
}

void CommandLine::PrintHelp(std::ostream& out) {
    out << "kamdata " << ProgramVersion << ": command-line access to the KAM data\n\n"
        << "Usage: kamdata COMMAND [ARGUMENTS]\n"
        << "       kamdata --version | --help\n\n"
        << "Commands:\n";
    for (const Command& command : Commands)
        out << "  " << command.Usage << "\n      " << command.Summary << '\n';
    out << "\nRN is a radionuclide name such as Cs-137 or Tc-99m. Every command that reads\n"
        << "dose data takes --data DIR, the dose data folder (default: the viewer's, "
        << FContext.DefaultDataFolder.string() << ").\n"
        << "Formats: text is aligned for reading; tsv, also named table, is tab-separated as the\n"
        << "viewer copies; csv has a unit in every header of a quantity; json names its units.\n"
        << "Exit codes: 0 success, 1 a failed command, 2 a usage error.\n";
}

} // namespace kam
