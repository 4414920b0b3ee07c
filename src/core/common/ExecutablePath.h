#pragma once

#include <filesystem>

namespace kam {

// The running program's file; `argv0` serves where the system cannot tell.
std::filesystem::path ExecutablePath(const char* argv0);

} // namespace kam
