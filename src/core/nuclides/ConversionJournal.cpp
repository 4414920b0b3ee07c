/*
 * Keeps one commit's renames and removals as a text file in the folder. Write builds it under a
 * temporary name, checks the write, syncs it and renames it into place. Read rejects it as Damaged
 * on a wrong head line, an unknown kind, a rename whose source is not the target's staged file, a
 * name outside the decay data files and their backups, or a named file that is a link or not
 * regular. Apply performs the operations in order, retries once from the first failure and deletes
 * the journal only when all are done; FileToRead tells readers where each target's content lies
 * meanwhile.
 */
#include "ConversionJournal.h"

#include "DecayConverter.h"
#include "common/DurableFile.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

namespace kam {
namespace {

constexpr const char* JournalHead = "conversion journal 1";
constexpr const char* StagedSuffix = ".new";

// A journal names only the decay data files and their backups, never a path elsewhere.
bool IsKnownName(const std::string& name) {
    return std::any_of(ConverterTargets.begin(), ConverterTargets.end(), [&](const char* target) {
        return name == target || name == ConversionJournal::BackupName(target);
    });
}

// Missing, or a regular file that is no link.
bool AbsentOrRegular(const std::filesystem::path& path) {
    std::error_code error;
    // symlink_status does not follow links, so a link is present but not regular even when it
    // points at a regular file; a failed query counts as absent.
    const auto status = std::filesystem::symlink_status(path, error);
    return !std::filesystem::exists(status) || std::filesystem::is_regular_file(status);
}

std::optional<ConversionJournal::Operation> ParseOperation(const std::string& line) {
    std::istringstream fields(line);
    std::string kind, from, to;
    std::getline(fields, kind, '\t');
    if (kind == "remove") {
        // A removal keeps From empty, which is how Write and ApplyFrom tell it from a rename.
        std::getline(fields, to);
    } else if (kind == "rename") {
        std::getline(fields, from, '\t');
        std::getline(fields, to);
        // Only "X.new" onto "X" is accepted; any other source makes the journal Damaged.
        if (from != ConversionJournal::StagedName(to))
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    if (!IsKnownName(to))
        return std::nullopt;
    return ConversionJournal::Operation{from, to};
}

} // namespace

std::function<bool(int done)> ConversionJournal::ContinueCommit;
std::function<std::error_code(int number, int attempt)> ConversionJournal::OperationFault;

std::string ConversionJournal::StagedName(const std::string& target) {
    return target + StagedSuffix;
}

std::string ConversionJournal::BackupName(const std::string& target) {
    // Only the last extension is swapped: "a.dat" gives "a.bak", and a name without one gets
    // ".bak" appended.
    return std::filesystem::path(target).replace_extension(".bak").string();
}

std::vector<std::string> ConversionJournal::StagedNames() {
    std::vector<std::string> names;
    for (const char* target : ConverterTargets) {
        names.push_back(StagedName(target));
        names.push_back(StagedName(BackupName(target)));
    }
    // The temporary name Write uses, "Convert.journal.tmp", which a killed Write can leave behind.
    names.push_back(std::string(FileName) + ".tmp");
    return names;
}

bool ConversionJournal::Write(const std::filesystem::path& folder, std::string& error) const {
    const auto journal = folder / FileName;
    auto temporary = journal;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << JournalHead << '\n';
        for (const Operation& operation : Operations) {
            if (operation.From.empty())
                out << "remove\t" << operation.To << '\n';
            else
                out << "rename\t" << operation.From << '\t' << operation.To << '\n';
        }
        out.close();
        if (!out || !SyncToDisk(temporary)) {
            error = "Can not write file '" + temporary.string() + "'";
            // Only the temporary file was touched, so a journal already in the folder is left as
            // it was.
            return false;
        }
    }
    std::error_code code;
    // Renaming, not rewriting, puts the finished file in place, replacing any earlier journal.
    std::filesystem::rename(temporary, journal, code);
    if (code || !SyncToDisk(folder)) {
        error = "Can not write file '" + journal.string() + "'" +
                (code ? ": " + code.message() : std::string());
        return false;
    }
    return true;
}

ConversionJournal::State ConversionJournal::Read(const std::filesystem::path& folder,
                                                 ConversionJournal& journal) {
    // On Damaged the list may still hold the operations parsed before the bad line.
    journal.Operations.clear();
    const auto path = folder / FileName;
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error)))
        return State::None;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    // An empty file or any other first line is Damaged.
    if (!AbsentOrRegular(path) || !std::getline(in, line) || line != JournalHead)
        return State::Damaged;
    // Write ends every line with '\n', so its own output yields no blank line; a blank line in
    // between is an unknown kind and Damaged.
    while (std::getline(in, line)) {
        const auto operation = ParseOperation(line);
        if (!operation)
            return State::Damaged;
        journal.Operations.push_back(*operation);
    }
    // A journal with only its head is Pending with nothing to do; Apply then just removes it.
    return journal.NamesOnlyRegularFiles(folder) ? State::Pending : State::Damaged;
}

