#pragma once

// Runs the kamdata command line in process and captures what it prints.
#include "CommandLine.h"
#include "dose/IrdHeader.h"

#include <cstdio>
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

// The "source" member kamdata writes for a dose data file, as read back from the file.
inline std::string JsonDoseSource(const std::filesystem::path& file, const std::string& model) {
    const auto header = ReadIrdHeader(file);
    char checksum[16];
    std::snprintf(checksum, sizeof checksum, "0x%08X", header ? header->StoredChecksum : 0u);
    return "\"source\":{\"file\":\"" + file.string() + "\",\"checksum\":\"" + checksum +
           "\",\"data_version\":\"" + (header ? header->DataVersion : "") + "\",\"model\":\"" +
           model + "\"}";
}

inline constexpr const char* DemonstrationNote =
    "note: demonstration data - not for dose assessment\n";

} // namespace kam::testing_fixtures
