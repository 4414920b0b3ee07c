#pragma once

#include "ChartToolBar.h"

#include <QIcon>

namespace kam {

// The toolbar's small pictures, drawn rather than loaded.
QIcon ToolBarIcon(TQSToolBarOption option, int size);

} // namespace kam
