#pragma once

#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace kam {

class TBasicRNX;
class TQSRNXPanel;
class TVELTRNDosesData;

// Loads the radionuclide chosen in a view's panel. When its dose data file cannot be read, the
// error is shown and the previous radionuclide is loaded again and shown in the panel (with
// `filling` set meanwhile, so that the panel's change is not taken for a new choice); false
// then.
// Restricts a view's panel to the radionuclides that have a dose data file.
void OfferOnly(TQSRNXPanel& panel, const std::vector<std::string>& names);
// Shows `name` in the panel; false when the panel does not offer it.
bool ShowInPanel(TQSRNXPanel& panel, const std::string& name);

bool LoadChosenRadionuclide(TVELTRNDosesData& data, const TBasicRNX& rnx, TQSRNXPanel& panel,
                            bool& filling, const std::function<void(const QString&)>& showError);

} // namespace kam
