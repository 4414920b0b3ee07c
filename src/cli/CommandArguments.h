#pragma once

#include "common/InputError.h"

#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace kam {

// A mistake in how a command was called. The tool exits with code 2 for it and for every
// other input it cannot read.
class UsageError : public InputError {
public:
    using InputError::InputError;
};

// The arguments of one command: positionals, and "--name value" options from a known set.
class CommandArguments {
public:
    // Raises UsageError for an unknown option or an option without its value. `flags` are
    // options that take no value.
    CommandArguments(const std::string& command, const std::vector<std::string>& arguments,
                     const std::set<std::string>& options, const std::set<std::string>& flags = {});

    const std::vector<std::string>& Positionals() const { return FPositionals; }
    // The last value of an option given more than once.
    std::optional<std::string> Option(const std::string& name) const;
    // Every value of an option, in the order given.
    std::vector<std::string> Options(const std::string& name) const;
    bool Flag(const std::string& name) const { return FFlags.contains(name); }
    // Exactly `count` positionals, else UsageError naming `usage`.
    void RequirePositionals(std::size_t count, const std::string& usage) const;

private:
    std::string FCommand;
    std::vector<std::string> FPositionals;
    std::map<std::string, std::vector<std::string>> FOptions;
    std::set<std::string> FFlags;
};

} // namespace kam
