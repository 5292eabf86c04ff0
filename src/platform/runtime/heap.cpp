/*
 * Adjusts glibc's allocator; built against another C library, both functions do nothing.
 */
#include "platform/runtime/heap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace mavo::heap {

void ShareArenas() {
#if defined(__GLIBC__)
    // The static makes the setting run only once.
    static const bool done = mallopt(M_ARENA_MAX, 2) == 1;
    (void)done;
#endif
}

void ReturnFreeMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace mavo::heap
