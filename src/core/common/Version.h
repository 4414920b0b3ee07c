#pragma once

namespace kam {

inline constexpr const char* ProgramVersion = "3.01.05.18";

} // namespace kam
