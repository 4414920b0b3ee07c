#pragma once

#include <QIcon>

namespace kam {

enum TMixtureIcon { iconTop, iconUp, iconDown, iconBottom, iconAdd, iconRemove, iconClear };

// The pictures of the radionuclides page's tool buttons (a TMixtureIcon).
QIcon MixtureToolIcon(int icon);

} // namespace kam
