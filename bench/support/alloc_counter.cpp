#include "alloc_counter.h"

#include <cstdlib>
#include <new>

namespace mavo::bench {
std::atomic<long> allocations{0};
}

// Replacing the global allocation functions is how a benchmark sees every allocation.
void* operator new(std::size_t size) {
    mavo::bench::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
