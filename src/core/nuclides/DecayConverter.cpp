#include "DecayConverter.h"

#include "ConverterTransaction.h"
#include "DecaySourceParsers.h"
#include "DecaySourceText.h"
#include "common/ByteSpanReader.h"
#include "common/DurableFile.h"
#include "common/FileBytes.h"
#include "common/FolderLock.h"
#include "common/MessageSink.h"
#include "common/TextLineReader.h"

#include <cerrno>
#include <fstream>
#include <system_error>

namespace kam {
namespace {

using namespace decaysource;

constexpr const char* ErrorCaption = "Error";

void ShowFailure(const ParseFailure& failure) {
    ShowErrorMessage(ErrorCaption, failure.Message);
}

// Names the file and the system's reason, so that a target that cannot be written is told
// before the question whether to go on, not taken for a success.
void ShowWriteError(const std::filesystem::path& path, int error) {
    ShowErrorMessage(ErrorCaption, "Can not write file '" + path.string() + "': " +
                                       std::generic_category().message(error ? error : EIO));
}

// False, with a message, when reading the source failed before its end: what was converted
// from it is not the whole source.
bool ReadWhole(const TextLineReader& source, const std::filesystem::path& path) {
    if (source.ReadError() == 0)
        return true;
    ShowErrorMessage(ErrorCaption, "Can not read file '" + path.string() +
                                       "': " + std::generic_category().message(source.ReadError()));
    return false;
}

// A source opened to be walked line by line; nothing when the file cannot be read.
std::optional<TextLineReader> OpenSource(const std::filesystem::path& path) {
    TextLineReader source;
    if (!source.Open(path))
        return std::nullopt;
    return source;
}

} // namespace

// A target written as its bytes come, a chunk at a time, so that a conversion never holds a
// whole output in memory. The bytes go to the target's staged file; the folder's own file is
// replaced only when the whole conversion commits.
class TargetFile {
public:
    TargetFile() { FBytes.Reserve(ChunkSize + 256); } // a chunk and the item that completes it

    // False, with a message, when the target could not be replaced or its staged file cannot
    // be created.
    bool Create(const std::filesystem::path& target, const std::filesystem::path& staged) {
        std::error_code error;
        const auto status = std::filesystem::symlink_status(target, error);
        if (std::filesystem::is_directory(status)) {
            ShowWriteError(target, EISDIR);
            return false;
        }
        FPath = staged;
        errno = 0;
        FOut.open(staged, std::ios::binary | std::ios::trunc);
        if (FOut)
            return true;
        ShowWriteError(staged, errno);
        return false;
    }
    // Where the file's next bytes go.
    ByteSink& Bytes() { return FBytes; }
    // Hands the bytes to the file once they fill a chunk.
    void Drain() {
        if (FBytes.Size() >= ChunkSize)
            Write();
    }
    // Writes what is left, closes and puts the file on the disk; false, with a message, when
    // the file is not whole.
    bool Finish() {
        Write();
        FOut.close();
        if (FOut && FError == 0 && SyncToDisk(FPath))
            return true;
        ShowWriteError(FPath, FError ? FError : errno);
        return false;
    }

private:
    static constexpr std::size_t ChunkSize = 64 * 1024;

    void Write() {
        errno = 0;
        if (FOut && !FOut.write(reinterpret_cast<const char*>(FBytes.Data().data()),
                                static_cast<std::streamsize>(FBytes.Size())))
            FError = errno;
        FBytes.Clear();
    }

