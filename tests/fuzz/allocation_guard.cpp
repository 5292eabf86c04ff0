// A junk size that a member turns into one giant allocation is a fault even where the
// allocation would succeed: on a phone, and on a shared test machine, it takes the memory
// of everything else. Any single request above 2 GiB stops the walk and says so.
//
// Under the address sanitizer its allocator does the same (`max_allocation_size_mb`).

#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
constexpr std::size_t kLargest = std::size_t(2) << 30;

void* Allocate(std::size_t size) {
    if (size > kLargest) {
        std::fprintf(stderr, "an allocation of %zu bytes: a size from junk reached the allocator\n", size);
        std::abort();
    }
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() { return "max_allocation_size_mb=2048:allocator_may_return_null=0"; }
#else
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#endif
