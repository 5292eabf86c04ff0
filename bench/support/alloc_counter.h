#pragma once
// Counts heap allocations so benchmarks can report "allocs_per_iter".

#include <atomic>
#include <cstddef>

namespace mavo::bench {
extern std::atomic<long> allocations;
inline long Allocations() { return allocations.load(std::memory_order_relaxed); }
}  // namespace mavo::bench
