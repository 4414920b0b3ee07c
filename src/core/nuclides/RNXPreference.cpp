#include "RNXPreference.h"

#include "RNXindex.h"
#include "common/ExecutablePath.h"

namespace kam {

TQSRNXPreference::TQSRNXPreference(const std::filesystem::path& exeName)
    : FStartUpDir(exeName.parent_path()), FExeName(exeName) {}

void TQSRNXPreference::ApplyAtStartUp(TRNXindex& index) const {
    index.SetLanguage(FLanguage);
    std::error_code ignored;
    if (!FStartUpDir.empty())
        std::filesystem::current_path(ProgramDataFolder(FStartUpDir), ignored);
}

} // namespace kam
