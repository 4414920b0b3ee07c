#pragma once

#include <cstddef>

namespace kam::bench {

// Heap allocations made through operator new since the program started.
std::size_t AllocationCount();

} // namespace kam::bench
