#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace kam {

// The `kamdata` command-line tool: parses the arguments, runs one command and returns the
// process exit code (0 success, 1 a failed command, 2 a usage error).
class CommandLine {
public:
    CommandLine(std::ostream& out, std::ostream& err) : FOut(out), FErr(err) {}

    int Run(const std::vector<std::string>& arguments);

    static constexpr int ExitSuccess = 0;
    static constexpr int ExitFailure = 1;
    static constexpr int ExitUsage = 2;

private:
    struct Command;
    static const std::vector<Command>& Commands();

    int UsageError(const std::string& message);
    void PrintHelp();
    int RunElements(const std::vector<std::string>& arguments);

    std::ostream& FOut;
    std::ostream& FErr;
};

} // namespace kam
