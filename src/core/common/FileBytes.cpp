#include "FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kam {

FilePointer OpenRegularFile(const std::filesystem::path& path) {
    // Not blocking: opening a named pipe would otherwise wait for a writer.
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return nullptr;
    struct stat status {};
    const bool regular = fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
    const int flags = fcntl(descriptor, F_GETFL);
    std::FILE* file = regular && flags >= 0 && fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) == 0
                          ? fdopen(descriptor, "rb")
                          : nullptr;
    if (!file)
        close(descriptor);
    return FilePointer(file);
}

bool ReadFileBytes(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    const FilePointer file = OpenRegularFile(path);
    struct stat status {};
    if (!file || fstat(fileno(file.get()), &status) != 0)
        return false;
    bytes.resize(static_cast<std::size_t>(status.st_size));
    // One byte more than the size tells a file that grew since; read what it holds then.
    std::size_t total = std::fread(bytes.data(), 1, bytes.size(), file.get());
    if (total == bytes.size()) {
        std::uint8_t probe[4096];
        while (const std::size_t extra = std::fread(probe, 1, sizeof probe, file.get())) {
            bytes.insert(bytes.end(), probe, probe + extra);
            total += extra;
        }
    }
    if (std::ferror(file.get()) || total < bytes.size()) {
        bytes.clear();
        return false;
    }
    return true;
}

} // namespace kam
