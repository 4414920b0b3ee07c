#include "CsvReader.h"

namespace kam {
namespace {

class CsvParser {
public:
    explicit CsvParser(std::string_view text) : FText(text) {}

    std::vector<CsvRecord> Records() {
        std::vector<CsvRecord> records;
        while (FPosition < FText.size()) {
            CsvRecord record{FLine, {}};
            ReadRecord(record.Fields);
            if (!(record.Fields.size() == 1 && record.Fields.front().empty()))
                records.push_back(std::move(record));
        }
        return records;
    }

private:
    bool AtEnd() const { return FPosition >= FText.size(); }
    char Peek() const { return FText[FPosition]; }

    // Consumes a line break at the position; false when there is none.
    bool LineBreak() {
        if (!AtEnd() && Peek() == '\r' && FPosition + 1 < FText.size() &&
            FText[FPosition + 1] == '\n')
            ++FPosition;
        if (AtEnd() || Peek() != '\n')
            return false;
        ++FPosition;
        ++FLine;
        return true;
    }

    void ReadRecord(std::vector<std::string>& fields) {
        for (;;) {
            fields.push_back(!AtEnd() && Peek() == '"' ? QuotedField() : PlainField());
            if (AtEnd() || LineBreak())
                return;
            ++FPosition; // the comma
        }
    }

    std::string PlainField() {
        const std::size_t start = FPosition;
        while (!AtEnd() && Peek() != ',' && Peek() != '\n' && Peek() != '\r')
            ++FPosition;
        if (!AtEnd() && Peek() == '\r' &&
            !(FPosition + 1 < FText.size() && FText[FPosition + 1] == '\n'))
            throw ECsvError("line " + std::to_string(FLine) + ": a lone carriage return");
        return std::string(FText.substr(start, FPosition - start));
    }

    std::string QuotedField() {
        const int startLine = FLine;
        std::string field;
        ++FPosition; // the opening quote
        for (;;) {
            if (AtEnd())
                throw ECsvError("line " + std::to_string(startLine) + ": a quote is not closed");
            const char c = FText[FPosition++];
            if (c == '\n')
                ++FLine;
            if (c != '"') {
                field += c;
                continue;
            }
            if (!AtEnd() && Peek() == '"') {
                field += '"';
                ++FPosition;
                continue;
            }
            if (!AtEnd() && Peek() != ',' && Peek() != '\n' && Peek() != '\r')
                throw ECsvError("line " + std::to_string(FLine) + ": text follows a closing quote");
            return field;
        }
    }

    std::string_view FText;
    std::size_t FPosition = 0;
    int FLine = 1;
};

} // namespace

std::vector<CsvRecord> ReadCsv(std::string_view text) {
    // Spreadsheets may begin a UTF-8 text with a byte order mark; it is no part of the first field.
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(ByteOrderMark))
        text.remove_prefix(ByteOrderMark.size());
    return CsvParser(text).Records();
}

} // namespace kam
