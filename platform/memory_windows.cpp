// Hash-table memory on Windows: plain heap blocks.
#include <windows.h>

#include <cstdlib>

#include "platform/platform.h"

void* allocate_table(size_t bytes) { return std::malloc(bytes); }

void release_table(void* block) { std::free(block); }

// What the system reports as physical memory available: a block larger
// than that is granted from the page file and the system grinds or ends
// the program while the table is cleared.
uint64_t free_memory_bytes() {
    MEMORYSTATUSEX status;
    status.dwLength = sizeof status;
    if (!GlobalMemoryStatusEx(&status)) return 0;
    return static_cast<uint64_t>(status.ullAvailPhys);
}
