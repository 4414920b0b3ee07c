#pragma once

#include "CommandContext.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace kam {

// The `kamdata` command-line tool: parses the arguments, runs one command and returns the
// process exit code (0 success, 1 a failed command, 2 a usage error).
class CommandLine {
public:
    CommandLine(std::ostream& out, std::ostream& err, std::filesystem::path defaultDataFolder = {},
                std::filesystem::path defaultDecayFolder = {})
        : FContext{out, err, std::move(defaultDataFolder), std::move(defaultDecayFolder), {}} {}

    // The decay data compiled into the program and whether stderr is a terminal.
    CommandContext& Context() { return FContext; }

    int Run(const std::vector<std::string>& arguments);

    static constexpr int ExitSuccess = 0;
    static constexpr int ExitFailure = 1;
    static constexpr int ExitUsage = 2;

private:
    void PrintHelp(std::ostream& out);
    // The exit code of an answer: a failure when the output could not be written.
    int Finished(int code);

    CommandContext FContext;
};

} // namespace kam
