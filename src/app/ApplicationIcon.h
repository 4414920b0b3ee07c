#pragma once

#include <QIcon>

namespace kam {

// The program's icon, drawn from its SVG (compiled into the program) at the sizes a desktop
// shows, so that the window carries it wherever the program runs.
QIcon ApplicationIcon();

} // namespace kam
