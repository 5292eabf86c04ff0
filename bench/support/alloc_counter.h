#pragma once
// Counts heap allocations so benchmarks can report "allocs_per_iter".

namespace mavo::bench {
/// Allocations made so far on the calling thread. A benchmark measures on one thread; a
/// booted host's own workers (loading, sound) allocate when they please and are not its cost.
long Allocations();
}  // namespace mavo::bench
