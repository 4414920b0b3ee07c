#pragma once

#include <filesystem>
#include <ostream>

namespace kam {

// What every command writes to and where it finds the data by default.
struct CommandContext {
    std::ostream& Out;
    std::ostream& Err;
    std::filesystem::path DefaultDataFolder;
};

} // namespace kam