    std::filesystem::path FPath;
    std::ofstream FOut;
    ByteSink FBytes;
    int FError = 0;
};

namespace {

void AppendLine(const std::filesystem::path& path, const std::string& line) {
    std::ofstream(path, std::ios::app) << line << '\n';
}

// How each spectrum kind is laid out in its source and where its run sits in a record.
struct AdvancedFormat {
    int CountFirst;
    int CountLast;
    int FixedCount; // 0: the header announces the count
    void (*SetRun)(TRNXnode& record, std::int32_t first, int count);
    // Appends the item of data line `k` (1-based) of `count`; a failure stops the step.
    std::optional<ParseFailure> (*Item)(std::string_view line, int k, long long count,
                                        const std::string& name, ByteSink& out);
};

template <typename T>
std::optional<ParseFailure> Store(const std::variant<T, ParseFailure>& parsed,
                                  void (*write)(ByteSink&, const T&), ByteSink& out) {
    if (const auto* failure = std::get_if<ParseFailure>(&parsed))
        return *failure;
    write(out, std::get<T>(parsed));
    return std::nullopt;
}

void WriteLine(ByteSink& out, const TRNXSpectrumRec& line) {
    out.Byte(line.RType);
    out.Single(line.E);
    out.Single(line.Yield);
}

void WriteAuger(ByteSink& out, const TRNXAugerSpectrumRec& line) {
    out.Single(line.E);
    out.Single(line.Yield);
}

void WriteValue(ByteSink& out, const float& value) {
    out.Single(value);
}

const AdvancedFormat AdvancedFormats[] = {
    {}, // the index has no spectrum format
    {26, 29, 0,
     [](TRNXnode& r, std::int32_t first, int count) {
         r.SLinePos = first;
         r.NLines = static_cast<std::uint16_t>(count);
     },
     [](std::string_view line, int, long long, const std::string& name, ByteSink& out) {
         return Store(ParseRadLine(line, name), WriteLine, out);
     }},
    {15, 17, 0,
     [](TRNXnode& r, std::int32_t first, int count) {
         r.BetaLinePos = first;
         r.BetaLines = static_cast<std::uint8_t>(count);
     },
     [](std::string_view line, int k, long long count, const std::string& name, ByteSink& out) {
         return Store(ParseBetaLine(line, k == count, name), WriteValue, out);
     }},
    {29, 32, 0,
     [](TRNXnode& r, std::int32_t first, int count) {
         r.AugerLinePos = first;
         r.AugerLines = static_cast<std::uint16_t>(count);
     },
     [](std::string_view line, int, long long, const std::string& name, ByteSink& out) {
         return Store(ParseAugerLine(line, name), WriteAuger, out);
     }},
    {0, 0, 52,
     [](TRNXnode& r, std::int32_t first, int count) {
         r.NeutronLinePos = static_cast<std::uint16_t>(first);
         r.NeutronLines = static_cast<std::uint8_t>(count);
     },
     [](std::string_view line, int, long long, const std::string& name, ByteSink& out) {
         return Store(ParseNeutronLine(line, name), WriteValue, out);
     }},
};

} // namespace

std::filesystem::path TDecayConverter::Source(TConverterStep step) const {
    return FSettings.RNXDir / FSettings.Sources[static_cast<int>(step)];
}

std::filesystem::path TDecayConverter::Target(TConverterStep step) const {
    return FSettings.RNXDir / ConverterTargets[static_cast<int>(step)];
}

void TDecayConverter::Progress(long long position) const {
    if (OnProgress)
        OnProgress(position);
}

void TDecayConverter::ProgressMaximum(long long maximum) const {
    if (OnProgressMaximum)
        OnProgressMaximum(maximum);
}

bool TDecayConverter::AskToContinue(TConverterStep failedStep) const {
    const std::string text = "Error during converting of file '" +
                             FSettings.Sources[static_cast<int>(failedStep)] + "'.\nContinue ?";
    return MessageSink().Show("Warning", text, MessageKind::Confirmation, MessageButtons::YesNo) ==
           MessageAnswer::Yes;
}

std::string NothingReplacedText(const std::filesystem::path& folder) {
    return "Nothing was replaced: the decay data files in " + folder.string() +
           " are as they were.";
}

// The index the spectrum steps read and rewrite: the folder's own until the index step
// builds a new one. The folder's files are not touched before the commit.
void TDecayConverter::LoadStagedIndex() {
    std::vector<std::uint8_t> bytes;
    if (ReadFileBytes(FSettings.RNXDir / IndexFileName, bytes))
        FStaged.ReadRecords(bytes);
    else
        FStaged.Clear();
}

TConverterResult TDecayConverter::Run(const TConverterSettings& settings) {
    FSettings = settings;
    TConverterResult result;
    FolderLock lock;
    if (!lock.TryLock(settings.RNXDir)) {
        ShowErrorMessage(ErrorCaption,
                         lock.Error() == EWOULDBLOCK
                             ? "Another conversion is running in " + settings.RNXDir.string()
                             : "Can not write to folder '" + settings.RNXDir.string() +
                                   "': " + std::generic_category().message(lock.Error()));
        result.Stopped = true;
        return result;
    }
    std::string error;
    std::string warning;
    if (!ConverterTransaction::Recover(settings.RNXDir, error, warning)) {
        ShowErrorMessage(ErrorCaption, error);
        result.Stopped = true;
        return result;
    }
    if (!warning.empty())
        MessageSink().Show("Warning", warning, MessageKind::Warning, MessageButtons::Ok);
    ConverterTransaction transaction(settings.RNXDir);
    FTransaction = &transaction;
    LoadStagedIndex();
    RunSteps(result);
    FTransaction = nullptr;
    const bool failed = result.Stopped || std::find(result.Steps.begin(), result.Steps.end(),
                                                    TStepResult::Failed) != result.Steps.end();
    if (failed)
        return result; // the transaction's end removes what was staged
    if (FIndexChanged && !StageIndex(transaction))
        return result;
    switch (transaction.Commit(settings.Backup, error)) {
    case ConverterTransaction::Outcome::NothingReplaced:
    case ConverterTransaction::Outcome::Interrupted:
        ShowErrorMessage(ErrorCaption, error);
        return result;
    case ConverterTransaction::Outcome::Decided:
        ShowErrorMessage(ErrorCaption, error);
        result.CompletionLeft = true;
        break;
    case ConverterTransaction::Outcome::Replaced:
        break;
    }
    result.Committed = true;
    result.IndexRewritten = result.IndexRewritten && FIndexChanged;
    // The commit has let the readers in again, this reload among them.
    if (FIndexChanged)
        FIndex.ReloadRNXIndex(FSettings.RNXDir.string(), false, true);
    return result;
}

void TDecayConverter::RunSteps(TConverterResult& result) {
    FIndexChanged = false;
    std::optional<TConverterStep> unansweredFailure; // the user is asked once per failed step
    bool lastImage = true; // a skipped step shows the image of the step before it
    for (int s = 0; s < ConverterStepCount; ++s) {
        const auto step = static_cast<TConverterStep>(s);
        if (!FSettings.Enabled[s])
            continue;
        if (unansweredFailure) {
            if (!AskToContinue(*unansweredFailure)) {
                result.Stopped = true;
                break;
            }
            unansweredFailure.reset();
        }
        // The advanced mode needs an index, which the index step may just have made.
        const bool advanced = FSettings.Advanced && FStaged.RecordCount() > 0;
        if ((step == TConverterStep::Auger || step == TConverterStep::Neutrons) && !advanced) {
            result.Steps[s] = TStepResult::Skipped; // nothing to convert outside the list
            result.Images[s] = lastImage;
            continue;
        }
        bool succeeded;
        if (step == TConverterStep::Index) {
            succeeded = ConvertIndex();
        } else {
            succeeded = ConvertSpectra(step, advanced, result.Warnings[s]);
            result.IndexRewritten |= succeeded && advanced;
            FIndexChanged |= succeeded && advanced;
        }
        result.Steps[s] = succeeded ? TStepResult::Succeeded : TStepResult::Failed;
        result.Images[s] = succeeded;
        lastImage = succeeded;
        if (!succeeded)
            unansweredFailure = step;
    }
}

// The index with the positions the spectrum steps wrote, over the one the index step made.
bool TDecayConverter::StageIndex(ConverterTransaction& transaction) {
    FStaged.RecordsChanged();
    TargetFile file;
    if (!file.Create(Target(TConverterStep::Index), transaction.StagedPath(IndexFileName)))
        return false;
    file.Bytes().Bytes(FStaged.SaveToBytes());
    if (!file.Finish())
        return false;
    transaction.Stage(IndexFileName);
    return true;
}

bool TDecayConverter::CreateTarget(TConverterStep step, TargetFile& file) const {
    const char* name = ConverterTargets[static_cast<int>(step)];
    return file.Create(Target(step), FTransaction->StagedPath(name));
}

bool TDecayConverter::FinishTarget(TConverterStep step, TargetFile& file) const {
    if (!file.Finish())
        return false;
    FTransaction->Stage(ConverterTargets[static_cast<int>(step)]);
    return true;
}

bool TDecayConverter::ConvertIndex() {
    ProgressMaximum(FStaged.RecordCount());
    std::error_code error;
    std::filesystem::remove(FSettings.ErrorLog, error);
    auto source = OpenSource(Source(TConverterStep::Index));
    if (!source)
        return false;
    const long long lineCount = static_cast<long long>(source->CountLines());
    if (!ReadWhole(*source, Source(TConverterStep::Index)))
        return false;
    const long long dataLines = lineCount == 0 ? 0 : lineCount - 1;
    if (dataLines == 0) {
        ShowErrorMessage(ErrorCaption, "File not found or empty");
        return false;
    }
    TargetFile file;
    if (!CreateTarget(TConverterStep::Index, file))
        return false;
    const auto logRejected = [this](const TRNXnode& parent) {
        AppendLine(FSettings.ErrorLog, parent.RNXname.str());
    };
    ByteSink& records = file.Bytes();
    std::string_view line;
    source->NextLine(line); // the header line
    for (long long i = 1; source->NextLine(line); ++i) {
        Progress(i);
        auto parsed = ParseIndexLine(line, dataLines, logRejected);
        if (const auto* failure = std::get_if<ParseFailure>(&parsed)) {
            ShowFailure(*failure);
            return false;
        }
        std::get<TRNXnode>(parsed).SaveToStream(records);
        file.Drain();
    }
    if (!ReadWhole(*source, Source(TConverterStep::Index)) ||
        !FinishTarget(TConverterStep::Index, file))
        return false;
    // The spectrum steps that follow work on the new index.
    std::vector<std::uint8_t> bytes;
    ReadFileBytes(FTransaction->StagedPath(IndexFileName), bytes);
    FStaged.ReadRecords(bytes);
    FIndexChanged = true;
    return true;
}

bool TDecayConverter::ConvertSpectra(TConverterStep step, bool advanced,
                                     std::vector<std::string>& warnings) {
    ProgressMaximum(FStaged.MaxSpectraEnd);
    return advanced ? ConvertAdvanced(step, warnings) : ConvertSimple(step);
}

bool TDecayConverter::ConvertSimple(TConverterStep step) {
    auto source = OpenSource(Source(step));
    TargetFile file;
    if (!source || !CreateTarget(step, file))
        return false;
    ByteSink& out = file.Bytes();
    bool succeeded = true;
    std::string_view line;
    for (long long i = 0; succeeded && source->NextLine(line); ++i) {
        Progress(i);
        std::optional<ParseFailure> failure =
            step == TConverterStep::Spectra ? Store(ParseSimpleRadLine(line), WriteLine, out)
                                            : Store(ParseSimpleBetaLine(line), WriteValue, out);
        if (failure) {
            ShowFailure(*failure);
            succeeded = false;
        }
        file.Drain();
    }
    return succeeded && ReadWhole(*source, Source(step)) && FinishTarget(step, file);
}

bool TDecayConverter::ConvertAdvanced(TConverterStep step, std::vector<std::string>& warnings) {
    const AdvancedFormat& format = AdvancedFormats[static_cast<int>(step)];
    auto source = OpenSource(Source(step));
    TargetFile file;
    if (!source || !CreateTarget(step, file))
        return false;
    ByteSink& out = file.Bytes();
    long long written = 0;
    struct Current {
        std::string Name;
        TRNXnode* Record = nullptr;
        bool Ticked = false;
        long long Announced = 0;
        long long Seen = 0;
    };
    std::optional<Current> current;
    // Every run must hold what its header announced.
    const auto runComplete = [&]() {
        if (!current || current->Seen == current->Announced)
            return true;
        ShowErrorMessage(ErrorCaption, "Error - " + current->Name);
        return false;
    };
    bool succeeded = true;
    std::string_view line;
    for (long long i = 0; succeeded && source->NextLine(line); ++i) {
        Progress(i);
        if (IsHeaderLine(line)) {
            if (Trim(line).empty())
                continue; // a blank line carries nothing
            if (!runComplete()) {
                succeeded = false;
                break;
            }
            SourceHeader header{RemoveBlanks(Field(line, 1, 7)), format.FixedCount};
            if (format.FixedCount == 0) {
                const auto parsed = ParseHeader(line, format.CountFirst, format.CountLast);
                if (const auto* failure = std::get_if<ParseFailure>(&parsed)) {
                    ShowFailure(*failure);
                    succeeded = false;
                    break;
                }
                header = std::get<SourceHeader>(parsed);
            }
            current = Current{header.Name, FStaged.MutableRecord(header.Name), false, header.Count};
            if (!current->Record) {
                warnings.push_back(UnknownHeaderWarning(step, i + 1, header.Name));
            } else {
                current->Ticked =
                    FSettings.TickAll || FSettings.Ticked.contains(current->Record->RNXname.str());
                if (current->Ticked)
                    format.SetRun(*current->Record, static_cast<std::int32_t>(written),
                                  static_cast<int>(header.Count));
                else
                    format.SetRun(*current->Record, 0, 0);
            }
            continue;
        }
        if (!current)
            continue; // data before any header belong to no radionuclide
        ++current->Seen;
        if (!current->Record || !current->Ticked)
            continue; // only counted
        if (const auto failure = format.Item(line, static_cast<int>(current->Seen),
                                             current->Announced, current->Name, out)) {
            ShowFailure(*failure);
            succeeded = false;
            break;
        }
        ++written;
        file.Drain();
    }
    // The last run is checked at the end of the source as well, so an index never points
    // beyond the file.
    return succeeded && ReadWhole(*source, Source(step)) && runComplete() &&
           FinishTarget(step, file);
}

std::string TDecayConverter::UnknownHeaderWarning(TConverterStep step, long long lineNumber,
                                                  const std::string& name) const {
    return FSettings.Sources[static_cast<int>(step)] + ", line " + std::to_string(lineNumber) +
           ": '" + name + "' names no radionuclide of the index; its lines were skipped.";
}

} // namespace kam
