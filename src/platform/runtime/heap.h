#pragma once
// How the process's heap hands memory back. A session loads and frees the same kinds of assets
// map after map, much of it on the worker threads; without these, the allocator keeps the freed
// memory in free lists of its own and the process grows by several percent over a long run
// while what it uses stays the same.

namespace mavo::heap {

/// Lets all threads share two allocator arenas instead of one each, so that memory a worker
/// freed serves the next allocation on any thread. Call before the workers start: a thread's
/// arena is chosen at its first allocation.
void ShareArenas();

/// Hands free memory in the middle of the heap back to the system (a map change's peak leaves
/// much of it). Costs about a millisecond for each hundred MB of heap.
void ReturnFreeMemory();

}  // namespace mavo::heap
