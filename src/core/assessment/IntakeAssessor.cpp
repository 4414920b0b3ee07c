#include "IntakeAssessor.h"

#include "dose/VELTRNData.h"

namespace kam {

IntakeAssessor::IntakeAssessor(const TDoseDataFolder& folder) : FFolder(folder) {}

IntakeAssessor::~IntakeAssessor() = default;

const TVELTRNData& IntakeAssessor::Data(const TRNXRec& radionuclide) {
    const std::string name = radionuclide.Name().str();
    auto found = FData.find(name);
    if (found != FData.end())
        return *found->second;
    auto data = std::make_unique<TVELTRNData>(FFolder);
    try {
        data->SetRNuclide(radionuclide);
    } catch (const EWrongDataFileException& error) {
        throw AssessmentError(error.what());
    }
    return *FData.emplace(name, std::move(data)).first->second;
}

const IntakeFunctions& IntakeAssessor::Functions(const IntakeSelection& selection) {
    const SelectionKey key{selection.Radionuclide.Name().str(), static_cast<int>(selection.Route),
                           selection.Material, selection.Amad};
    auto found = FFunctions.find(key);
    if (found == FFunctions.end())
        found =
            FFunctions.emplace(key, IntakeFunctions::Load(Data(selection.Radionuclide), selection))
                .first;
    return found->second;
}

} // namespace kam
