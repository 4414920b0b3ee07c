#include "ConverterTransaction.h"

#include "DecayConverter.h"
#include "common/DurableFile.h"
#include "common/FolderLock.h"
#include "common/MessageSink.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace kam {
namespace {

constexpr const char* JournalHead = "conversion journal 1";
constexpr const char* StagedSuffix = ".new";

std::string BackupName(const std::string& target) {
    return std::filesystem::path(target).replace_extension(".bak").string();
}

std::string Staged(const std::string& name) {
    return name + StagedSuffix;
}

// A journal names only the decay data files and their backups, never a path elsewhere.
bool IsKnownName(const std::string& name) {
    return std::any_of(ConverterTargets.begin(), ConverterTargets.end(), [&](const char* target) {
        return name == target || name == BackupName(target);
    });
}

std::string SystemText(const std::error_code& error) {
    return error.message();
}

} // namespace

std::function<bool(int done)> ConverterTransaction::ContinueCommit;

ConverterTransaction::ConverterTransaction(std::filesystem::path folder)
    : FFolder(std::move(folder)) {}

ConverterTransaction::~ConverterTransaction() {
    Discard();
}

std::filesystem::path ConverterTransaction::StagedPath(const char* target) const {
    return FFolder / Staged(target);
}

void ConverterTransaction::Stage(const char* target) {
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
bool ConverterTransaction::PrepareBackup(const std::string& target,
                                         std::vector<Operation>& operations, std::string& error) {
    std::error_code code;
    if (!std::filesystem::is_regular_file(FFolder / target, code))
        return true; // nothing to keep
    const std::string backup = BackupName(target);
    const auto backupPath = FFolder / backup;
    const auto stagedBackup = FFolder / Staged(backup);
    const bool replaceable = !std::filesystem::exists(backupPath, code) ||
                             std::filesystem::is_regular_file(backupPath, code);
    std::filesystem::remove(stagedBackup, code);
    int linkError = 0;
    if (!replaceable || code || !LinkOrCopy(FFolder / target, stagedBackup, linkError)) {
        error = "Can not create backup copy of file '" + (FFolder / target).string() +
                "'; the file is left unchanged.";
        return false;
    }
    FStagedBackups.push_back(backup);
    operations.push_back({Staged(backup), backup});
    return true;
}

bool ConverterTransaction::WriteJournal(const std::vector<Operation>& operations,
                                        std::string& error) const {
    const auto journal = FFolder / JournalName;
    auto temporary = journal;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << JournalHead << '\n';
        for (const Operation& operation : operations) {
            if (operation.From.empty())
                out << "remove\t" << operation.To << '\n';
            else
                out << "rename\t" << operation.From << '\t' << operation.To << '\n';
        }
        out.close();
        if (!out || !SyncToDisk(temporary)) {
            error = "Can not write file '" + temporary.string() + "'";
            return false;
        }
    }
    std::error_code code;
    std::filesystem::rename(temporary, journal, code);
    if (code || !SyncToDisk(FFolder)) {
        error = "Can not write file '" + journal.string() + "'" +
                (code ? ": " + SystemText(code) : std::string());
        return false;
    }
    return true;
}

bool ConverterTransaction::Apply(const std::filesystem::path& folder,
                                 const std::vector<Operation>& operations, std::string& error) {
    int done = 0;
    for (const Operation& operation : operations) {
        std::error_code code;
        const auto to = folder / operation.To;
        if (operation.From.empty()) {
            std::filesystem::remove(to, code);
        } else if (std::filesystem::exists(folder / operation.From, code)) {
            // Renaming over the old file: the target is never missing, only old or new.
            std::filesystem::rename(folder / operation.From, to, code);
        }
        if (code) {
            error = "Can not replace file '" + to.string() + "': " + SystemText(code);
            return false;
        }
        if (ContinueCommit && !ContinueCommit(++done)) {
            error = "The conversion was interrupted.";
            return false;
        }
    }
    SyncToDisk(folder);
    std::error_code code;
    std::filesystem::remove(folder / JournalName, code);
    SyncToDisk(folder);
    return true;
}

bool ConverterTransaction::Commit(bool backup, std::string& error) {
    std::vector<Operation> operations;
    for (const std::string& target : FStaged) {
        if (backup && !PrepareBackup(target, operations, error)) {
            Discard();
            return false;
        }
    }
    for (const std::string& target : FStaged) {
        std::error_code code;
        const auto staged = FFolder / Staged(target);
        if (std::filesystem::file_size(staged, code) == 0 && !code) {
            std::filesystem::remove(staged, code);
            operations.push_back({"", target});
        } else {
            operations.push_back({Staged(target), target});
        }
    }
    if (!SyncToDisk(FFolder) || !WriteJournal(operations, error)) {
        if (error.empty())
            error = "Can not write to folder '" + FFolder.string() + "'";
        Discard();
        return false;
    }
    // From here on the journal completes the commit, whatever happens to this process.
    FJournalWritten = true;
    return Apply(FFolder, operations, error);
}

bool ConverterTransaction::ReadJournal(const std::filesystem::path& folder,
                                       std::vector<Operation>& operations) {
    std::ifstream in(folder / JournalName, std::ios::binary);
    std::string line;
    if (!std::getline(in, line) || line != JournalHead)
        return false;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string kind, from, to;
        std::getline(fields, kind, '\t');
        if (kind == "remove") {
            std::getline(fields, to);
        } else if (kind == "rename") {
            std::getline(fields, from, '\t');
            std::getline(fields, to);
            if (from != Staged(to))
                return false;
        } else {
            return false;
        }
        if (!IsKnownName(to))
            return false;
        operations.push_back({from, to});
    }
    return true;
}

bool ConverterTransaction::RollForward(const std::filesystem::path& folder, std::string& error) {
    std::error_code code;
    if (!std::filesystem::exists(folder / JournalName, code))
        return true;
    std::vector<Operation> operations;
    if (!ReadJournal(folder, operations)) {
        error = "The conversion journal '" + (folder / JournalName).string() +
                "' is damaged; the decay data files of that folder may not belong together.";
        return false;
    }
    return Apply(folder, operations, error);
}

void ConverterTransaction::RemoveStale(const std::filesystem::path& folder) {
    std::error_code ignored;
    for (const char* target : ConverterTargets) {
        std::filesystem::remove(folder / Staged(target), ignored);
        std::filesystem::remove(folder / Staged(BackupName(target)), ignored);
    }
    std::filesystem::remove(folder / (std::string(JournalName) + ".tmp"), ignored);
}

void ConverterTransaction::CompletePending(const std::filesystem::path& folder) {
    std::error_code code;
    if (!std::filesystem::exists(folder / JournalName, code))
        return;
    FolderLock lock;
    if (!lock.TryLock(folder))
        return; // a conversion is running there, and it completes its own commit
    std::string error;
    if (!RollForward(folder, error))
        ShowErrorMessage("Error", error);
    else
        RemoveStale(folder);
}

} // namespace kam
