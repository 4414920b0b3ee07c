#pragma once

// Bioassay fixtures for the dose-per-content page, free of any test framework so that the
// benchmarks can use them too.
#include "dose/VELTRNDosesData.h"

namespace kam::testing_fixtures {

// The content of compartment c at time index q in the fixtures below.
inline float AllCompartmentsValue(int c, int q, float scale = 1.0f) {
    return scale * 1e-2f * static_cast<float>(c + 1) / static_cast<float>(q + 1);
}

// The thyroid's content falls below what is shown from this time index on.
inline constexpr int ThyroidVanishesAt = 200;

inline TVELTActivityData AllCompartments(const TRNXRec& rec, float scale = 1.0f) {
    TVELTActivityData record;
    record.FRNuclide = rec;
    for (int c = 0; c < SourceOrganCount; ++c) {
        record.FOrganPresentSet.Include(static_cast<TVELTSourceOrgan>(c));
        auto& values = record.FActivityData[static_cast<std::size_t>(c)];
        for (int q = 0; q < BioassayTimeCount; ++q)
            values.push_back(AllCompartmentsValue(c, q, scale));
    }
    auto& thyroid = record.FActivityData[static_cast<int>(TVELTSourceOrgan::soThyroid)];
    for (int q = ThyroidVanishesAt; q < BioassayTimeCount; ++q)
        thyroid[static_cast<std::size_t>(q)] = 5e-11f;
    return record;
}

inline TVELTCompoundData BioassayMaterial(const std::string& name, float fA, float e50,
                                          std::vector<TVELTActivityData> records,
                                          TVELTIntakePath path = TVELTIntakePath::ipIngestion) {
    TVELTCompoundData compound(nullptr, path, TVELTMaterial::imAerosol);
    compound.FName = name;
    compound.FModelName = "Demonstration model";
    compound.FF1 = fA;
    compound.FEffDose = e50;
    compound.FActivity = std::move(records);
    return compound;
}

// Sr-90 whose every material gives all eight compartments over the whole time grid:
// ingestion 0 "Type F" (e(50) 2.8e-8), 1 "Type S" with an e(50) of 0, 2 "Type X" without
// bioassay data; one aerosol "(M)" whose particle size a scales its functions by a + 1
// (e(50) 3.6e-8); injection with only urine and faeces, the faeces 40 points long.
inline void FillAllCompartments(TVELTRNDosesData& data) {
    const TRNXRec rec(TRNXElement::_Sr, "90");
    data.FRNuclide = rec;
    data.FIngestData.push_back(BioassayMaterial("Type F", 0.3f, 2.8e-8f, {AllCompartments(rec)}));
    data.FIngestData.push_back(BioassayMaterial("Type S", 0.01f, 0, {AllCompartments(rec)}));
    data.FIngestData.push_back(BioassayMaterial("Type X", 0.1f, 1e-9f, {}));
    TVELTAerosolCompoundData aerosol;
    aerosol.FAerosolName = "(M)";
    aerosol.FModelName = "Demonstration lung model";
    aerosol.FF1 = 0.1f;
    for (int a = 0; a < AMADCount; ++a)
        aerosol.FAerosolDataArr[static_cast<std::size_t>(a)] = BioassayMaterial(
            "(M)", 0.1f, 3.6e-8f, {AllCompartments(rec, static_cast<float>(a + 1))},
            TVELTIntakePath::ipInhalation);
    data.FAerosolData.push_back(aerosol);
    TVELTActivityData excreta;
    excreta.FRNuclide = rec;
    for (TVELTSourceOrgan organ :
         {TVELTSourceOrgan::soDailyUrine, TVELTSourceOrgan::soDailyFaeces}) {
        excreta.FOrganPresentSet.Include(organ);
        const int length = organ == TVELTSourceOrgan::soDailyFaeces ? 40 : BioassayTimeCount;
        for (int q = 0; q < length; ++q)
            excreta.FActivityData[static_cast<int>(organ)].push_back(
                AllCompartmentsValue(static_cast<int>(organ), q));
    }
    data.FInjectData.push_back(
        BioassayMaterial("", 0, 5e-8f, {excreta}, TVELTIntakePath::ipInjection));
}

} // namespace kam::testing_fixtures