bool ConversionJournal::NamesOnlyRegularFiles(const std::filesystem::path& folder) const {
    return std::all_of(Operations.begin(), Operations.end(), [&](const Operation& operation) {
        return (operation.From.empty() || AbsentOrRegular(folder / operation.From)) &&
               AbsentOrRegular(folder / operation.To);
    });
}

ConversionJournal::Outcome ConversionJournal::ApplyFrom(const std::filesystem::path& folder,
                                                        std::size_t first, int attempt,
                                                        std::size_t& failed,
                                                        std::string& error) const {
    for (std::size_t i = first; i < Operations.size(); ++i) {
        const Operation& operation = Operations[i];
        const int number = static_cast<int>(i) + 1;
        // When the test hook returns an error, the branches below are skipped and the error is
        // reported as the operation's own failure.
        std::error_code code = OperationFault ? OperationFault(number, attempt) : std::error_code();
        const auto to = folder / operation.To;
        if (code) {
            // as the system would have failed it
        } else if (operation.From.empty()) {
            // Removing a target that is already gone sets no error, so repeating a removal is
            // harmless.
            std::filesystem::remove(to, code);
        } else if (std::filesystem::exists(folder / operation.From, code)) {
            // Renaming over the old file: the target is never missing, only old or new.
            std::filesystem::rename(folder / operation.From, to, code);
        }
        if (code) {
            // The failing index, from which Apply's second attempt starts instead of repeating
            // finished steps.
            failed = i;
            error = "Can not replace file '" + to.string() + "': " + code.message();
            return Outcome::Failed;
        }
        // `number` counts finished operations across both attempts, as it is the index plus one.
        if (ContinueCommit && !ContinueCommit(number)) {
            error = "The conversion was interrupted.";
            return Outcome::Interrupted;
        }
    }
    return Outcome::Done;
}

ConversionJournal::Outcome ConversionJournal::Apply(const std::filesystem::path& folder,
                                                    std::string& error) const {
    std::size_t failed = 0;
    Outcome outcome = ApplyFrom(folder, 0, 1, failed, error);
    if (outcome == Outcome::Failed) {
        std::string retryError;
        // On a second failure `error` keeps the first attempt's message and retryError is dropped.
        outcome = ApplyFrom(folder, failed, 2, failed, retryError);
        if (outcome == Outcome::Done)
            error.clear();
    }
    // Failed or Interrupted leaves the journal, so the next Read finds it Pending and Apply
    // resumes.
    if (outcome != Outcome::Done)
        return outcome;
    // The renames are synced before the journal goes, so its removal is not on disk ahead of the
    // operations it describes.
    SyncToDisk(folder);
    std::error_code code;
    // A removal that fails is ignored: rerunning a completed journal skips every rename and
    // repeats only harmless removals.
    std::filesystem::remove(folder / FileName, code);
    SyncToDisk(folder);
    return Outcome::Done;
}

std::filesystem::path ConversionJournal::FileToRead(const std::filesystem::path& folder,
                                                    const std::string& target) const {
    const auto operation = std::find_if(Operations.begin(), Operations.end(),
                                        [&](const Operation& o) { return o.To == target; });
    if (operation == Operations.end())
        return folder / target;
    // A removed target has no content, signalled by the empty path.
    if (operation->From.empty())
        return {};
    std::error_code error;
    const auto staged = folder / operation->From;
    // Once the staged file is gone it has become the target; an error from exists also falls back
    // to the target.
    return std::filesystem::exists(staged, error) ? staged : folder / target;
}

} // namespace kam
