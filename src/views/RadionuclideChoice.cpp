#include "RadionuclideChoice.h"

#include "QSRNXPanel.h"
#include "dose/VELTRNData.h"
#include "dose/VELTRNDosesData.h"
#include "views/DPUMTable.h"

#include <QComboBox>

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

void FillMaterialBox(QComboBox& box, const TVELTRNData* data, TVELTIntakePath route) {
    box.clear();
    if (data)
        for (const std::string& text : TDPUMTable::MaterialTexts(*data, route))
            box.addItem(QString::fromStdString(text));
    if (box.count() > 0)
        box.setCurrentIndex(0);
}

void FillAmadBox(QComboBox& box, const TVELTRNData* data, TVELTIntakePath route, int material) {
    box.clear();
    if (data && TDPUMTable::AmadApplies(*data, route, material)) {
        for (const std::string& text : AMADTexts())
            box.addItem(QString::fromStdString(text));
        box.setCurrentIndex(DefaultAMADIndex);
    } else {
        box.addItem(QStringLiteral("-"));
        box.setCurrentIndex(0);
    }
}

} // namespace kam
