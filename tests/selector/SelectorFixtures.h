/*
 * Builds the seventeen-node decay index that the selector's tests share. Each node is made by
 * MakeNode from a name, a number with its time unit, a set of radiation types and a list of
 * daughters with fractions. Four nodes carry a daughter (Sr-90, Tc-99m, I-131 and Xe-133m), and
 * Co, Tc, Rh and Xe each appear with more than one mass.
 */
#pragma once

// A small decay data index for the selector's tests.
#include "DecayFixtures.h"

namespace kam::testing_fixtures {

inline std::vector<TRNXnode> SelectorNodes() {
    using R = TRNXAllRadType;
    using TU = TQSTimeUnit;
    // Shared sets keep the many single-type nodes below short.
    const TRNXAllRadTypeSet b = {R::rtx_BetaMinus};
    const TRNXAllRadTypeSet it = {R::rtx_IT};
    return {
        MakeNode("H-3", 12.32f, TU::tuYear, b, {}),
        MakeNode("C-14", 5700.0f, TU::tuYear, b, {}),
        MakeNode("Co-58", 70.86f, TU::tuDay, {R::rtx_EC}, {}),
        MakeNode("Co-60", 5.27f, TU::tuYear, b, {}),
        MakeNode("Sr-90", 28.8f, TU::tuYear, b, {{"Y-90", 1.0f}}),
        MakeNode("Y-90", 64.1f, TU::tuHour, b, {}),
        MakeNode("Tc-99", 2.111e5f, TU::tuYear, b, {}),
        MakeNode("Tc-99m", 6.0067f, TU::tuHour, it, {{"Tc-99", 1.0f}}),
        MakeNode("Rh-99", 16.1f, TU::tuDay, {R::rtx_EC}, {}),
        MakeNode("Rh-99m", 4.7f, TU::tuHour, {R::rtx_EC}, {}),
        MakeNode("I-125", 59.4f, TU::tuDay, {R::rtx_EC}, {}),
        MakeNode("I-131", 8.02f, TU::tuDay, b, {{"Xe-131m", 0.0116f}}),
        MakeNode("Xe-131m", 11.9f, TU::tuDay, it, {}),
        MakeNode("Xe-133", 5.25f, TU::tuDay, b, {}),
        MakeNode("Xe-133m", 2.19f, TU::tuDay, it, {{"Xe-133", 1.0f}}),
        MakeNode("Cs-137", 30.17f, TU::tuYear, b, {}),
        MakeNode("U-238", 4.468e9f, TU::tuYear, {R::rtx_Alpha}, {}),
    };
}

} // namespace kam::testing_fixtures
