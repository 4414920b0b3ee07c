#include "GridModel.h"

#include <algorithm>

// The grid's small parts: rows and columns as lists, merged titles, automatic width weights.
namespace kam {

// ---- rows and columns as lists ----

int TQSGridStrings::Count() const {
    return FIsRow ? FGrid.ColCount() : FGrid.RowCount();
}

std::string TQSGridStrings::operator[](int i) const {
    return FIsRow ? FGrid.Cells(i, FIndex) : FGrid.Cells(FIndex, i);
}

const std::string& TQSGridStrings::Stored(int i) const {
    return FIsRow ? FGrid.StoredText(i, FIndex) : FGrid.StoredText(FIndex, i);
}

void TQSGridStrings::Set(int i, const std::string& text) {
    if (FIsRow)
        FGrid.SetCells(i, FIndex, text);
    else
        FGrid.SetCells(FIndex, i, text);
}

int TQSGridStrings::Add(const std::string& text) {
    for (int i = 0; i < Count(); ++i) {
        if (Stored(i).empty()) {
            Set(i, text);
            return i;
        }
    }
    return -1;
}

void TQSGridStrings::Insert(int i, const std::string& text) {
    if (i < 0 || i >= Count())
        throw EGridIndexError();
    // Copies: writing a cell may move the stored texts.
    for (int k = Count() - 1; k > i; --k)
        Set(k, std::string(Stored(k - 1)));
    Set(i, text);
}

void TQSGridStrings::Delete(int i) {
    if (i < 0 || i >= Count())
        throw EGridIndexError();
    for (int k = i; k + 1 < Count(); ++k)
        Set(k, std::string(Stored(k + 1)));
    Set(Count() - 1, {});
}

void TQSGridStrings::Clear() {
    for (int i = 0; i < Count(); ++i)
        Set(i, {});
}

std::vector<std::string> TQSGridStrings::ToVector() const {
    std::vector<std::string> texts;
    for (int i = 0; i < Count(); ++i)
        texts.push_back((*this)[i]);
    return texts;
}

// ---- merged titles and automatic widths ----

namespace {

// A span per index, 1 for an index never set; 0 is stored as 1.
int SpanOf(const std::vector<std::uint8_t>& spans, int index, int count) {
    if (index < 0 || index >= count)
        throw EGridIndexError();
    return index < static_cast<int>(spans.size()) ? spans[index] : 1;
}

void SetSpanOf(std::vector<std::uint8_t>& spans, int index, int count, int span) {
    if (index < 0 || index >= count)
        throw EGridIndexError();
    if (index >= static_cast<int>(spans.size()))
        spans.resize(index + 1, 1);
    spans[index] = static_cast<std::uint8_t>(std::clamp(span, 1, 255));
}

} // namespace

int TQSMergeCells::FixedCols(int col) const {
    return SpanOf(FColSpans, col, FGrid.ColCount());
}

void TQSMergeCells::SetFixedCols(int col, int span) {
    SetSpanOf(FColSpans, col, FGrid.ColCount(), span);
}

int TQSMergeCells::FixedRows(int row) const {
    return SpanOf(FRowSpans, row, FGrid.RowCount());
}

void TQSMergeCells::SetFixedRows(int row, int span) {
    SetSpanOf(FRowSpans, row, FGrid.RowCount(), span);
}

int TQSAutoScaleColData::ColWidths(int col) const {
    if (col < 0 || col >= FGrid.ColCount())
        throw EGridIndexError();
    if (col < static_cast<int>(FWeights.size()) && FWeights[col])
        return *FWeights[col];
    return FDefaultColWidth;
}

void TQSAutoScaleColData::SetColWidths(int col, int weight) {
    if (col < 0 || col >= FGrid.ColCount())
        throw EGridIndexError();
    if (col >= static_cast<int>(FWeights.size()))
        FWeights.resize(col + 1);
    FWeights[col] = std::max(0, weight);
}

} // namespace kam
