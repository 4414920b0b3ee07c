#pragma once

#include "ConversionJournal.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace kam {

// The files one conversion rebuilds in one folder, replaced together or not at all. Each new
// file is first written beside its target (its staged file); the commit takes the folder's
// commit lock, writes a journal of the renames, makes the backups, renames every staged file
// over its target, removes the journal and lets readers in again. A journal left by a killed
// commit is completed by the next program that opens the folder (roll forward), so the folder
// never holds an index of one conversion and the spectra of another.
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

    enum class Outcome {
        NothingReplaced, // every file of the folder is as it was
        Replaced,
        // The journal was written, so the conversion is decided, but a rename failed twice:
        // the next program that opens the folder completes it.
        Decided,
        Interrupted // a test stopped it as a kill would
    };
    // Replaces every staged target, keeping each old file as ".bak" when `backup` is asked
    // for; the reason in `error` when not everything was replaced.
    Outcome Commit(bool backup, std::string& error);
    // Removes the staged files, finished or not; the folder's files stay as they are. Nothing
    // is removed once the commit's journal is written.
    void Discard();

    // Before a conversion, under its conversion lock: completes a commit that a killed
    // conversion left, or sets a damaged journal aside (said in `warning`), and removes
    // stale staged files. False, with the reason, when the folder cannot be made ready.
    static bool Recover(const std::filesystem::path& folder, std::string& error,
                        std::string& warning);
    // Whether a killed conversion left staged files; removing them needs the conversion lock.
    static bool HasStale(const std::filesystem::path& folder);
    static void RemoveStale(const std::filesystem::path& folder);
    // What to do about a damaged journal, for the message that names it.
    static std::string DamagedJournalText(const std::filesystem::path& folder);

    static constexpr const char* JournalName = ConversionJournal::FileName;
    // How long a commit waits for the readers of the folder to finish.
    static std::chrono::milliseconds CommitPatience;

    // Tests: see ConversionJournal.
    static inline auto& ContinueCommit = ConversionJournal::ContinueCommit;

private:
    // Completes the folder's journal, or sets a damaged one aside.
    static bool RecoverJournal(const std::filesystem::path& folder, std::string& error,
                               std::string& warning);
    bool PrepareBackup(const std::string& target, ConversionJournal& journal, std::string& error);
    bool PrepareOperations(bool backup, ConversionJournal& journal, std::string& error);

    std::filesystem::path FFolder;
    std::vector<std::string> FStaged;        // target names
    std::vector<std::string> FStagedBackups; // backup copies made for the commit
    bool FJournalWritten = false;
};

} // namespace kam
