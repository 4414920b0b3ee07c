#pragma once

#include "BuiltInDecayData.h"
#include "nuclides/RNXindex.h"

namespace kam::testing_fixtures {

// The demonstration decay data, loaded as the viewer loads its built-in copy.
inline TRNXindex& DemoIndex() {
    static TRNXindex index;
    if (index.RecordCount() == 0) {
        index.SetBuiltInData(&BuiltInDecayData());
        index.LoadRNXIndex("", true);
    }
    return index;
}

} // namespace kam::testing_fixtures
