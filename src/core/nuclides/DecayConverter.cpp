#include "DecayConverter.h"

#include "DecaySourceParsers.h"
#include "DecaySourceText.h"
#include "common/ByteSpanReader.h"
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

// A target written as its bytes come, a chunk at a time, so that a conversion never holds a
// whole output in memory.
class TargetFile {
public:
    TargetFile() { FBytes.Reserve(ChunkSize + 256); } // a chunk and the item that completes it

    // False, with a message, when the file cannot be created.
    bool Create(const std::filesystem::path& path) {
        FPath = path;
        errno = 0;
        FOut.open(path, std::ios::binary | std::ios::trunc);
        if (FOut)
            return true;
        ShowWriteError(path, errno);
        return false;
    }
    // Where the file's next bytes go.
    ByteSink& Bytes() { return FBytes; }
    // Hands the bytes to the file once they fill a chunk.
    void Drain() {
        if (FBytes.Size() >= ChunkSize)
            Write();
    }
    // Writes what is left and closes; false, with a message, when the file is not whole.
    bool Finish() {
        Write();
        FOut.close();
        if (FOut && FError == 0)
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

// The spectrum positions of every record, kept to be put back when a step fails.
class RunPositions {
public:
    explicit RunPositions(const TRNXindex& index) {
        for (int i = 0; i < index.RecordCount(); ++i) {
            const TRNXnode& r = index.Record(i);
            FRuns.push_back({r.SLinePos, r.NLines, r.BetaLinePos, r.BetaLines, r.AugerLinePos,
                             r.AugerLines, r.NeutronLinePos, r.NeutronLines});
        }
    }

    void Restore(TRNXindex& index) const {
        for (std::size_t i = 0; i < FRuns.size(); ++i) {
            TRNXnode& r = index.MutableRecord(static_cast<int>(i));
            const Runs& runs = FRuns[i];
            r.SLinePos = runs.SLinePos;
            r.NLines = runs.NLines;
            r.BetaLinePos = runs.BetaLinePos;
            r.BetaLines = runs.BetaLines;
            r.AugerLinePos = runs.AugerLinePos;
            r.AugerLines = runs.AugerLines;
            r.NeutronLinePos = runs.NeutronLinePos;
            r.NeutronLines = runs.NeutronLines;
        }
        index.RecordsChanged();
    }

private:
    struct Runs {
        std::int32_t SLinePos;
        std::uint16_t NLines;
        std::int32_t BetaLinePos;
        std::uint8_t BetaLines;
        std::int32_t AugerLinePos;
        std::uint16_t AugerLines;
        std::uint16_t NeutronLinePos;
        std::uint8_t NeutronLines;
    };
    std::vector<Runs> FRuns;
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

bool TDecayConverter::Backup(const std::filesystem::path& target) const {
    std::error_code error;
    if (!FSettings.Backup || !std::filesystem::exists(target, error))
        return true;
    std::filesystem::path backup = target;
    backup.replace_extension(".bak");
    const bool oldBackupGone =
        !std::filesystem::exists(backup, error) || std::filesystem::remove(backup, error);
    if (oldBackupGone && !error) {
        std::filesystem::rename(target, backup, error);
        if (!error)
            return true;
    }
    ShowErrorMessage(ErrorCaption, "Can not create backup copy of file '" + target.string() +
                                       "'; the file is left unchanged.");
    return false;
}

bool TDecayConverter::AskToContinue(TConverterStep failedStep) const {
    const std::string text = "Error during converting of file '" +
                             FSettings.Sources[static_cast<int>(failedStep)] + "'.\nContinue ?";
    return MessageSink().Show("Warning", text, MessageKind::Confirmation, MessageButtons::YesNo) ==
           MessageAnswer::Yes;
}

TConverterResult TDecayConverter::Run(const TConverterSettings& settings) {
    FSettings = settings;
    TConverterResult result;
    std::optional<TConverterStep> unansweredFailure; // the user is asked once per failed step
    bool lastImage = true; // a skipped step shows the image of the step before it
    for (int s = 0; s < ConverterStepCount; ++s) {
        const auto step = static_cast<TConverterStep>(s);
        if (!settings.Enabled[s])
            continue;
        if (unansweredFailure) {
            if (!AskToContinue(*unansweredFailure)) {
                result.Stopped = true;
                break;
            }
            unansweredFailure.reset();
        }
        // The advanced mode needs an index, which the index step may just have made.
        const bool advanced = settings.Advanced && FIndex.RecordCount() > 0;
        if ((step == TConverterStep::Auger || step == TConverterStep::Neutrons) && !advanced) {
            result.Steps[s] = TStepResult::Skipped; // nothing to convert outside the list
            result.Images[s] = lastImage;
            continue;
        }
        bool succeeded;
        if (step == TConverterStep::Index) {
            succeeded = ConvertIndex();
        } else {
            succeeded = ConvertSpectra(step, advanced);
            result.IndexRewritten |= succeeded && advanced;
        }
        result.Steps[s] = succeeded ? TStepResult::Succeeded : TStepResult::Failed;
        result.Images[s] = succeeded;
        lastImage = succeeded;
        if (!succeeded)
            unansweredFailure = step;
    }
    // Targets left empty are of no use to any reader.
    for (const char* target : ConverterTargets) {
        const auto path = settings.RNXDir / target;
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error) &&
            std::filesystem::file_size(path, error) == 0 && !error)
            std::filesystem::remove(path, error);
    }
    return result;
}

bool TDecayConverter::ConvertIndex() {
    ProgressMaximum(FIndex.RecordCount());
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
    const auto target = Target(TConverterStep::Index);
    TargetFile file;
    if (!Backup(target) || !file.Create(target))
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
            file.Finish(); // the records before it stay, as they were written
            return false;
        }
        std::get<TRNXnode>(parsed).SaveToStream(records);
        file.Drain();
    }
    const bool whole = ReadWhole(*source, Source(TConverterStep::Index));
    if (!file.Finish() || !whole)
        return false;
    FIndex.ReloadRNXIndex(FSettings.RNXDir.string(), false, true);
    return true;
}

bool TDecayConverter::ConvertSpectra(TConverterStep step, bool advanced) {
    ProgressMaximum(FIndex.MaxSpectraEnd);
    return advanced ? ConvertAdvanced(step) : ConvertSimple(step);
}

bool TDecayConverter::ConvertSimple(TConverterStep step) {
    auto source = OpenSource(Source(step));
    TargetFile file;
    if (!source || !Backup(Target(step)) || !file.Create(Target(step)))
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
    succeeded = succeeded && ReadWhole(*source, Source(step));
    return file.Finish() && succeeded;
}

bool TDecayConverter::ConvertAdvanced(TConverterStep step) {
    const AdvancedFormat& format = AdvancedFormats[static_cast<int>(step)];
    auto source = OpenSource(Source(step));
    TargetFile file;
    if (!source || !Backup(Target(step)) || !file.Create(Target(step)))
        return false;
    const RunPositions before(FIndex);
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
            current = Current{header.Name, FIndex.MutableRecord(header.Name), false, header.Count};
            if (current->Record) {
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
    succeeded = succeeded && ReadWhole(*source, Source(step)) && runComplete();
    succeeded = file.Finish() && succeeded;
    if (succeeded && WriteIndexBack())
        return true;
    // A failed step must not leave its half-written positions for the next step to save.
    before.Restore(FIndex);
    return false;
}

bool TDecayConverter::WriteIndexBack() {
    FIndex.RecordsChanged();
    return FIndex.SaveToStream(Target(TConverterStep::Index));
}

} // namespace kam
