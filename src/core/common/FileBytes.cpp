#include "FileBytes.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace kam {
namespace {

void Tell(std::string* whyNot, const std::string& reason) {
    if (whyNot)
        *whyNot = reason;
}

std::string SystemReason(int error) {
    return std::generic_category().message(error ? error : EIO);
}

std::string NotRegularReason(const struct stat& status) {
    return S_ISDIR(status.st_mode) ? SystemReason(EISDIR) : NotRegularFileText;
}

} // namespace

FilePointer OpenRegularFile(const std::filesystem::path& path, std::string* whyNot) {
    // Not blocking: opening a named pipe would otherwise wait for a writer.
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        Tell(whyNot, SystemReason(errno));
        return nullptr;
    }
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        Tell(whyNot, NotRegularReason(status));
        close(descriptor);
        return nullptr;
    }
    const int flags = fcntl(descriptor, F_GETFL);
    std::FILE* file = flags >= 0 && fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) == 0
                          ? fdopen(descriptor, "rb")
                          : nullptr;
    if (!file) {
        Tell(whyNot, SystemReason(errno));
        close(descriptor);
    }
    return FilePointer(file);
}

bool ReadFileBytes(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes,
                   std::string* whyNot) {
    bytes.clear();
    const FilePointer file = OpenRegularFile(path, whyNot);
    struct stat status {};
    if (!file)
        return false;
    if (fstat(fileno(file.get()), &status) != 0) {
        Tell(whyNot, SystemReason(errno));
        return false;
    }
    bytes.resize(static_cast<std::size_t>(status.st_size));
    // One byte more than the size tells a file that grew since; read what it holds then.
    errno = 0;
    std::size_t total = std::fread(bytes.data(), 1, bytes.size(), file.get());
    if (total == bytes.size()) {
        std::uint8_t probe[4096];
        while (const std::size_t extra = std::fread(probe, 1, sizeof probe, file.get())) {
            bytes.insert(bytes.end(), probe, probe + extra);
            total += extra;
        }
    }
    if (std::ferror(file.get()) || total < bytes.size()) {
        Tell(whyNot, SystemReason(errno));
        bytes.clear();
        return false;
    }
    return true;
}

} // namespace kam
