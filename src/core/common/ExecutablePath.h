#pragma once

#include <filesystem>

namespace kam {

// The running program's file; `argv0` serves where the system cannot tell.
std::filesystem::path ExecutablePath(const char* argv0);

// The folder of the program's data (dose data folder, decay data, help file): the program's
// own folder when they lie beside it (a build, a copied folder), else ../share/kamdataviewer
// as a system install lays them out; the program's folder when neither holds them.
std::filesystem::path ProgramDataFolder(const std::filesystem::path& programFolder);

} // namespace kam
