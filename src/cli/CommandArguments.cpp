#include "CommandArguments.h"

namespace kam {

CommandArguments::CommandArguments(const std::string& command,
                                   const std::vector<std::string>& arguments,
                                   const std::set<std::string>& options,
                                   const std::set<std::string>& flags)
    : FCommand(command) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (!argument.starts_with("--") || argument.size() == 2) {
            FPositionals.push_back(argument);
            continue;
        }
        if (flags.contains(argument)) {
            FFlags.insert(argument);
            continue;
        }
        if (!options.contains(argument))
            throw UsageError("unknown option '" + argument + "' for " + command);
        if (i + 1 == arguments.size())
            throw UsageError(argument + " needs a value");
        FOptions[argument].push_back(arguments[++i]);
    }
}

std::optional<std::string> CommandArguments::Option(const std::string& name) const {
    const auto found = FOptions.find(name);
    if (found == FOptions.end())
        return std::nullopt;
    return found->second.back();
}

std::vector<std::string> CommandArguments::Options(const std::string& name) const {
    const auto found = FOptions.find(name);
    return found == FOptions.end() ? std::vector<std::string>() : found->second;
}

void CommandArguments::RequirePositionals(std::size_t count, const std::string& usage) const {
    if (FPositionals.size() != count)
        throw UsageError("usage: kamdata " + usage);
}

} // namespace kam
