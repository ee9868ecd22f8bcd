#pragma once

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace platform {

// Stores that keep memory for reuse mark what they hold but have not handed
// out, so that in sanitized builds a use of a record after it was given back
// is still reported. Both do nothing in other builds.
inline void MarkMemoryUnused(void* memory, size_t size) {
#if defined(__SANITIZE_ADDRESS__)
    ASAN_POISON_MEMORY_REGION(memory, size);
#else
    (void)memory;
    (void)size;
#endif
}

inline void MarkMemoryUsed(void* memory, size_t size) {
#if defined(__SANITIZE_ADDRESS__)
    ASAN_UNPOISON_MEMORY_REGION(memory, size);
#else
    (void)memory;
    (void)size;
#endif
}

}  // namespace platform
