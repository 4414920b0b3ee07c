#pragma once

#include "DecayFixtures.h"
#include "DecaySourceFixtures.h"
#include "DoseFixtures.h"

#include "nuclides/DecayConverter.h"

#include <gtest/gtest.h>

namespace kam::testing_fixtures {

// A folder with the five decay data sources and a converter run on it.
class DecayConverterTest : public ::testing::Test {
protected:
    void SetUp() override {
        using namespace decaysource;
        WriteLines(Path("velt-07.ndx"), IndexSource());
        WriteLines(Path("velt-07.rad"), RadSource());
        WriteLines(Path("velt-07.bet"), BetSource());
        WriteLines(Path("velt-07.ack"), AckSource());
        WriteLines(Path("velt-07.nsf"), NsfSource());
        FSettings.RNXDir = FTemp.Path();
        FSettings.ErrorLog = Path("Error.txt");
        FSettings.Advanced = true;
        FSettings.Ticked = {"Ba-137m", "Cs-137", "Cf-252", "Cm-248", "Tc-99m", "Tc-99"};
    }

    std::filesystem::path Path(const char* name) const { return FTemp.Path() / name; }

    TConverterResult Convert() {
        TDecayConverter converter(FIndex);
        converter.OnProgressMaximum = [this](long long maximum) { FMaxima.push_back(maximum); };
        converter.OnProgress = [this](long long) { ++FProgressCalls; };
        return converter.Run(FSettings);
    }

    TempFolder FTemp;
    RecordingSink FSink;
    TRNXindex FIndex;
    TConverterSettings FSettings;
    std::vector<long long> FMaxima;
    int FProgressCalls = 0;
};

} // namespace kam::testing_fixtures
