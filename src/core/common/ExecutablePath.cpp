#include "ExecutablePath.h"

namespace kam {

std::filesystem::path ExecutablePath(const char* argv0) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error && !self.empty())
        return self;
    const std::filesystem::path given = argv0 ? argv0 : "";
    return std::filesystem::absolute(given, error);
}

std::filesystem::path ProgramDataFolder(const std::filesystem::path& programFolder) {
    const auto holdsData = [](const std::filesystem::path& folder) {
        std::error_code error;
        return std::filesystem::is_directory(folder / "IRData", error) ||
               std::filesystem::is_regular_file(folder / "Index.rnx", error);
    };
    if (holdsData(programFolder))
        return programFolder;
    const auto installed = (programFolder / ".." / "share" / "kamdataviewer").lexically_normal();
    return holdsData(installed) ? installed : programFolder;
}

} // namespace kam
