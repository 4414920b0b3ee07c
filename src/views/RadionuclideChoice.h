#pragma once

#include "dose/DoseTypes.h"

#include <QString>

#include <functional>
#include <string>
#include <vector>

class QComboBox;

namespace kam {

class TBasicRNX;
class TQSRNXPanel;
class TVELTRNData;
class TVELTRNDosesData;

// Restricts a view's panel to the radionuclides that have a dose data file.
void OfferOnly(TQSRNXPanel& panel, const std::vector<std::string>& names);
// Shows `name` in the panel; false when the panel does not offer it.
bool ShowInPanel(TQSRNXPanel& panel, const std::string& name);

// Loads the radionuclide chosen in a view's panel. When its dose data file cannot be read, the
// error is shown and the previous radionuclide is loaded again and shown in the panel (with
// `filling` set meanwhile, so that the panel's change is not taken for a new choice); false
// then.
bool LoadChosenRadionuclide(TVELTRNDosesData& data, const TBasicRNX& rnx, TQSRNXPanel& panel,
                            bool& filling, const std::function<void(const QString&)>& showError);

// The materials of an intake route, the first chosen; none without data (null).
void FillMaterialBox(QComboBox& box, const TVELTRNData* data, TVELTIntakePath route);
// The particle sizes for an inhaled aerosol, 5 µm chosen; "-" otherwise.
void FillAmadBox(QComboBox& box, const TVELTRNData* data, TVELTIntakePath route, int material);

} // namespace kam
