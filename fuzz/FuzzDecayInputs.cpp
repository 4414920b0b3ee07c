// The texts `kamdata decay` and the Decay page read: amounts with units, times, dates and
// pasted inventory lines.
#include "FuzzSupport.h"

#include "common/InputError.h"
#include "common/IsoDateTime.h"
#include "decay/DecayAmount.h"
#include "decay/DecayRun.h"

#include <cmath>

using namespace kam;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(fuzz::AsText(data, size));
    try {
        const TDecayAmount amount = ParseDecayAmount(text, TQSActivityUnit::au_kBq, "Cs-137");
        if (!(amount.Value >= 0) || !std::isfinite(amount.Value))
            __builtin_trap();
    } catch (const InputError&) {
    }
    try {
        const TDecayTime time = ParseDecayTime(text);
        if (!(time.Seconds >= 0) || !std::isfinite(time.Seconds))
            __builtin_trap();
        // Its text, blank removed, reads back to the same time.
        std::string again = time.Text;
        again.erase(again.find(' '), 1);
        if (ParseDecayTime(again).Seconds != time.Seconds)
            __builtin_trap();
    } catch (const InputError&) {
    }
    try {
        const TDateTime date = ParseIsoDateTime(text);
        if (ParseIsoDateTime(IsoDateTimeText(date)) != date)
            __builtin_trap();
    } catch (const InputError&) {
    }
    try {
        for (const TInventoryLine& line : ParseInventoryLines(text))
            if (line.Name.empty())
                __builtin_trap();
    } catch (const InputError&) {
    }
    return 0;
}
