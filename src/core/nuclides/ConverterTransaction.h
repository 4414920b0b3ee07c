#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace kam {

// The files one conversion rebuilds in one folder, replaced together or not at all. Each new
// file is first written beside its target (its staged file); the commit writes a journal of
// the renames, makes the backups, renames every staged file over its target and removes the
// journal. A journal left by a killed commit is completed by the next reader of the folder
// (roll forward), so the folder never holds an index of one conversion and the spectra of
// another.
class ConverterTransaction {
public:
    explicit ConverterTransaction(std::filesystem::path folder);
    ConverterTransaction(const ConverterTransaction&) = delete;
    ConverterTransaction& operator=(const ConverterTransaction&) = delete;
    // Removes what was staged and not committed.
    ~ConverterTransaction();

    // Where the new content of a target of the folder is written.
    std::filesystem::path StagedPath(const char* target) const;
    // The staged file of `target` is complete (flushed and closed). An empty one removes the
    // target at the commit, as an empty decay data file is of no use to a reader.
    void Stage(const char* target);
    bool Empty() const { return FStaged.empty(); }

    // Replaces every staged target, keeping each old file as ".bak" when `backup` is asked
    // for. False, with the reason, when the commit could not be made; if that happened before
    // the journal was written, every file of the folder is as it was.
    bool Commit(bool backup, std::string& error);
    // Removes the staged files, finished or not; the folder's files stay as they are. Nothing
    // is removed once the commit's journal is written.
    void Discard();

    // Completes a commit that a killed conversion left in `folder`; true when there was none
    // or it is complete. The caller holds the folder's lock.
    static bool RollForward(const std::filesystem::path& folder, std::string& error);
    // Removes staged files that a killed conversion left behind. The caller holds the lock.
    static void RemoveStale(const std::filesystem::path& folder);
    // For readers of a folder: takes the lock when it is free and rolls a pending commit
    // forward; reports a failure through the message sink. Nothing happens without a journal.
    static void CompletePending(const std::filesystem::path& folder);

    static constexpr const char* JournalName = "Convert.journal";

    // Tests: called after each rename or removal of a commit with their count; false stops
    // the commit there, as a kill would.
    static std::function<bool(int done)> ContinueCommit;

private:
    struct Operation {
        std::string From; // empty: remove `To`
        std::string To;
    };

    bool PrepareBackup(const std::string& target, std::vector<Operation>& operations,
                       std::string& error);
    bool WriteJournal(const std::vector<Operation>& operations, std::string& error) const;
    static bool Apply(const std::filesystem::path& folder, const std::vector<Operation>& operations,
                      std::string& error);
    static bool ReadJournal(const std::filesystem::path& folder,
                            std::vector<Operation>& operations);

    std::filesystem::path FFolder;
    std::vector<std::string> FStaged;        // target names
    std::vector<std::string> FStagedBackups; // backup copies made for the commit
    bool FJournalWritten = false;
};

} // namespace kam
