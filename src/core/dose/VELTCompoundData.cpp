#include "VELTCompoundData.h"

#include "common/FloatFormat.h"

#include <algorithm>
#include <string_view>

namespace kam {
namespace {

// Intake radionuclides whose bioassay is measured through a progeny: the measured
// radionuclide in compartments 0..5 and in urine and faeces.
struct ProgenySubstitution {
    TRNXElement Element;
    std::string_view AMass;
    TRNXElement OrgansElement;
    std::string_view OrgansAMass;
    TRNXElement ExcretaElement;
    std::string_view ExcretaAMass;
};

constexpr ProgenySubstitution ProgenySubstitutions[] = {
    {TRNXElement::_Cs, "137", TRNXElement::_Ba, "137m", TRNXElement::_Ba, "137m"},
    {TRNXElement::_Ru, "106", TRNXElement::_Rh, "106", TRNXElement::_Rh, "106"},
    {TRNXElement::_Ra, "228", TRNXElement::_Ac, "228", TRNXElement::_Ra, "228"},
    {TRNXElement::_Th, "228", TRNXElement::_Pb, "212", TRNXElement::_Th, "228"},
    {TRNXElement::_Th, "232", TRNXElement::_Ac, "228", TRNXElement::_Th, "232"},
    {TRNXElement::_U, "238", TRNXElement::_Th, "234", TRNXElement::_U, "238"},
};

constexpr int FirstExcretaCompartment = static_cast<int>(TVELTSourceOrgan::soDailyUrine);

std::string FormatFA(float fA) {
    return "fA=" + FormatSignificant(3, fA);
}

} // namespace

int TVELTCompoundData::FindRNIndex(const TRNXRec& aRN) const {
    for (std::size_t i = 0; i < FActivity.size(); ++i) {
        if (FActivity[i].FRNuclide == aRN)
            return static_cast<int>(i);
    }
    return -1;
}

TRNSrcDescription TVELTCompoundData::GetSourceDescription(const TRNXRec& aRN) {
    TRNSrcDescription result;
    result.fill(aRN);
    for (const ProgenySubstitution& row : ProgenySubstitutions) {
        if (aRN.El != row.Element || aRN.AMass() != row.AMass)
            continue;
        for (int c = 0; c < SourceOrganCount; ++c) {
            result[c] = c < FirstExcretaCompartment ? TRNXRec(row.OrgansElement, row.OrgansAMass)
                                                    : TRNXRec(row.ExcretaElement, row.ExcretaAMass);
        }
    }
    return result;
}

bool TVELTCompoundData::GetActivity(const TRNXRec& aRN, TVELTActivityResultData& aResult) const {
    if (FActivity.empty() || !(FActivity.front().FRNuclide == aRN))
        return false;
    aResult.FOrganPresentSet = FActivity.front().FOrganPresentSet;
    aResult.FRNuclideSrc = GetSourceDescription(aRN);
    int position = 0;
    for (int c = 0; c < SourceOrganCount; ++c) {
        if (!aResult.FOrganPresentSet.Contains(static_cast<TVELTSourceOrgan>(c)))
            continue;
        const TRNXRec& measured = aResult.FRNuclideSrc[c];
        if (!(FActivity[position].FRNuclide == measured)) {
            position = FindRNIndex(measured);
            if (position < 0)
                return false;
        }
        aResult.FActivityData[c] = FActivity[position].FActivityData[c];
    }
    return true;
}

std::string TVELTCompoundData::GetDescription() const {
    std::string text = FName;
    const std::size_t open = text.find('(');
    if (open != std::string::npos) {
        const std::size_t close = text.find(')');
        if (close != std::string::npos && close > open)
            text.erase(open, close - open + 1);
    }
    if (FF1 > 0) {
        if (!FName.empty())
            text += ", ";
        text += FormatFA(FF1);
    }
    if (FIntakePath == TVELTIntakePath::ipInhalation && FMaterial == TVELTMaterial::imGas)
        text.insert(0, FF1 > 0 ? "Gas or vapour Type F, " : "Gas or vapour Type V, ");
    return text;
}

bool operator==(const TVELTCompoundData& a, const TVELTCompoundData& b) {
    return a.FName == b.FName && a.FModelName == b.FModelName && a.FF1 == b.FF1 &&
           a.FDose == b.FDose && a.FEffDose == b.FEffDose && a.FActivity == b.FActivity &&
           a.FMaterial == b.FMaterial && a.FIntakePath == b.FIntakePath;
}

TVELTAerosolCompoundData::TVELTAerosolCompoundData(TVELTRNDosesData* owner) : FVELTRNData(owner) {
    for (TVELTCompoundData& compound : FAerosolDataArr)
        compound =
            TVELTCompoundData(owner, TVELTIntakePath::ipInhalation, TVELTMaterial::imAerosol);
}

std::string TVELTAerosolCompoundData::GetDescription() const {
    std::string text = FAerosolName;
    std::replace(text.begin(), text.end(), '\t', ' ');
    const std::size_t open = text.find('(');
    const std::size_t close = text.find(')');
    if (open != std::string::npos && close != std::string::npos) {
        if (close == open + 2) {
            const char type = text[open + 1];
            if (type == 'F' || type == 'M' || type == 'S') {
                text.replace(open, 1, "Type ");
                text[text.find(')')] = ',';
            }
        } else if (close > open) {
            text.erase(open, close - open + 1);
        }
    }
    const std::size_t first = text.find_first_not_of(' ');
    text = first == std::string::npos ? ""
                                      : text.substr(first, text.find_last_not_of(' ') - first + 1);
    if (!text.empty() && text.back() != ',')
        text += ", ";
    else if (!text.empty())
        text += ' ';
    return "Aerosols " + text + FormatFA(FF1);
}

bool operator==(const TVELTAerosolCompoundData& a, const TVELTAerosolCompoundData& b) {
    return a.FAerosolName == b.FAerosolName && a.FModelName == b.FModelName &&
           a.FAerosolDataArr == b.FAerosolDataArr && a.FF1 == b.FF1;
}

} // namespace kam
