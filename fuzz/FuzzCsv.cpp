// The shared CSV reader under the measurements table and the mixture list: records in
// order of their lines, or an error naming one.
#include "FuzzSupport.h"

#include "common/CsvReader.h"

using namespace kam;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        int line = 0;
        for (const CsvRecord& record : ReadCsv(fuzz::AsText(data, size))) {
            if (record.Line <= line || record.Fields.empty())
                __builtin_trap();
            line = record.Line;
        }
    } catch (const ECsvError&) {
    }
    return 0;
}
