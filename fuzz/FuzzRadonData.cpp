// "RadonData.txt" read for every display.
#include "FuzzSupport.h"

#include "dose/RadonData.h"

using namespace kam;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::QuietSink sink;
    fuzz::ClearScratchFolder();
    fuzz::WriteFile(fuzz::ScratchFolder() / "RadonData.txt", {data, size});
    for (int type = 0; type < RadonDataTypeCount; ++type) {
        TRadonData radon;
        radon.LoadRadonData(fuzz::ScratchFolder(), static_cast<TRadonDataType>(type));
    }
    return 0;
}
