// The spectrum file readers of the decay data index.
#include "RNXindex.h"

#include "DecayFolderReading.h"

#include "common/BinaryFileReader.h"
#include "common/ByteSpanReader.h"
#include "common/MessageSink.h"

namespace kam {
namespace {

struct SpectrumSource {
    const char* FileName;
    std::size_t ItemSize;
    std::span<const std::uint8_t> TBuiltInDecayData::*BuiltIn;
    const char* MissingTexts[LanguageCount];
    const char* ErrorTexts[LanguageCount];
};

constexpr const char* ErrorCaptions[LanguageCount] = {"Error", "Ошибка", "Помилка"};

// Indexed by TRNXindex::SpectrumKind.
const SpectrumSource SpectrumSources[] = {
    {SpectraFileName,
     TRNXSpectrumRec::ByteSize,
     &TBuiltInDecayData::Spectra,
     {"Spectra file not found!",
      "Файл с данными энергетических спектров\nинформационно-справочной системы не найден!",
      "Файл з даними енергетичних спектрiв\niнформацiйно-довiдкової системи не знайдений!"},
     {"Error reading spectra file!",
      "Ошибка чтения файла з с данными\nэнергетических спектров информационно-справочной "
      "системы!",
      "Помилка зчитування файла з даними\nенергетичних спектрiв iнформацiйно-довiдкової "
      "системи!"}},
    {BetaFileName,
     4,
     &TBuiltInDecayData::Beta,
     {"Beta-spectra file not found!",
      "Файл с данными энергетических бета-спектров\nинформационно-справочной системы не найден!",
      "Файл з даними енергетичних бета-спектрiв\niнформацiйно-довiдкової системи не знайдений!"},
     {"Error reading beta-spectra file!",
      "Ошибка чтения файла с данными\nэнергетических бета-спектров информационно-справочной "
      "системы!",
      "Помилка зчитування файла з даними\nенергетичних бета-спектрiв iнформацiйно-довiдкової "
      "системи!"}},
    {AugerFileName,
     TRNXAugerSpectrumRec::ByteSize,
     &TBuiltInDecayData::Auger,
     {"Auger-CK electrons spectra file not found!",
      "Файл с данными энергетических спектров\nэлектронов Оже и Костер-Кронига\n"
      "информационно-справочной системы не найден!",
      "Файл з даними енергетичних спектрiв\nелектронiв Оже i Костер-Кронiга\n"
      "iнформацiйно-довiдкової системи не знайдений!"},
     {"Error reading Auger-CK electron spectra file!",
      "Ошибка чтения файла с данными\nэнергетических спектров электронов Оже и "
      "Костер-Кронига\nинформационно-справочной системы!",
      "Помилка зчитування файла з даними\nенергетичних спектрiв електронiв Оже i "
      "Костер-Кронiга\nенергетичних спектрiв iнформацiйно-довiдкової системи!"}},
    {NeutronsFileName,
     4,
     &TBuiltInDecayData::Neutrons,
     {"Neutron spectra file not found!",
      "Файл с данными энергетических спектров нейтронов\nинформационно-справочной системы не "
      "найден!",
      "Файл з даними енергетичних спектрiв нейтронiв\niнформацiйно-довiдкової системи не "
      "знайдений!"},
     {"Error reading neutron spectra file!",
      "Ошибка чтения файла с данными\nэнергетических спектров нейтронов\n"
      "информационно-справочной системы!",
      "Помилка зчитування файла з даними\nенергетичних спектрiв нейтронiв\n"
      "iнформацiйно-довiдкової системи!"}},
};

TRNXSpectrum DecodeLines(std::span<const std::uint8_t> bytes) {
    ByteSpanReader reader(bytes);
    TRNXSpectrum lines(bytes.size() / TRNXSpectrumRec::ByteSize);
    for (TRNXSpectrumRec& line : lines) {
        line.RType = reader.ReadByte();
        line.E = reader.ReadSingle();
        line.Yield = reader.ReadSingle();
    }
    return lines;
}

std::vector<float> DecodeSingles(const std::vector<std::uint8_t>& bytes) {
    ByteSpanReader reader(bytes);
    std::vector<float> values(bytes.size() / 4);
    for (float& value : values)
        value = reader.ReadSingle();
    return values;
}

} // namespace

TRNXindex::RunStatus TRNXindex::ReadRun(SpectrumKind kind, std::int64_t first, std::size_t count,
                                        std::vector<std::uint8_t>& bytes) const {
    const SpectrumSource& source = SpectrumSources[static_cast<int>(kind)];
    bytes.clear();
    // Zero items read nothing, wherever they point; the source must still be there.
    const bool nothingToRead = count == 0;
    if (first < 0 && !nothingToRead)
        return RunStatus::Error;
    const std::uint64_t offset =
        nothingToRead ? 0 : static_cast<std::uint64_t>(first) * source.ItemSize;
    const std::uint64_t length = count * source.ItemSize;
    if (FLoadFromResource) {
        // Without built-in spectra there is nothing to read: a read failure, never a crash.
        if (!FBuiltIn || (FBuiltIn->*source.BuiltIn).empty())
            return RunStatus::Error;
        const auto data = FBuiltIn->*source.BuiltIn;
        if (offset + length > data.size())
            return RunStatus::Short;
        bytes.assign(data.begin() + static_cast<std::ptrdiff_t>(offset),
                     data.begin() + static_cast<std::ptrdiff_t>(offset + length));
        return RunStatus::Ok;
    }
    const auto folder = HoldForReading();
    if (!folder)
        return RunStatus::Error;
    const std::filesystem::path path = folder->File(source.FileName);
    std::error_code error;
    if (path.empty() || !std::filesystem::exists(path, error))
        return RunStatus::Missing;
    BinaryFileReader reader(path);
    if (!reader.IsOpen())
        return RunStatus::Error;
    if (nothingToRead)
        return RunStatus::Ok;
    if (offset + length > reader.Size())
        return RunStatus::Short;
    bytes.resize(length);
    reader.Seek(offset);
    reader.Read(bytes.data(), bytes.size());
    return RunStatus::Ok;
}

void TRNXindex::ReportSpectrumError(SpectrumKind kind, bool missing) const {
    const SpectrumSource& source = SpectrumSources[static_cast<int>(kind)];
    const int language = LanguageIndex(FLanguage);
    ShowErrorMessage(ErrorCaptions[language],
                     missing ? source.MissingTexts[language] : source.ErrorTexts[language]);
}

bool TRNXindex::ReadRunReporting(SpectrumKind kind, std::int64_t first, std::size_t count,
                                 std::vector<std::uint8_t>& bytes) {
    bool* const firstReadFlags[] = {&FirstReadSpectrum, &FirstReadBetaSpectrum,
                                    &FirstReadAugerSpectrum, &FirstReadNeutronSpectrum};
    bool& firstRead = *firstReadFlags[static_cast<int>(kind)];
    RunStatus status;
    try {
        status = ReadRun(kind, first, count, bytes);
    } catch (const EEndOfData&) {
        status = RunStatus::Short;
    }
    switch (status) {
    case RunStatus::Ok:
        firstRead = false;
        return true;
    case RunStatus::Missing:
        if (!WarnFirstTimeOnly || firstRead)
            ReportSpectrumError(kind, true);
        firstRead = false;
        break;
    case RunStatus::Short:
        firstRead = false;
        break;
    case RunStatus::Error:
        firstRead = false;
        ReportSpectrumError(kind, false);
        break;
    }
    bytes.clear();
    return false;
}

bool TRNXindex::ReadSpectrum(const TRNXnode& record, TRNXSpectrum& spectrum) {
    spectrum.clear();
    std::vector<std::uint8_t> bytes;
    if (!ReadRunReporting(SpectrumKind::Lines, record.SLinePos, record.NLines, bytes))
        return false;
    spectrum = DecodeLines(bytes);
    return true;
}

bool TRNXindex::ReadSpectrum(int position, TRNXSpectrum& spectrum) {
    spectrum.clear();
    if (position < 0 || position >= RecordCount())
        return false;
    return ReadSpectrum(*FRecords[position], spectrum);
}

bool TRNXindex::ReadSpectrum(TRNXElement element, std::string_view amass, TRNXSpectrum& spectrum) {
    const TRNXnode* record = FindRNX(element, amass);
    spectrum.clear();
    return record && ReadSpectrum(*record, spectrum);
}

bool TRNXindex::ReadBetaSpectrum(const TRNXnode& record, TRNXBetaSpectrum& spectrum) {
    spectrum.clear();
    if (record.BetaLines == 0)
        return true;
    std::vector<std::uint8_t> bytes;
    if (!ReadRunReporting(SpectrumKind::Beta, record.BetaLinePos, record.BetaLines, bytes))
        return false;
    spectrum = DecodeSingles(bytes);
    return true;
}

bool TRNXindex::ReadBetaSpectrum(TRNXElement element, std::string_view amass,
                                 TRNXBetaSpectrum& spectrum) {
    const TRNXnode* record = FindRNX(element, amass);
    spectrum.clear();
    return record && ReadBetaSpectrum(*record, spectrum);
}

bool TRNXindex::ReadAugerSpectrum(const TRNXnode& record, TRNXAugerSpectrum& spectrum) {
    spectrum.clear();
    if (record.AugerLines == 0)
        return true;
    std::vector<std::uint8_t> bytes;
    if (!ReadRunReporting(SpectrumKind::Auger, record.AugerLinePos, record.AugerLines, bytes))
        return false;
    ByteSpanReader reader(bytes);
    spectrum.resize(record.AugerLines);
    for (TRNXAugerSpectrumRec& line : spectrum) {
        line.E = reader.ReadSingle();
        line.Yield = reader.ReadSingle();
    }
    return true;
}

bool TRNXindex::ReadAugerSpectrum(TRNXElement element, std::string_view amass,
                                  TRNXAugerSpectrum& spectrum) {
    const TRNXnode* record = FindRNX(element, amass);
    spectrum.clear();
    return record && ReadAugerSpectrum(*record, spectrum);
}

bool TRNXindex::ReadNeutronSpectrum(const TRNXnode& record, TRNXNeutronSpectrum& spectrum) {
    spectrum.clear();
    if (record.NeutronLines == 0)
        return true;
    std::vector<std::uint8_t> bytes;
    if (!ReadRunReporting(SpectrumKind::Neutrons, record.NeutronLinePos, record.NeutronLines,
                          bytes))
        return false;
    spectrum = DecodeSingles(bytes);
    return true;
}

bool TRNXindex::ReadNeutronSpectrum(TRNXElement element, std::string_view amass,
                                    TRNXNeutronSpectrum& spectrum) {
    const TRNXnode* record = FindRNX(element, amass);
    spectrum.clear();
    return record && ReadNeutronSpectrum(*record, spectrum);
}

TRNXindex::RunStatus TRNXindex::ReadWholeSource(SpectrumKind kind, std::vector<std::uint8_t>& bytes,
                                                const DecayFolderReading* folder) const {
    const SpectrumSource& source = SpectrumSources[static_cast<int>(kind)];
    if (FLoadFromResource) {
        if (!FBuiltIn || (FBuiltIn->*source.BuiltIn).empty())
            return RunStatus::Error;
        const auto data = FBuiltIn->*source.BuiltIn;
        bytes.assign(data.begin(), data.end());
        return RunStatus::Ok;
    }
    BinaryFileReader reader(folder->File(source.FileName));
    if (!reader.IsOpen())
        return RunStatus::Error;
    bytes.resize(reader.Size());
    reader.Read(bytes.data(), bytes.size());
    return RunStatus::Ok;
}

void TRNXindex::ComputeSpectrumData() {
    if (RecordCount() == 0)
        return;
    // One hold for the existence check and the read.
    const auto folder = FLoadFromResource ? nullptr : HoldForReading();
    std::error_code error;
    if (!FLoadFromResource &&
        (!folder || !std::filesystem::exists(folder->File(SpectraFileName), error)))
        return;
    SpectrumDataList.assign(FRecords.size(), TQSRNXSpectrumData{});
    SpectrumDataMax = TQSRNXSpectrumData{};
    std::vector<std::uint8_t> all; // the whole line source: one open, one read
    RunStatus status = RunStatus::Error;
    try {
        status = ReadWholeSource(SpectrumKind::Lines, all, folder.get());
    } catch (const EEndOfData&) {
        status = RunStatus::Error;
    }
    if (status != RunStatus::Ok) {
        SpectrumDataList.clear();
        ReportSpectrumError(SpectrumKind::Lines, false);
        return;
    }
    const std::size_t itemCount = all.size() / TRNXSpectrumRec::ByteSize;
    for (const auto& record : FRecords) {
        if (record->NLines == 0 || record->SLinePos < 0 ||
            static_cast<std::size_t>(record->SLinePos) + record->NLines > itemCount)
            continue; // no lines, or a run cut short: an all-zero entry
        const std::size_t offset =
            static_cast<std::size_t>(record->SLinePos) * TRNXSpectrumRec::ByteSize;
        const TRNXSpectrum lines = DecodeLines(std::span<const std::uint8_t>(all).subspan(
            offset, record->NLines * TRNXSpectrumRec::ByteSize));
        SpectrumDataList[record->Index] = ComputeLineStatistics(lines);
        RaiseSpectrumMaximum(SpectrumDataMax, SpectrumDataList[record->Index]);
    }
}

} // namespace kam
