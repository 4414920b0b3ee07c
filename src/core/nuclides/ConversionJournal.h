#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

namespace kam {

// The renames and removals of one commit of a conversion, written to the folder before the
// first of them. From then on the commit is decided: whoever opens the folder next completes
// what a killed or failed commit left (roll forward), and until then a reader reads each file
// where the journal says its new content lies.
class ConversionJournal {
public:
    struct Operation {
        std::string From; // a staged file; empty: remove `To`
        std::string To;
    };
    enum class State { None, Pending, Damaged };
    enum class Outcome { Done, Failed, Interrupted };

    std::vector<Operation> Operations;

    // Puts the journal on the disk as the folder's.
    bool Write(const std::filesystem::path& folder, std::string& error) const;
    // The folder's journal. Damaged when it is not one this program wrote, names another file
    // than a decay data file or its backup, or one of its files is not a regular file (a link
    // could make a target point out of the folder).
    static State Read(const std::filesystem::path& folder, ConversionJournal& journal);
    // Renames and removes what is not done yet; after a failure tries the rest once more.
    // Done removes the journal.
    Outcome Apply(const std::filesystem::path& folder, std::string& error) const;
    // The file that holds a target's content once the journal is complete: its staged file
    // while that is not yet renamed, the target itself otherwise; empty when it is removed.
    std::filesystem::path FileToRead(const std::filesystem::path& folder,
                                     const std::string& target) const;

    // The staged file of a target, written beside it.
    static std::string StagedName(const std::string& target);
    static std::string BackupName(const std::string& target);
    // What a killed conversion may leave besides its journal: staged files and the journal's
    // own temporary file.
    static std::vector<std::string> StagedNames();

    static constexpr const char* FileName = "Convert.journal";
    static constexpr const char* DamagedName = "Convert.journal.damaged";

    // Tests: called after each rename or removal with their count; false stops there, as a
    // kill would.
    static std::function<bool(int done)> ContinueCommit;
    // Tests: called before operation `number` (1-based) on `attempt` 1 or 2; an error makes
    // it fail as the system's own would.
    static std::function<std::error_code(int number, int attempt)> OperationFault;

private:
    bool NamesOnlyRegularFiles(const std::filesystem::path& folder) const;
    Outcome ApplyFrom(const std::filesystem::path& folder, std::size_t first, int attempt,
                      std::size_t& failed, std::string& error) const;
};

} // namespace kam
