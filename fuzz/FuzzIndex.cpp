// The decay data index loaded from bytes through the built-in path, then every lookup the
// viewer makes on it.
#include "FuzzSupport.h"

#include "nuclides/RNXindex.h"

using namespace kam;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::QuietSink sink;
    const TBuiltInDecayData builtIn{{data, size}, {}, {}, {}, {}};
    TRNXindex index;
    index.SetBuiltInData(&builtIn);
    index.LoadRNXIndex("", true);
    std::vector<std::string> direct, main, other;
    for (int i = 0; i < index.RecordCount(); ++i) {
        const TRNXnode& record = index.Record(i);
        index.GetAncLists(&record, direct, main, other);
        index.FindRNX(record.RNXname.str());
        record.GetHalfLifeAndUnits(TQSLanguage::l_English);
        TRNXRadTypeArray types;
        record.GetRTypeArray(types);
    }
    const std::vector<std::uint8_t> saved = index.SaveToBytes();
    TRNXindex again;
    again.ReadRecords(saved);
    if (again.RecordCount() != index.RecordCount())
        __builtin_trap(); // what the index writes it must read back
    return 0;
}
