#pragma once

#include <filesystem>
#include <ostream>

namespace kam {

struct TBuiltInDecayData;

// What every command writes to and where it finds the data by default.
struct CommandContext {
    std::ostream& Out;
    std::ostream& Err;
    std::filesystem::path DefaultDataFolder;
    std::filesystem::path DefaultDecayFolder;
    // The viewer whose INI file names the dose data folder.
    std::filesystem::path ViewerExecutable;
    // The decay data compiled into the program, when there is a copy.
    const TBuiltInDecayData* BuiltInDecayData = nullptr;
    bool ErrIsTerminal = false;
};

} // namespace kam
