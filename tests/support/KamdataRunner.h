#pragma once

// Runs the kamdata command line in process and captures what it prints.
#include "CommandLine.h"

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace kam::testing_fixtures {

struct KamdataResult {
    int ExitCode;
    std::string Out;
    std::string Err;
};

inline KamdataResult RunKamdata(const std::vector<std::string>& arguments,
                                const std::filesystem::path& dataFolder,
                                const std::filesystem::path& decayFolder,
                                const std::function<void(CommandContext&)>& configure = {}) {
    std::ostringstream out;
    std::ostringstream err;
    CommandLine commandLine(out, err, dataFolder, decayFolder);
    if (configure)
        configure(commandLine.Context());
    const int code = commandLine.Run(arguments);
    return {code, out.str(), err.str()};
}

} // namespace kam::testing_fixtures
