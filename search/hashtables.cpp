// Allocation, clearing and release of the two hash tables.
#include "search/hashtables.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"

// Manages the two search tables as pairs of a pointer and an entry count. A null pointer, not the
// count, marks a table as absent: allocation fills only null pointers, and clearing does nothing
// while either is null. Clearing takes its byte length from the counts, so pointer and count must
// change together.
void allocate_hash_tables() {
    if (tt == nullptr) {
        tt_entries = DEFAULT_TT_ENTRIES;
        tt = static_cast<TtEntry*>(allocate_table(sizeof(TtEntry) * DEFAULT_TT_ENTRIES));
    }
    if (eval_cache == nullptr) {
        eval_cache_entries = DEFAULT_EVAL_CACHE_ENTRIES;
        eval_cache = static_cast<EvalCacheEntry*>(
            allocate_table(sizeof(EvalCacheEntry) * DEFAULT_EVAL_CACHE_ENTRIES));
    }
    if (tt == nullptr || eval_cache == nullptr) {
        std::printf("Sin memoria suficiente para las hash.\n");
        std::fflush(stdout);
        std::exit(1);
    }
}

void clear_hash_tables() {
    if (tt == nullptr || eval_cache == nullptr) return;  // not yet allocated: nothing stored
    std::memset(static_cast<void*>(tt), 0, sizeof(TtEntry) * static_cast<size_t>(tt_entries));
    std::memset(static_cast<void*>(eval_cache), 0,
                sizeof(EvalCacheEntry) * static_cast<size_t>(eval_cache_entries));
}

bool resize_hash_tables(int tt_count, int eval_cache_count) {
    if (tt_count < 1 || eval_cache_count < 1) return false;
    // Both new blocks first: the old tables go only once both are had.
    void* new_tt = allocate_table(sizeof(TtEntry) * static_cast<size_t>(tt_count));
    void* new_cache =
        new_tt ? allocate_table(sizeof(EvalCacheEntry) * static_cast<size_t>(eval_cache_count))
               : nullptr;
    if (new_tt == nullptr || new_cache == nullptr) {
        // Only the first block can be held here, because the second is not requested unless the
        // first succeeded.
        release_table(new_tt);
        return false;
    }
    free_hash_tables();
    tt = static_cast<TtEntry*>(new_tt);
    eval_cache = static_cast<EvalCacheEntry*>(new_cache);
    tt_entries = tt_count;
    eval_cache_entries = eval_cache_count;
    // Must follow the count assignments: with the old counts, shrinking a table would write past
    // its new block.
    clear_hash_tables();
    return true;
}

void free_hash_tables() {
    release_table(tt);
    release_table(eval_cache);
    // Nulling lets a later allocate_hash_tables() start again at the default sizes.
    tt = nullptr;
    eval_cache = nullptr;
}
