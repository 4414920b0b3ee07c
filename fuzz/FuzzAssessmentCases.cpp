// The files an assessment is read from: a measurements table (kamdata assess --measurements)
// or, with KAM_CASE_JSON, a saved case (--case, the assessment window's Open). Whatever they
// hold, the reader returns finite numbers and UTF-8 names, or says why it cannot.
#include "FuzzSupport.h"

#include "assessment/AssessmentCases.h"
#include "common/InputError.h"
#include "common/Utf8Text.h"

#include <cmath>

using namespace kam;

namespace {

bool Finite(const CaseInput& input) {
    for (const Measurement& m : input.Measurements) {
        if (!std::isfinite(m.Days) || !std::isfinite(m.ValueBq) || !std::isfinite(m.SF))
            return false;
    }
    return !input.Pattern ||
           (std::isfinite(input.Pattern->T0Days) && std::isfinite(input.Pattern->T1Days));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
#ifdef KAM_CASE_JSON
    const auto path = fuzz::ScratchFolder() / "case.json";
    const auto read = ReadCaseJson;
#else
    const auto path = fuzz::ScratchFolder() / "measurements.csv";
    const auto read = ReadMeasurementsCsv;
#endif
    fuzz::WriteFile(path, {data, size});
    try {
        for (const CaseInput& input : read(path)) {
            if (!Finite(input) || !IsValidUtf8(input.Name))
                __builtin_trap();
        }
    } catch (const InputError&) {
    }
    return 0;
}
