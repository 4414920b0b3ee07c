// The radionuclide name parsers: strict, loose, and the mass text helpers.
#include "FuzzSupport.h"

#include "nuclides/BasicRNX.h"

#include <stdexcept>

using namespace kam;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::AsText(data, size);
    const auto strict = ParseRNXNameStrict(text);
    const TRNXRec loose = GetRNXRecByString(text);
    try {
        AMassToInt(text);
    } catch (const std::invalid_argument&) {
        // not a number: the documented answer
    }
    AMassCharOf(text);
    if (strict) {
        // A name the strict parser takes, written back, parses to the same radionuclide.
        const auto again = ParseRNXNameStrict(strict->Name().str());
        if (!again || !(*again == *strict))
            __builtin_trap();
    }
    if (loose.El != TRNXElement::_NoRNXElement)
        FormatRNXName(loose.El, loose.AMass().str());
    return 0;
}
