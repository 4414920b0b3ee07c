#include "DurableFile.h"

#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace kam {

bool SyncToDisk(const std::filesystem::path& path) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0)
        return false;
    const bool synced = fsync(descriptor) == 0;
    close(descriptor);
    return synced;
}

bool LinkOrCopy(const std::filesystem::path& original, const std::filesystem::path& copy,
                int& error) {
    std::error_code code;
    std::filesystem::create_hard_link(original, copy, code);
    if (!code)
        return true;
    code.clear();
    std::filesystem::copy_file(original, copy, std::filesystem::copy_options::overwrite_existing,
                               code);
    if (!code && SyncToDisk(copy))
        return true;
    error = code ? code.value() : EIO;
    return false;
}

} // namespace kam
