#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kam {

struct TQSFloatFormatData {
    double Value = 0;   // threshold
    std::string Format; // display pattern
};

// Display patterns chosen by the size of a value: a default pattern, then up to ten
// (threshold, pattern) pairs in ascending threshold order.
class TQSFloatFormatList {
public:
    static constexpr int MaxFormats = 10;

    std::string DefaultFormat = "0.###";
    std::function<void()> OnChange;

    // Inserts in threshold order; -1 when the list is full or holds the threshold already.
    int AddValue(double threshold, const std::string& format);
    // With the pattern the list gives that value now.
    int AddValue(double threshold);
    void DeleteValue(int index);
    void DeleteValueByThreshold(double threshold);
    void ClearFormats();
    // The pattern of the greatest threshold not above the value; the default below the first.
    std::string GetFormat(double value) const;
    // Changes the pattern of an existing threshold; false when there is none.
    bool SetFormat(double threshold, const std::string& format);
    double GetFormatValue(int index) const { return FItems.at(index).Value; }
    // Moves an entry to another threshold, keeping the order; false when it is taken.
    bool SetFormatValue(int index, double threshold);
    const TQSFloatFormatData& GetFloatFormatData(int index) const { return FItems.at(index); }
    bool SetFloatFormatData(int index, const TQSFloatFormatData& data);
    int GetFormatCount() const { return static_cast<int>(FItems.size()); }
    void Assign(const TQSFloatFormatList& other);

private:
    void Changed() const {
        if (OnChange)
            OnChange();
    }
    std::vector<TQSFloatFormatData> FItems;
};

} // namespace kam
