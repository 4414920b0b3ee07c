#include "IntakeFunctions.h"

#include "common/ShortestDecimal.h"

#include "dose/VELTRNData.h"

#include <algorithm>

namespace kam {
namespace {

std::string SelectionText(const IntakeSelection& selection) {
    return selection.Radionuclide.Name().str() + " " +
           std::string(IntakePathNames[static_cast<std::size_t>(selection.Route)]) + " material " +
           std::to_string(selection.Material);
}

} // namespace

IntakeFunctions IntakeFunctions::Load(const TVELTRNData& data, const IntakeSelection& selection) {
    std::vector<std::string> materials;
    data.GetCompoundsList(selection.Route, materials);
    if (selection.Material < 0 || selection.Material >= static_cast<int>(materials.size()))
        throw AssessmentError(SelectionText(selection) + " does not exist: the route has " +
                              std::to_string(materials.size()) + " materials");
    IntakeFunctions functions;
    functions.Radionuclide = selection.Radionuclide.Name().str();
    functions.Route = selection.Route;
    functions.Material = materials[static_cast<std::size_t>(selection.Material)];
    functions.AmadApplies =
        selection.Route == TVELTIntakePath::ipInhalation && data.IsAerosol(selection.Material);
    functions.Amad = functions.AmadApplies ? selection.Amad : 0;

    TVELTActivityResultData result;
    float e50 = 0;
    if (!data.GetActivitiesNew(selection.Route, selection.Material, functions.Amad, result) ||
        !data.GetDoses(selection.Route, selection.Material, functions.Amad, functions.Doses, e50))
        throw AssessmentError(SelectionText(selection) + " has no bioassay functions");
    functions.E50 = StoredValue(e50);
    for (int c = 0; c < SourceOrganCount; ++c) {
        const auto& series = result.FActivityData[static_cast<std::size_t>(c)];
        functions.Measured[static_cast<std::size_t>(c)] =
            result.FRNuclideSrc[static_cast<std::size_t>(c)].Name().str();
        if (result.FOrganPresentSet.Contains(static_cast<TVELTSourceOrgan>(c)) && !series.empty())
            functions.Functions[static_cast<std::size_t>(c)] = BioassayFunction::FromSeries(series);
    }
    return functions;
}

std::vector<TVELTSourceOrgan> IntakeFunctions::AssessableCompartments() const {
    std::vector<TVELTSourceOrgan> compartments;
    for (std::size_t c = 0; c < Functions.size(); ++c)
        if (Functions[c] && Functions[c]->AnyPositive())
            compartments.push_back(static_cast<TVELTSourceOrgan>(c));
    const auto dayOne = [this](TVELTSourceOrgan compartment) {
        const BioassayFunction& function = *Functions[static_cast<std::size_t>(compartment)];
        return function.LastTime() >= 1 ? function.Acute(1) : 0.0;
    };
    auto first = std::find(compartments.begin(), compartments.end(), TVELTSourceOrgan::soW_Body);
    if (first == compartments.end())
        first = std::max_element(compartments.begin(), compartments.end(),
                                 [&](auto a, auto b) { return dayOne(a) < dayOne(b); });
    if (first != compartments.end())
        std::rotate(compartments.begin(), first, first + 1);
    return compartments;
}

} // namespace kam
