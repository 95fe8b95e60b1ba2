// Hash-table memory in WebAssembly: the module's one linear memory, which
// grows up to the maximum the build gives it.
#include <emscripten/heap.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/platform.h"

// The tables are probed a cache line at a time.
static constexpr size_t CACHE_LINE = 64;

void* allocate_table(size_t bytes) {
    const size_t rounded = (bytes + CACHE_LINE - 1) / CACHE_LINE * CACHE_LINE;
    return std::aligned_alloc(CACHE_LINE, rounded);
}

void release_table(void* block) { std::free(block); }

// What the memory may still grow by: the build's maximum less the top of
// the heap.
uint64_t free_memory_bytes() {
    const size_t top = reinterpret_cast<size_t>(sbrk(0));
    const size_t most = emscripten_get_heap_max();
    return most > top ? most - top : 0;
}
