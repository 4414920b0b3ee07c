#include "DecayFolderReading.h"

#include "ConverterTransaction.h"
#include "DecayConverter.h"
#include "common/MessageSink.h"

#include <mutex>
#include <set>

namespace kam {

std::chrono::milliseconds DecayFolderReading::Patience = std::chrono::seconds(10);

DecayFolderReading::DecayFolderReading(std::filesystem::path folder) : FFolder(std::move(folder)) {
    if (!HoldShared())
        return;
    std::error_code error;
    const bool leftOver = std::filesystem::exists(std::filesystem::symlink_status(
                              FFolder / ConversionJournal::FileName, error)) ||
                          ConverterTransaction::HasStale(FFolder);
    if (leftOver && !FWithoutLocks) {
        // Completing needs the commit lock exclusive, which this reader's own hold would block.
        FCommitLock.Unlock();
        CompleteOrClean();
        if (!HoldShared())
            return;
    }
    // Held shared, a journal here is one that nobody completes now: read around it.
    if (ConversionJournal::Read(FFolder, FPending) == ConversionJournal::State::Damaged) {
        FPending.Operations.clear();
        NoteDamagedJournal();
    }
}

bool DecayFolderReading::HoldShared() {
    switch (FCommitLock.Lock(FFolder, FolderLock::Mode::Shared, FolderLock::Opening::Reader,
                             Patience)) {
    case FolderLock::Outcome::Locked:
        return true;
    case FolderLock::Outcome::NoLockFile:
        FWithoutLocks = true; // nobody can convert in a folder that cannot take the lock file
        return true;
    case FolderLock::Outcome::Busy:
        FRefusal = "A conversion is committing its files in " + FFolder.string() +
                   "; they were not read. Try again when it has finished.";
        return false;
    case FolderLock::Outcome::Failed:
        break;
    }
    FRefusal = "Can not read the decay data files in " + FFolder.string() + ": its lock file '" +
               FolderLock::CommitFileName +
               "' cannot be opened: " + std::generic_category().message(FCommitLock.Error());
    return false;
}

// Only when no conversion runs: one that runs completes and cleans up the folder itself.
void DecayFolderReading::CompleteOrClean() {
    FolderLock conversionLock;
    if (conversionLock.Lock(FFolder, FolderLock::Mode::Exclusive, FolderLock::Opening::Reader,
                            std::chrono::milliseconds(0)) != FolderLock::Outcome::Locked)
        return;
    FolderLock commitLock(FolderLock::CommitFileName);
    if (commitLock.Lock(FFolder, FolderLock::Mode::Exclusive, FolderLock::Opening::Reader,
                        Patience) != FolderLock::Outcome::Locked)
        return;
    ConversionJournal journal;
    switch (ConversionJournal::Read(FFolder, journal)) {
    case ConversionJournal::State::Damaged:
        return; // its staged files may be all that is left of that conversion
    case ConversionJournal::State::Pending: {
        std::string error;
        if (journal.Apply(FFolder, error) != ConversionJournal::Outcome::Done)
            return; // a read-only folder, say: read around the journal
        break;
    }
    case ConversionJournal::State::None:
        break;
    }
    ConverterTransaction::RemoveStale(FFolder);
}

// Once per folder and process: a reader goes on with the files as they are.
void DecayFolderReading::NoteDamagedJournal() const {
    static std::mutex mutex;
    static std::set<std::filesystem::path> told;
    {
        const std::lock_guard lock(mutex);
        if (!told.insert(FFolder.lexically_normal()).second)
            return;
    }
    MessageSink().Show("Warning", ConverterTransaction::DamagedJournalText(FFolder),
                       MessageKind::Warning, MessageButtons::Ok);
}

std::filesystem::path DecayFolderReading::File(const std::string& name) const {
    return FPending.Operations.empty() ? FFolder / name : FPending.FileToRead(FFolder, name);
}

} // namespace kam
