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

} // namespace kam
