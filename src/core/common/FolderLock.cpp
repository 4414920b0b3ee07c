#include "FolderLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace kam {
namespace {

// Holders keep the lock for milliseconds (a commit's renames, a reader's reads), so a short
// poll costs little and notices the release soon.
constexpr auto PollInterval = std::chrono::milliseconds(2);

bool Unwritable(int error) {
    return error == EACCES || error == EROFS || error == EPERM;
}

} // namespace

FolderLock::~FolderLock() {
    Unlock();
}

int FolderLock::Open(const std::filesystem::path& folder, Opening opening) {
    const std::filesystem::path path = folder / FFileName;
    int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (descriptor < 0 && opening == Opening::Reader && Unwritable(errno))
        descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0)
        FError = errno;
    return descriptor;
}

bool FolderLock::TryLock(const std::filesystem::path& folder) {
    return Lock(folder, Mode::Exclusive, Opening::Writer, std::chrono::milliseconds(0)) ==
           Outcome::Locked;
}

FolderLock::Outcome FolderLock::Lock(const std::filesystem::path& folder, Mode mode,
                                     Opening opening, std::chrono::milliseconds patience) {
    Unlock();
    const int descriptor = Open(folder, opening);
    if (descriptor < 0)
        return opening == Opening::Reader && FError == ENOENT ? Outcome::NoLockFile
                                                              : Outcome::Failed;
    const int operation = (mode == Mode::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB;
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (flock(descriptor, operation) != 0) {
        FError = errno;
        if (FError == EINTR)
            continue;
        if (FError != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
            close(descriptor);
            return FError == EWOULDBLOCK ? Outcome::Busy : Outcome::Failed;
        }
        std::this_thread::sleep_for(PollInterval);
    }
    FError = 0;
    FDescriptor = descriptor;
    return Outcome::Locked;
}

void FolderLock::Unlock() {
    if (FDescriptor < 0)
        return;
    close(FDescriptor); // closing drops the lock
    FDescriptor = -1;
}

} // namespace kam
