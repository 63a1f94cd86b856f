// Counts the heap allocations made through operator new in the whole
// program, so that a benchmark can show that its loop makes none.
#pragma once

#include <cstddef>

std::size_t AllocationCount();
