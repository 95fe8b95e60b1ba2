// Hash-table memory on Windows: plain heap blocks.
#include <cstdlib>

#include "platform/platform.h"

void* allocate_table(size_t bytes) { return std::malloc(bytes); }

void release_table(void* block) { std::free(block); }
