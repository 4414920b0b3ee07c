#include "IndexReadWarning.h"

#include "RNXindex.h"
#include "common/MessageSink.h"

#include <filesystem>

namespace kam {

std::string IndexReadWarning(const TRNXindex& index) {
    if (index.LastReadEnd() == TRNXindex::ReadEnd::Complete)
        return {};
    const std::string source =
        index.LoadFromResource()
            ? "the built-in decay data index"
            : (std::filesystem::path(index.IndexDir()) / IndexFileName).lexically_normal().string();
    const char* problem = index.LastReadEnd() == TRNXindex::ReadEnd::CutShort
                              ? " ends inside a record"
                              : " has a damaged record";
    return source + problem + "; " + std::to_string(index.RecordCount()) +
           " records read before it";
}

void WarnOfIncompleteIndex(const TRNXindex& index) {
    const std::string warning = IndexReadWarning(index);
    if (!warning.empty())
        MessageSink().Show("Warning", warning, MessageKind::Warning, MessageButtons::Ok);
}

} // namespace kam
