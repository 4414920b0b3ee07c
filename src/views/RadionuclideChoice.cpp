#include "RadionuclideChoice.h"

#include "QSRNXPanel.h"
#include "dose/VELTRNDosesData.h"

namespace kam {

void OfferOnly(TQSRNXPanel& panel, const std::vector<std::string>& names) {
    panel.CreateHandle();
    panel.Filter().SetCandidates(names);
    panel.Filter().SetRNXList(names);
    panel.Filter().SetUseRNXFilter(true);
}

bool ShowInPanel(TQSRNXPanel& panel, const std::string& name) {
    panel.CreateHandle();
    panel.SetRNXname(name);
    return panel.RNXname().str() == name;
}

bool LoadChosenRadionuclide(TVELTRNDosesData& data, const TBasicRNX& rnx, TQSRNXPanel& panel,
                            bool& filling, const std::function<void(const QString&)>& showError) {
    const TRNXRec previous = data.FRNuclide;
    try {
        data.AssignRNuclide(rnx);
        return true;
    } catch (const EWrongDataFileException& error) {
        showError(QString::fromUtf8(error.what()));
    }
    filling = true;
    try {
        data.SetRNuclide(previous);
    } catch (const EWrongDataFileException&) {
        data.ClearData();
    }
    if (previous.El != TRNXElement::_NoRNXElement)
        panel.SetRNXname(previous.Name().str());
    filling = false;
    return false;
}

} // namespace kam
