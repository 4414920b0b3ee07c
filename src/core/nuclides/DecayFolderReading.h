#pragma once

#include "ConversionJournal.h"
#include "common/FolderLock.h"

#include <chrono>
#include <filesystem>
#include <string>

namespace kam {

// A reader's hold on a decay data folder: while it lives, the files it names are those of one
// conversion, the old set or the new one, whatever a converter does meanwhile. It holds the
// folder's commit lock shared, so a commit waits for it: keep it only while reading.
//
// Opening it completes a commit that a killed conversion left, and removes the staged files of
// one killed before its commit, when no conversion runs there. A journal it cannot complete
// (a conversion holds the folder, or the folder is read-only) is read around: each file is
// read where the journal says its new content lies.
class DecayFolderReading {
public:
    explicit DecayFolderReading(std::filesystem::path folder);
    DecayFolderReading(const DecayFolderReading&) = delete;
    DecayFolderReading& operator=(const DecayFolderReading&) = delete;

    // False when a commit kept the folder longer than the patience; Refusal() says so.
    bool Readable() const { return FRefusal.empty(); }
    const std::string& Refusal() const { return FRefusal; }

    // Where to read a decay data file of the folder (one of ConverterTargets); empty when the
    // pending commit removes it.
    std::filesystem::path File(const std::string& name) const;

    // How long a reader waits for a commit to end; 10 s.
    static std::chrono::milliseconds Patience;

private:
    bool HoldShared();
    void CompleteOrClean();
    void NoteDamagedJournal() const;

    std::filesystem::path FFolder;
    FolderLock FCommitLock{FolderLock::CommitFileName};
    bool FWithoutLocks = false; // a read-only folder without a lock file
    ConversionJournal FPending;
    std::string FRefusal;
};

} // namespace kam
