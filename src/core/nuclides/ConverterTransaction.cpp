/*
 * Drives one conversion's commit in a folder: new files are written through StagedPath and listed
 * by Stage, Commit turns them into a ConversionJournal and applies it under the exclusive commit
 * lock, and Discard deletes staged files. FJournalWritten marks the point of no return: once set,
 * neither Discard nor the destructor touches staged files, since the journal refers to them. The
 * static Recover, HasStale and RemoveStale work on the folder alone: Recover finishes or sets
 * aside a journal left behind, then deletes every leftover name from
 * ConversionJournal::StagedNames.
 */
#include "ConverterTransaction.h"

#include "DecayConverter.h"
#include "common/DurableFile.h"
#include "common/FolderLock.h"

#include <algorithm>

namespace kam {
namespace {

std::string Staged(const std::string& name) {
    return ConversionJournal::StagedName(name);
}

std::string ReadersText(const std::filesystem::path& folder) {
    return "The decay data files in " + folder.string() +
           " are being read by another program; nothing was replaced. Convert again when it "
           "has finished.";
}

// The commit lock, exclusive: readers of the folder finish first and wait meanwhile.
bool LockOutReaders(FolderLock& lock, const std::filesystem::path& folder, std::string& error) {
    // Waits up to CommitPatience for the lock; Busy is reported as readers still at work, any
    // other failure as a write error with the lock's error code.
    const auto locked = lock.Lock(folder, FolderLock::Mode::Exclusive, FolderLock::Opening::Writer,
                                  ConverterTransaction::CommitPatience);
    if (locked == FolderLock::Outcome::Locked)
        return true;
    error = locked == FolderLock::Outcome::Busy
                ? ReadersText(folder)
                : "Can not write to folder '" + folder.string() +
                      "': " + std::generic_category().message(lock.Error());
    return false;
}

std::string DecidedText(const std::string& error) {
    return error +
           "\nThe conversion was committed; the remaining files will be completed by the next "
           "program that opens the folder.";
}

} // namespace

// Changeable, so a caller can wait for a shorter or longer time.
std::chrono::milliseconds ConverterTransaction::CommitPatience = std::chrono::seconds(60);

ConverterTransaction::ConverterTransaction(std::filesystem::path folder)
    : FFolder(std::move(folder)) {}

ConverterTransaction::~ConverterTransaction() {
    // A transaction abandoned before its journal is written leaves no staged files behind.
    Discard();
}

std::filesystem::path ConverterTransaction::StagedPath(const char* target) const {
    return FFolder / Staged(target);
}

void ConverterTransaction::Stage(const char* target) {
    // Staging a target twice lists it once, so the journal holds one operation for it.
    if (std::find(FStaged.begin(), FStaged.end(), target) == FStaged.end())
        FStaged.emplace_back(target);
}

void ConverterTransaction::Discard() {
    if (FJournalWritten)
        return; // the staged files belong to the journal now
    std::error_code ignored;
    // Also a staged file that its step left unfinished.
    for (const char* target : ConverterTargets)
        std::filesystem::remove(FFolder / Staged(target), ignored);
    for (const std::string& backup : FStagedBackups)
        std::filesystem::remove(FFolder / Staged(backup), ignored);
    FStaged.clear();
    FStagedBackups.clear();
}

// The backup is made beside the old file first (a second name of it), and only renamed over
// the old backup during the commit, so a failure before then leaves the old backup alone.
bool ConverterTransaction::PrepareBackup(const std::string& target, ConversionJournal& journal,
                                         std::string& error) {
    std::error_code code;
    // A missing target, or one that is not a regular file, needs no backup and does not stop the
    // commit.
    if (!std::filesystem::is_regular_file(FFolder / target, code))
        return true; // nothing to keep
    const std::string backup = ConversionJournal::BackupName(target);
    const auto backupPath = FFolder / backup;
    const auto stagedBackup = FFolder / Staged(backup);
    // An existing backup name that is not a regular file, such as a directory, stops the commit
    // instead of being renamed over.
    const bool replaceable = !std::filesystem::exists(backupPath, code) ||
                             std::filesystem::is_regular_file(backupPath, code);
    // A leftover staged backup is removed so the copy starts from nothing; only this removal's
    // error is checked below.
    std::filesystem::remove(stagedBackup, code);
    int linkError = 0;
    // Any failure here happens before the lock and journal, so Commit discards and nothing is
    // replaced.
    if (!replaceable || code || !LinkOrCopy(FFolder / target, stagedBackup, linkError)) {
        error = "Can not create backup copy of file '" + (FFolder / target).string() +
                "'; the file is left unchanged.";
        return false;
    }
    // Recorded so Discard deletes this staged backup if the commit stops before its journal is
    // written.
    FStagedBackups.push_back(backup);
    // All backups are queued before any target's rename, so in journal order every old file is
    // kept as its backup before it is replaced.
    journal.Operations.push_back({Staged(backup), backup});
    return true;
}

bool ConverterTransaction::PrepareOperations(bool backup, ConversionJournal& journal,
                                             std::string& error) {
    for (const std::string& target : FStaged) {
        if (backup && !PrepareBackup(target, journal, error))
            return false;
    }
    for (const std::string& target : FStaged) {
        std::error_code code;
        const auto staged = FFolder / Staged(target);
        // An empty staged file is deleted and becomes a removal of its target; one that file_size
        // cannot read is still queued as a rename, which Apply skips when the file is missing.
        if (std::filesystem::file_size(staged, code) == 0 && !code) {
            std::filesystem::remove(staged, code);
            journal.Operations.push_back({"", target});
        } else {
            journal.Operations.push_back({Staged(target), target});
        }
    }
    // The staged files and backups are synced before a journal names them.
    if (SyncToDisk(FFolder))
        return true;
    error = "Can not write to folder '" + FFolder.string() + "'";
    return false;
}

ConverterTransaction::Outcome ConverterTransaction::Commit(bool backup, std::string& error) {
    ConversionJournal journal;
    if (!PrepareOperations(backup, journal, error)) {
        // Deletes the staged files and any staged backups, so the folder's files stay as they
        // were.
        Discard();
        return Outcome::NothingReplaced;
    }
    // Taken only after preparation, so readers are kept waiting only while the journal is written
    // and applied.
    FolderLock commitLock(FolderLock::CommitFileName);
    // The journal is written only under the lock, so no reader is inside the folder while the
    // commit becomes decided and files begin to change.
    if (!LockOutReaders(commitLock, FFolder, error) || !journal.Write(FFolder, error)) {
        Discard();
        return Outcome::NothingReplaced;
    }
    // From here on the journal completes the commit, whatever happens to this process.
    FJournalWritten = true;
    switch (journal.Apply(FFolder, error)) {
    case ConversionJournal::Outcome::Done:
        return Outcome::Replaced;
    case ConversionJournal::Outcome::Interrupted:
        return Outcome::Interrupted;
    // Both attempts failed, but the journal on disk still names every remaining step.
    case ConversionJournal::Outcome::Failed:
        break;
    }
    error = DecidedText(error);
    return Outcome::Decided;
}

std::string ConverterTransaction::DamagedJournalText(const std::filesystem::path& folder) {
    return "The conversion journal '" + (folder / JournalName).string() +
           "' is damaged; the decay data files of that folder may not belong together. Convert "
           "them again: the next conversion keeps the journal as '" +
           ConversionJournal::DamagedName + "' and converts from the sources.";
}

bool ConverterTransaction::Recover(const std::filesystem::path& folder, std::string& error,
                                   std::string& warning) {
    std::error_code code;
    // symlink_status, so even a link named like the journal leads into RecoverJournal, where Read
    // judges it Damaged.
    if (std::filesystem::exists(std::filesystem::symlink_status(folder / JournalName, code)) &&
        !RecoverJournal(folder, error, warning))
        return false;
    // Without a journal no reader reads a staged file.
    RemoveStale(folder);
    return true;
}

// Readers may be reading around the journal: they finish first.
bool ConverterTransaction::RecoverJournal(const std::filesystem::path& folder, std::string& error,
                                          std::string& warning) {
    FolderLock commitLock(FolderLock::CommitFileName);
    if (!LockOutReaders(commitLock, folder, error))
        return false;
    ConversionJournal journal;
    // Read again under the lock: the journal may have been completed between Recover's check and
    // the lock, which is why None counts as success.
    switch (ConversionJournal::Read(folder, journal)) {
    case ConversionJournal::State::None:
        return true;
    case ConversionJournal::State::Pending:
        // Any outcome but Done keeps the journal and fails recovery with Apply's message, so no
        // conversion proceeds over a half-applied commit.
        return journal.Apply(folder, error) == ConversionJournal::Outcome::Done;
    case ConversionJournal::State::Damaged:
        break;
    }
    std::error_code code;
    // Renaming replaces a journal set aside earlier under the same name.
    std::filesystem::rename(folder / JournalName, folder / ConversionJournal::DamagedName, code);
    if (code) {
        error = DamagedJournalText(folder) + " It could not be set aside: " + code.message();
        return false;
    }
    warning = "The conversion journal '" + (folder / JournalName).string() +
              "' was damaged; it is kept as '" + ConversionJournal::DamagedName +
              "' and the files are converted from the sources.";
    return true;
}

bool ConverterTransaction::HasStale(const std::filesystem::path& folder) {
    const auto names = ConversionJournal::StagedNames();
    return std::any_of(names.begin(), names.end(), [&](const std::string& name) {
        std::error_code ignored;
        // Without following links, so a link under a staged name also counts as stale.
        return std::filesystem::exists(std::filesystem::symlink_status(folder / name, ignored));
    });
}

void ConverterTransaction::RemoveStale(const std::filesystem::path& folder) {
    std::error_code ignored;
    // Removing a link deletes the link itself, not what it points at; missing names and errors are
    // ignored.
    for (const std::string& name : ConversionJournal::StagedNames())
        std::filesystem::remove(folder / name, ignored);
}

} // namespace kam
