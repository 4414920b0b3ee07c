#include "FloatFormatList.h"

#include <algorithm>

namespace kam {

int TQSFloatFormatList::AddValue(double threshold, const std::string& format) {
    if (GetFormatCount() >= MaxFormats)
        return -1;
    const auto position = std::lower_bound(
        FItems.begin(), FItems.end(), threshold,
        [](const TQSFloatFormatData& item, double value) { return item.Value < value; });
    if (position != FItems.end() && position->Value == threshold)
        return -1;
    const auto inserted = FItems.insert(position, {threshold, format});
    Changed();
    return static_cast<int>(inserted - FItems.begin());
}

int TQSFloatFormatList::AddValue(double threshold) {
    return AddValue(threshold, GetFormat(threshold));
}

void TQSFloatFormatList::DeleteValue(int index) {
    if (index < 0 || index >= GetFormatCount())
        return;
    FItems.erase(FItems.begin() + index);
    Changed();
}

void TQSFloatFormatList::DeleteValueByThreshold(double threshold) {
    const auto found = std::find_if(FItems.begin(), FItems.end(), [threshold](const auto& item) {
        return item.Value == threshold;
    });
    if (found != FItems.end())
        DeleteValue(static_cast<int>(found - FItems.begin()));
}

void TQSFloatFormatList::ClearFormats() {
    FItems.clear();
    Changed();
}

std::string TQSFloatFormatList::GetFormat(double value) const {
    std::string format = DefaultFormat;
    for (const TQSFloatFormatData& item : FItems) {
        if (item.Value > value)
            break;
        format = item.Format;
    }
    return format;
}

bool TQSFloatFormatList::SetFormat(double threshold, const std::string& format) {
    for (TQSFloatFormatData& item : FItems) {
        if (item.Value == threshold) {
            item.Format = format;
            Changed();
            return true;
        }
    }
    return false;
}

bool TQSFloatFormatList::SetFormatValue(int index, double threshold) {
    if (index < 0 || index >= GetFormatCount())
        return false;
    return SetFloatFormatData(index, {threshold, FItems[index].Format});
}

bool TQSFloatFormatList::SetFloatFormatData(int index, const TQSFloatFormatData& data) {
    if (index < 0 || index >= GetFormatCount())
        return false;
    for (int i = 0; i < GetFormatCount(); ++i) {
        if (i != index && FItems[i].Value == data.Value)
            return false;
    }
    FItems[index] = data;
    std::sort(FItems.begin(), FItems.end(),
              [](const auto& a, const auto& b) { return a.Value < b.Value; });
    Changed();
    return true;
}

void TQSFloatFormatList::Assign(const TQSFloatFormatList& other) {
    DefaultFormat = other.DefaultFormat;
    FItems = other.FItems;
    Changed();
}

} // namespace kam
