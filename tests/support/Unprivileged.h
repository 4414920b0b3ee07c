#pragma once

// Root reads every file whatever its mode, so a test of a refused read gives up root first.
// That cannot be undone: call it only in the child process of a death test.
#include <cstdlib>
#include <unistd.h>

namespace kam::testing_fixtures {

inline void GiveUpRoot() {
    constexpr uid_t Nobody = 65534;
    if (::geteuid() == 0 && (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0))
        std::_Exit(3);
}

} // namespace kam::testing_fixtures
