// The transposition table: one slot per key, replaced by depth only.
#pragma once

#include <cstdint>

#include "position/slots.h"
#include "position/state.h"

struct Worker;  // search/search.h

// tt_index() is the slot of the current key in the table in use.
inline uint64_t tt_index(const Position& pos) { return tt_slot(position_key(pos)); }

// tt_prefetch_key() starts loading the slot of the given key (key_hi high,
// key_lo low).
inline void tt_prefetch_key(uint64_t key) { __builtin_prefetch(&tt[tt_slot(key)]); }

// tt_prefetch() starts loading the current key's slot into the cache, for
// a probe that follows soon: the table is far larger than the caches.
inline void tt_prefetch(const Position& pos) { __builtin_prefetch(&tt[tt_index(pos)]); }

// eval_cache_prefetch() starts loading the evaluation cache's slot of the
// current position, which the evaluation reads before anything else.
inline void eval_cache_prefetch(const Position& pos) {
    __builtin_prefetch(&eval_cache[eval_cache_slot(position_key(pos))]);
}

// tt_probe() gives what the table holds for the current position, or
// false when its slot holds another key. The caller counts probes and
// hits.
bool tt_probe(const Position& pos, TtData& found);

// tt_store() writes the current position's result into its slot unless the
// slot holds a deeper result, and counts the store. The caller shapes the
// score.
void tt_store(Worker& w, int bound, int depth, int score, int move_from, int move_to);

// tt_hashfull() is the permille of the table in use, from its first
// thousand entries (the table has no ages: an entry once written stays in
// use), as UCI's "hashfull" tells it.
int tt_hashfull();
