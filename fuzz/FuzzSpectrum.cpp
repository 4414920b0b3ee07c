// One spectrum file with the index that points into it, both from the fuzzer's bytes (a
// 4-byte length, the index, then the spectrum file). KAM_SPECTRUM_KIND picks the file:
// 0 lines, 1 beta values, 2 Auger lines, 3 neutron values.
#include "FuzzSupport.h"

#include "nuclides/RNXindex.h"

using namespace kam;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::QuietSink sink;
    const fuzz::TwoFiles input = fuzz::SplitTwoFiles(data, size);
    TBuiltInDecayData builtIn{input.First, {}, {}, {}, {}};
    std::span<const std::uint8_t>* files[] = {&builtIn.Spectra, &builtIn.Beta, &builtIn.Auger,
                                              &builtIn.Neutrons};
    *files[KAM_SPECTRUM_KIND] = input.Second;
    TRNXindex index;
    index.SetBuiltInData(&builtIn);
    index.LoadRNXIndex("", true);
    for (int i = 0; i < index.RecordCount(); ++i) {
        const TRNXnode& record = index.Record(i);
        if constexpr (KAM_SPECTRUM_KIND == 0) {
            TRNXSpectrum lines;
            index.ReadSpectrum(record, lines);
        } else if constexpr (KAM_SPECTRUM_KIND == 1) {
            TRNXBetaSpectrum beta;
            index.ReadBetaSpectrum(record, beta);
        } else if constexpr (KAM_SPECTRUM_KIND == 2) {
            TRNXAugerSpectrum auger;
            index.ReadAugerSpectrum(record, auger);
        } else {
            TRNXNeutronSpectrum neutrons;
            index.ReadNeutronSpectrum(record, neutrons);
        }
    }
    if constexpr (KAM_SPECTRUM_KIND == 0)
        index.ComputeSpectrumData();
    return 0;
}
