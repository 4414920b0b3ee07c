#include "AtomicFile.h"

#include <fstream>
#include <stdexcept>
#include <string>

namespace kam {
namespace {

// A save killed half way leaves its temporary behind, perhaps megabytes long. It is removed
// rather than written through: it may be a link that leads elsewhere.
void RemoveStaleTemporary(const std::filesystem::path& temporary) {
    std::error_code error;
    const auto status = std::filesystem::symlink_status(temporary, error);
    if (!error && !std::filesystem::is_directory(status))
        std::filesystem::remove(temporary, error);
}

} // namespace

void SaveBytesAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    RemoveStaleTemporary(temporary);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            throw std::runtime_error("Can not write " + path.string());
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        throw std::runtime_error("Can not write " + path.string());
    }
}

} // namespace kam
