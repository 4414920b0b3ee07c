#pragma once

#include <QString>

#include <functional>

namespace kam {

class TBasicRNX;
class TQSRNXPanel;
class TVELTRNDosesData;

// Loads the radionuclide chosen in a view's panel. When its dose data file cannot be read, the
// error is shown and the previous radionuclide is loaded again and shown in the panel (with
// `filling` set meanwhile, so that the panel's change is not taken for a new choice); false
// then.
bool LoadChosenRadionuclide(TVELTRNDosesData& data, const TBasicRNX& rnx, TQSRNXPanel& panel,
                            bool& filling, const std::function<void(const QString&)>& showError);

} // namespace kam
