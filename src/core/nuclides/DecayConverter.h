#pragma once

#include "RNXindex.h"

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kam {

// The five conversions, in the order they run.
enum class TConverterStep { Index, Spectra, Beta, Auger, Neutrons };
inline constexpr int ConverterStepCount = 5;

struct TConverterSettings {
    std::filesystem::path RNXDir; // sources and targets
    std::array<bool, ConverterStepCount> Enabled = {true, true, true, true, true};
    std::array<std::string, ConverterStepCount> Sources = {
        "velt-07.ndx", "velt-07.rad", "velt-07.bet", "velt-07.ack", "velt-07.nsf"};
    bool Backup = true;
    // Convert only the ticked radionuclides and rewrite the index positions; takes effect
    // only when an index is loaded.
    bool Advanced = false;
    std::set<std::string> Ticked; // names as the index spells them
    bool TickAll = false;         // every record of the index counts as ticked
    // The log of rejected daughter line numbers.
    std::filesystem::path ErrorLog = std::filesystem::path("Error.txt");
};

// What became of one step.
enum class TStepResult {
    NotRun, // not ticked, or the user stopped before it
    Succeeded,
    Failed,
    Skipped // ticked, but nothing to convert outside the advanced mode
};

struct TConverterResult {
    std::array<TStepResult, ConverterStepCount> Steps{};
    // The window's result image per step: none when the step did not run; a skipped step
    // shows the image of the step before it.
    std::array<std::optional<bool>, ConverterStepCount> Images;
    bool Stopped = false;        // the user declined to continue, or the run could not start
    bool IndexRewritten = false; // an advanced step wrote new positions into the index
    // Every ticked step succeeded and the new files replace the old ones. Otherwise every file
    // of the folder is as it was.
    bool Committed = false;
    // Committed, but a rename failed: the next program that opens the folder completes it.
    bool CompletionLeft = false;
    // Per step: what converted but deserves a look (a source header that names no record).
    std::array<std::vector<std::string>, ConverterStepCount> Warnings;
};

inline constexpr std::array<const char*, ConverterStepCount> ConverterTargets = {
    IndexFileName, SpectraFileName, BetaFileName, AugerFileName, NeutronsFileName};

class ConverterTransaction;
class TargetFile;

// What the window and the command say when a conversion replaced nothing.
std::string NothingReplacedText(const std::filesystem::path& folder);

// Rebuilds the decay data files from the text sources of the decay data set. Messages and the
// "Continue ?" question go through the message sink; progress through the two callbacks. A run
// is one transaction: the new files replace the folder's only when every ticked step
// succeeded, and two runs on one folder never overlap.
class TDecayConverter {
public:
    explicit TDecayConverter(TRNXindex& index) : FIndex(index) {}

    std::function<void(long long maximum)> OnProgressMaximum;
    std::function<void(long long position)> OnProgress;

    TConverterResult Run(const TConverterSettings& settings);

private:
    void LoadStagedIndex();
    void RunSteps(TConverterResult& result);
    bool ConvertIndex();
    bool ConvertSpectra(TConverterStep step, bool advanced, std::vector<std::string>& warnings);
    bool ConvertAdvanced(TConverterStep step, std::vector<std::string>& warnings);
    bool ConvertSimple(TConverterStep step);
    bool StageIndex(ConverterTransaction& transaction);
    bool CreateTarget(TConverterStep step, TargetFile& file) const;
    bool FinishTarget(TConverterStep step, TargetFile& file) const;
    std::string UnknownHeaderWarning(TConverterStep step, long long lineNumber,
                                     const std::string& name) const;
    bool AskToContinue(TConverterStep failedStep) const;
    void Progress(long long position) const;
    void ProgressMaximum(long long maximum) const;
    std::filesystem::path Source(TConverterStep step) const;
    std::filesystem::path Target(TConverterStep step) const;

    TRNXindex& FIndex; // the program's, reloaded after a commit that replaced it
    TRNXindex FStaged; // the index the steps build and read
    bool FIndexChanged = false;
    ConverterTransaction* FTransaction = nullptr;
    TConverterSettings FSettings;
};

} // namespace kam
