#include "FileBytes.h"

#include <cstdio>
#include <memory>
#include <sys/stat.h>

namespace kam {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

bool ReadFileBytes(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return false;
    struct stat status {};
    if (fstat(fileno(file.get()), &status) != 0 || !S_ISREG(status.st_mode))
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
