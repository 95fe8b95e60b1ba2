// Hash-table memory on Linux: aligned to 2 MiB and marked for transparent
// huge pages.
#include <sys/mman.h>

#include <cstdlib>

#include "platform/platform.h"

static constexpr size_t LARGE_PAGE = 2u << 20;

void* allocate_table(size_t bytes) {
    const size_t rounded = (bytes + LARGE_PAGE - 1) / LARGE_PAGE * LARGE_PAGE;
    void* block = std::aligned_alloc(LARGE_PAGE, rounded);
    if (block != nullptr) madvise(block, rounded, MADV_HUGEPAGE);
    return block;
}

void release_table(void* block) { std::free(block); }
