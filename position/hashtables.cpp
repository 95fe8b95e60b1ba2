// The two hash tables: allocated once at the first new game, zeroed by
// every new game and set-up, released only on the way out.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"
#include "position/position.h"

static constexpr int TT_ENTRIES = position_tuning.tt_entries;
static constexpr int EVAL_CACHE_ENTRIES = position_tuning.eval_cache_entries;

// allocate_hash_tables() sets the table sizes and, the first time only,
// allocates both blocks; without memory the program cannot play.
void allocate_hash_tables() {
    tt_entries = TT_ENTRIES;
    eval_cache_entries = EVAL_CACHE_ENTRIES;
    if (tt == nullptr) tt = static_cast<TtEntry*>(allocate_table(sizeof(TtEntry) * TT_ENTRIES));
    if (eval_cache == nullptr)
        eval_cache = static_cast<EvalCacheEntry*>(
            allocate_table(sizeof(EvalCacheEntry) * EVAL_CACHE_ENTRIES));
    if (tt == nullptr || eval_cache == nullptr) {
        std::printf("Sin memoria suficiente para las hash.\n");
        std::fflush(stdout);
        std::exit(1);
    }
}

// clear_hash_tables() forgets every stored search result and evaluation.
void clear_hash_tables() {
    if (tt == nullptr || eval_cache == nullptr) return;  // not yet allocated: nothing stored
    std::memset(tt, 0, sizeof(TtEntry) * static_cast<size_t>(tt_entries));
    std::memset(eval_cache, 0, sizeof(EvalCacheEntry) * static_cast<size_t>(eval_cache_entries));
}

void free_hash_tables() {
    release_table(tt);
    release_table(eval_cache);
    tt = nullptr;
    eval_cache = nullptr;
}
