#pragma once

#include <filesystem>

namespace kam {

// A lock on a folder that nothing waits for: a second holder, in this process or another,
// is refused at once. The system drops it when its holder ends, even by a kill, so a crashed
// program never leaves the folder locked.
class FolderLock {
public:
    FolderLock() = default;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    // False when another holder has the folder, or the lock file cannot be made there.
    bool TryLock(const std::filesystem::path& folder);
    void Unlock();
    bool Locked() const { return FDescriptor >= 0; }
    // Why the last TryLock failed: EWOULDBLOCK when another holder has the folder, otherwise
    // the system's reason the lock file could not be opened there.
    int Error() const { return FError; }

    // The file that carries the lock; it stays in the folder, empty, between holders.
    static constexpr const char* FileName = ".kamdata.lock";

private:
    int FDescriptor = -1;
    int FError = 0;
};

} // namespace kam
