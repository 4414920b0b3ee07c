// The value types of the columns: float, list and text columns with their records, and how a
// cell's text reads as a value of its column.
#include "GridModel.h"

#include "common/DecimalText.h"
#include "common/FloatFormat.h"

#include <algorithm>
#include <charconv>

namespace kam {

TQSFloatData& TQSFloatData::operator=(const TQSFloatData& other) {
    MinValue = other.MinValue;
    MaxValue = other.MaxValue;
    DefaultValue = other.DefaultValue;
    MinEnabled = other.MinEnabled;
    MaxEnabled = other.MaxEnabled;
    ShowUnAssignedValues = other.ShowUnAssignedValues;
    EmptyIsDefault = other.EmptyIsDefault;
    FormatList.Assign(other.FormatList);
    return *this;
}

TQSCellValueType TQSGridModel::ColValueType(int col) const {
    CheckCol(col);
    return FColumns[col].Type;
}

void TQSGridModel::SetColValueType(int col, TQSCellValueType type) {
    CheckCol(col);
    ColumnRecord& column = FColumns[col];
    if (column.Type == type)
        return;
    column.Float.reset();
    column.Strings.reset();
    column.ExtStrings.reset();
    column.Type = type;
    switch (type) {
    case TQSCellValueType::vtFloat:
        column.Float = std::make_unique<TQSFloatData>();
        break;
    case TQSCellValueType::vtStringList:
        column.Strings = std::make_unique<std::vector<std::string>>();
        break;
    case TQSCellValueType::vtExtStringList:
        column.ExtStrings = std::make_unique<TQSExtStringList>();
        break;
    default:
        break;
    }
    for (int row = FFixedRows; row < FRowCount; ++row) {
        if (TQSCellObject* object = FindObject(col, row)) {
            object->FBoolObject.reset();
            object->FCellCaption.reset();
            DropObjectIfEmpty(col, row);
        }
        if (type != TQSCellValueType::vtFloat)
            continue;
        const std::string& text = StoredText(col, row);
        const auto value = ParseDecimal(text);
        if (!text.empty() && (!value || *value == static_cast<double>(column.Float->DefaultValue)))
            WritableCell(col, row).Text.clear();
    }
}

bool TQSGridModel::ColEnabled(int col) const {
    CheckCol(col);
    return FColumns[col].Enabled;
}

void TQSGridModel::SetColEnabled(int col, bool enabled) {
    CheckCol(col);
    FColumns[col].Enabled = enabled;
}

bool TQSGridModel::RowEnabled(int row) const {
    CheckRow(row);
    return FRowEnabled[row];
}

void TQSGridModel::SetRowEnabled(int row, bool enabled) {
    CheckRow(row);
    FRowEnabled[row] = enabled;
}

const TQSFloatData* TQSGridModel::FloatRecord(int col) const {
    return ColValueType(col) == TQSCellValueType::vtFloat ? FColumns[col].Float.get() : nullptr;
}

TQSFloatData* TQSGridModel::FloatRecord(int col) {
    return ColValueType(col) == TQSCellValueType::vtFloat ? FColumns[col].Float.get() : nullptr;
}

std::string TQSGridModel::FloatDisplay(int col, long double value) const {
    static const TQSFloatData defaults;
    const TQSFloatData* data = FloatRecord(col);
    const TQSFloatFormatList& formats = (data ? *data : defaults).FormatList;
    const auto v = static_cast<double>(value);
    return FormatFloat(formats.GetFormat(v), v);
}

long double TQSGridModel::FloatValueOf(int col, int row) const {
    const std::string& text = StoredText(col, row);
    if (text.empty()) {
        const TQSFloatData* data = FloatRecord(col);
        return data ? data->DefaultValue : 0;
    }
    return ParseDecimal(text).value_or(0);
}

bool TQSGridModel::GetBoolean(int col, int row, bool& value) const {
    CheckRow(row);
    if (ColValueType(col) != TQSCellValueType::vtBoolean)
        return false;
    const TQSCellObject* object = FindObject(col, row);
    value = object && object->FBoolObject ? *object->FBoolObject : DefaultBooleanValue;
    return true;
}

bool TQSGridModel::SetBoolean(int col, int row, bool value) {
    CheckRow(row);
    if (ColValueType(col) != TQSCellValueType::vtBoolean)
        return false;
    WritableObject(col, row).FBoolObject = value;
    return true;
}

bool TQSGridModel::GetFloat(int col, int row, long double& value) const {
    CheckRow(row);
    if (ColValueType(col) != TQSCellValueType::vtFloat)
        return false;
    value = FloatValueOf(col, row);
    return true;
}

bool TQSGridModel::SetFloat(int col, int row, long double value) {
    CheckRow(row);
    if (ColValueType(col) != TQSCellValueType::vtFloat)
        return false;
    // The shortest text that reads back as the same double.
    char buffer[40];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value)).ptr;
    *end = '\0';
    WritableCell(col, row).Text = buffer;
    return true;
}

bool TQSGridModel::GetFloatColData(int col, TQSFloatData& data) const {
    const TQSFloatData* record = FloatRecord(col);
    if (!record)
        return false;
    data = *record;
    return true;
}

bool TQSGridModel::SetFloatColData(int col, const TQSFloatData& data) {
    TQSFloatData* record = FloatRecord(col);
    if (!record)
        return false;
    *record = data;
    return true;
}

bool TQSGridModel::SetFloatColDefaultFormat(int col, const std::string& format) {
    TQSFloatData* record = FloatRecord(col);
    if (record)
        record->FormatList.DefaultFormat = format;
    return record != nullptr;
}

bool TQSGridModel::FloatColFormatListAddValue(int col, double threshold,
                                              const std::string& format) {
    TQSFloatData* record = FloatRecord(col);
    return record && record->FormatList.AddValue(threshold, format) >= 0;
}

bool TQSGridModel::FloatColFormatListDeleteValue(int col, double threshold) {
    TQSFloatData* record = FloatRecord(col);
    if (record)
        record->FormatList.DeleteValueByThreshold(threshold);
    return record != nullptr;
}

bool TQSGridModel::FloatColClearFormatList(int col) {
    TQSFloatData* record = FloatRecord(col);
    if (record)
        record->FormatList.ClearFormats();
    return record != nullptr;
}

bool TQSGridModel::GetFloatColFormat(int col, double value, std::string& format) const {
    const TQSFloatData* record = FloatRecord(col);
    if (record)
        format = record->FormatList.GetFormat(value);
    return record != nullptr;
}

bool TQSGridModel::GetStringList(int col, std::vector<std::string>& list) const {
    if (ColValueType(col) != TQSCellValueType::vtStringList)
        return false;
    list = *FColumns[col].Strings;
    return true;
}

bool TQSGridModel::SetStringList(int col, const std::vector<std::string>& list) {
    if (ColValueType(col) != TQSCellValueType::vtStringList)
        return false;
    *FColumns[col].Strings = list;
    return true;
}

bool TQSGridModel::GetExtStringList(int col, TQSExtStringList& list) const {
    if (ColValueType(col) != TQSCellValueType::vtExtStringList)
        return false;
    list = *FColumns[col].ExtStrings;
    return true;
}

bool TQSGridModel::SetExtStringList(int col, const TQSExtStringList& list) {
    if (ColValueType(col) != TQSCellValueType::vtExtStringList)
        return false;
    *FColumns[col].ExtStrings = list;
    return true;
}

} // namespace kam
