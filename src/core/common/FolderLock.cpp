#include "FolderLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace kam {

FolderLock::~FolderLock() {
    Unlock();
}

bool FolderLock::TryLock(const std::filesystem::path& folder) {
    Unlock();
    const std::filesystem::path path = folder / FileName;
    const int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (descriptor < 0) {
        FError = errno;
        return false;
    }
    // A lock of the open file, not of the process: a second open in this process is refused too.
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        FError = errno;
        close(descriptor);
        return false;
    }
    FError = 0;
    FDescriptor = descriptor;
    return true;
}

void FolderLock::Unlock() {
    if (FDescriptor < 0)
        return;
    close(FDescriptor); // closing drops the lock
    FDescriptor = -1;
}

} // namespace kam
