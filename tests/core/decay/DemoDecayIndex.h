#pragma once

// The demonstration decay data index built into the programs, loaded once for the tests.
#include "BuiltInDecayData.h"
#include "nuclides/RNXindex.h"

namespace kam::testing_fixtures {

inline const TRNXindex& DemoDecayIndex() {
    static const TRNXindex* index = [] {
        auto* loaded = new TRNXindex;
        loaded->SetBuiltInData(&BuiltInDecayData());
        loaded->LoadRNXIndex("", true);
        return loaded;
    }();
    return *index;
}

} // namespace kam::testing_fixtures
