// Hash-table memory on Linux: a mapping of its own for every table,
// aligned to 2 MiB and marked for transparent huge pages.
//
// A table is not taken from the heap: the heap keeps what is freed for
// its next blocks, so a table given back after a change of size stayed
// resident, and every change of the Hash option left the program larger
// (hundreds of megabytes after a few). A mapping of its own goes back to
// the system whole when the table is released.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>

#include "platform/platform.h"

static constexpr size_t LARGE_PAGE = 2u << 20;

// The page before a table holds where its mapping begins and how long it
// is, so that release_table() needs only the table's address.
struct MappingRecord {
    void* start;
    size_t length;
};

static size_t system_page() {
    const long page = sysconf(_SC_PAGESIZE);
    return page > 0 ? static_cast<size_t>(page) : 4096;
}

void* allocate_table(size_t bytes) {
    const size_t page = system_page();
    if (bytes > SIZE_MAX - 2 * LARGE_PAGE) return nullptr;
    const size_t rounded = (bytes + LARGE_PAGE - 1) / LARGE_PAGE * LARGE_PAGE;
    // One large page more than the table: somewhere in it a 2 MiB
    // boundary has a page in front of it for the record.
    const size_t length = rounded + LARGE_PAGE;
    void* mapped =
        mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return nullptr;
    const uintptr_t base = reinterpret_cast<uintptr_t>(mapped);
    const uintptr_t table = (base + page + LARGE_PAGE - 1) / LARGE_PAGE * LARGE_PAGE;
    const uintptr_t start = table - page;
    const uintptr_t end = table + rounded;
    // What lies before the record's page and after the table goes back.
    if (start > base) munmap(mapped, start - base);
    if (base + length > end) munmap(reinterpret_cast<void*>(end), base + length - end);
    *reinterpret_cast<MappingRecord*>(start) = {reinterpret_cast<void*>(start), end - start};
#ifdef MADV_HUGEPAGE
    madvise(reinterpret_cast<void*>(table), rounded, MADV_HUGEPAGE);
#endif
    return reinterpret_cast<void*>(table);
}

void release_table(void* block) {
    if (block == nullptr) return;
    const MappingRecord record =
        *reinterpret_cast<const MappingRecord*>(static_cast<char*>(block) - system_page());
    munmap(record.start, record.length);
}

// The kernel's own estimate of what can be had without swapping
// (MemAvailable counts the caches it would drop); without it, the pages
// that are free.
uint64_t free_memory_bytes() {
    if (std::FILE* f = std::fopen("/proc/meminfo", "r")) {
        char line[256];
        unsigned long long kib = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, f))
            found = std::sscanf(line, "MemAvailable: %llu kB", &kib) == 1;
        std::fclose(f);
        if (found) return static_cast<uint64_t>(kib) << 10;
    }
    const long pages = sysconf(_SC_AVPHYS_PAGES), page_size = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || page_size <= 0) return 0;
    return static_cast<uint64_t>(pages) * static_cast<uint64_t>(page_size);
}
