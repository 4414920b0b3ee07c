#include "DemonstrationDecayData.h"

#include "RNXindex.h"
#include "common/FileBytes.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace kam {

bool IsDemonstrationDecayData(const TRNXindex& index) {
    if (index.LoadFromResource())
        return true;
    const TBuiltInDecayData* builtIn = index.BuiltInData();
    if (!builtIn || builtIn->Index.empty() || index.IndexDir().empty())
        return false;
    const std::filesystem::path file = std::filesystem::path(index.IndexDir()) / IndexFileName;
    // A file of another size is another index; only one of the same size is read.
    std::error_code error;
    if (std::filesystem::file_size(file, error) != builtIn->Index.size() || error)
        return false;
    std::vector<std::uint8_t> bytes;
    return ReadFileBytes(file, bytes) && std::ranges::equal(bytes, builtIn->Index);
}

} // namespace kam
