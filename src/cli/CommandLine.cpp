#include "CommandLine.h"

#include "common/Language.h"
#include "common/Version.h"
#include "nuclides/AbsorptionTypes.h"
#include "nuclides/RNXElement.h"

#include <algorithm>
#include <optional>

namespace kam {

struct CommandLine::Command {
    const char* Name;
    const char* Usage;
    const char* Summary;
    int (CommandLine::*Handler)(const std::vector<std::string>& arguments);
};

namespace {

std::optional<TQSLanguage> ParseLanguage(const std::string& text) {
    static const std::pair<const char*, TQSLanguage> names[] = {
        {"en", TQSLanguage::l_English},
        {"ru", TQSLanguage::l_Russian},
        {"uk", TQSLanguage::l_Ukrainian},
    };
    for (const auto& [name, language] : names) {
        if (text == name)
            return language;
    }
    return std::nullopt;
}

} // namespace

const std::vector<CommandLine::Command>& CommandLine::Commands() {
    static const std::vector<Command> commands = {
        {"elements", "elements [--language en|ru|uk]",
         "list the elements: ordinal, symbol, name, material types", &CommandLine::RunElements},
    };
    return commands;
}

int CommandLine::Run(const std::vector<std::string>& arguments) {
    if (arguments.empty()) {
        PrintHelp();
        return ExitUsage;
    }
    const std::string& first = arguments.front();
    if (first == "--version") {
        FOut << "kamdata " << ProgramVersion << '\n';
        return ExitSuccess;
    }
    if (first == "--help" || first == "-h" || first == "help") {
        PrintHelp();
        return ExitSuccess;
    }
    if (first.starts_with("-"))
        return UsageError("unknown option '" + first + "' (try kamdata --help)");
    const auto& commands = Commands();
    const auto command = std::find_if(commands.begin(), commands.end(),
                                      [&](const Command& c) { return first == c.Name; });
    if (command == commands.end())
        return UsageError("unknown command '" + first + "' (try kamdata --help)");
    return (this->*command->Handler)({arguments.begin() + 1, arguments.end()});
}

int CommandLine::UsageError(const std::string& message) {
    FErr << "kamdata: " << message << '\n';
    return ExitUsage;
}

void CommandLine::PrintHelp() {
    FOut << "kamdata " << ProgramVersion << ": command-line access to the KAM data\n\n"
         << "Usage: kamdata COMMAND [ARGUMENTS]\n"
         << "       kamdata --version | --help\n\n"
         << "Commands:\n";
    for (const Command& command : Commands())
        FOut << "  " << command.Usage << "\n      " << command.Summary << '\n';
}

int CommandLine::RunElements(const std::vector<std::string>& arguments) {
    TQSLanguage language = TQSLanguage::l_English;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] != "--language")
            return UsageError("unknown argument '" + arguments[i] + "' for elements");
        if (i + 1 == arguments.size())
            return UsageError("--language needs a value: en, ru or uk");
        const auto parsed = ParseLanguage(arguments[++i]);
        if (!parsed)
            return UsageError("unknown language '" + arguments[i] + "': use en, ru or uk");
        language = *parsed;
    }
    for (int ordinal = 0; ordinal < RealElementCount; ++ordinal) {
        const TRNXElement element = ElementFromOrdinal(ordinal);
        FOut << ordinal << '\t' << ElementSymbol(element, language) << '\t'
             << ElementName(element, language) << '\t' << GetAbsorptionTypesText(element) << '\n';
    }
    return ExitSuccess;
}

} // namespace kam
