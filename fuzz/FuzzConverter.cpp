// One text source of the decay data set through the converter. KAM_CONVERTER_STEP picks the
// source (0 index .. 4 neutrons). The spectrum sources convert against the built-in index;
// the first byte of the input chooses the advanced or the simple mode.
#include "FuzzSupport.h"

#include "BuiltInDecayData.h"
#include "nuclides/DecayConverter.h"

using namespace kam;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::QuietSink sink;
    constexpr int step = KAM_CONVERTER_STEP;
    const bool advanced = size == 0 || (data[0] & 1) == 0;
    fuzz::ClearScratchFolder();
    TConverterSettings settings;
    settings.RNXDir = fuzz::ScratchFolder();
    settings.ErrorLog = fuzz::ScratchFolder() / "Error.txt";
    settings.Enabled = {};
    settings.Enabled[step] = true;
    settings.Advanced = advanced;
    settings.TickAll = true;
    fuzz::WriteFile(settings.RNXDir / settings.Sources[step], {data, size});

    TRNXindex index;
    if (step != 0) {
        index.SetBuiltInData(&BuiltInDecayData());
        index.LoadRNXIndex("", true);
    }
    TDecayConverter converter(index);
    converter.Run(settings);
    return 0;
}
