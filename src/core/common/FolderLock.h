#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace kam {

// A lock on a folder: an flock of an empty file in it. The system drops it when its holder
// ends, even by a kill, so a crashed program never leaves the folder locked. It belongs to
// one open of the file, not to the process: a second holder in this process conflicts with
// the first as one in another process does.
class FolderLock {
public:
    enum class Mode { Shared, Exclusive };
    // How a lock file is opened. A reader of a folder it may not write opens an existing lock
    // file read-only, and does without a lock where the file is missing and cannot be made.
    enum class Opening { Writer, Reader };
    enum class Outcome {
        Locked,
        Busy,       // held by another holder for longer than the patience
        NoLockFile, // a reader's folder without a lock file that cannot be made
        Failed      // the lock file cannot be opened; Error() says why
    };

    explicit FolderLock(const char* fileName = FileName) : FFileName(fileName) {}
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    // Exclusive, at once or not at all: false when another holder has the folder, or the
    // lock file cannot be made there.
    bool TryLock(const std::filesystem::path& folder);
    // Waits at most `patience` for the lock.
    Outcome Lock(const std::filesystem::path& folder, Mode mode, Opening opening,
                 std::chrono::milliseconds patience);
    void Unlock();
    bool Locked() const { return FDescriptor >= 0; }
    // Why the last attempt failed: EWOULDBLOCK when another holder has the folder, otherwise
    // the system's reason the lock file could not be opened there.
    int Error() const { return FError; }

    // The conversion lock: one conversion per folder, never waited for.
    static constexpr const char* FileName = ".kamdata.lock";
    // The commit lock: readers hold it shared while they read the decay data files, a
    // conversion exclusive while it replaces them.
    static constexpr const char* CommitFileName = ".kamdata.commit.lock";

private:
    int Open(const std::filesystem::path& folder, Opening opening);

    const char* FFileName;
    int FDescriptor = -1;
    int FError = 0;
};

} // namespace kam
