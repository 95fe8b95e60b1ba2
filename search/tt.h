// The transposition table: one slot per key, replaced by depth only; with
// helper threads, also whenever it holds an earlier search's entry.
#pragma once

#include <cstdint>

#include "eval/cache.h"
#include "platform/build.h"
#include "position/slots.h"
#include "position/state.h"

struct Worker;  // search/search.h

// A transposition-table entry. The data word packs, low to high, the score
// and the depth (16 bits each: both stay below 32064 either way), the bound
// (0..3) and the move's squares (8 bits each), and in the top 8 bits the
// generation of the search that stored it, which only a search with helper
// threads looks at.
template <class Rules>
struct TtEntryFor {
    SharedSlot slot;
};
template <>
struct TtEntryFor<WindowsRules> {
    SharedSlot slot;
    uint64_t unused[2];  // the Windows table keeps 32-byte entries
};
using TtEntry = TtEntryFor<BuildRules>;

// What a transposition-table entry holds, unpacked.
struct TtData {
    int score, depth, bound, move_from, move_to;
};

inline uint64_t pack_tt_data(const TtData& d) {
    return static_cast<uint64_t>(static_cast<uint16_t>(d.score)) |
           static_cast<uint64_t>(static_cast<uint16_t>(d.depth)) << 16 |
           static_cast<uint64_t>(static_cast<uint8_t>(d.bound)) << 32 |
           static_cast<uint64_t>(static_cast<uint8_t>(d.move_from)) << 40 |
           static_cast<uint64_t>(static_cast<uint8_t>(d.move_to)) << 48;
}

inline TtData unpack_tt_data(uint64_t w) {
    return {static_cast<int16_t>(w & 0xFFFF), static_cast<int16_t>(w >> 16 & 0xFFFF),
            static_cast<int>(w >> 32 & 0xFF), static_cast<int>(w >> 40 & 0xFF),
            static_cast<int>(w >> 48 & 0xFF)};
}

// The table's size at the start, by build; an interface's "Hash" gives it
// another. The fuzz build clears its tables for every input: a small
// table keeps that cheap, and its searches are a few dozen nodes long.
inline constexpr int linux_tt_entries = 1198372;
inline constexpr int windows_tt_entries = 524288;
#if VERDALO_FUZZ
inline constexpr int DEFAULT_TT_ENTRIES = 4096;
#else
inline constexpr int DEFAULT_TT_ENTRIES = build_choice(linux_tt_entries, windows_tt_entries);
#endif

// The table every search thread shares, tt_entries long; null until the
// first new game (search/hashtables.h allocates it).
extern TtEntry* tt;
extern int tt_entries;

inline uint64_t tt_slot(uint64_t key) {
    return slot_of(key, static_cast<uint64_t>(tt_entries),
                   static_cast<uint64_t>(DEFAULT_TT_ENTRIES));
}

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
// score. In a search with helper threads a deeper result of an earlier
// search (another generation) gives way as well.
void tt_store(Worker& w, int bound, int depth, int score, int move_from, int move_to);

// tt_new_search() starts the next generation (1 to 255, then round again),
// which the search's stores carry. Between searches only.
void tt_new_search();

// tt_hashfull() is the permille of the table in use, from its first
// thousand entries (the table has no ages: an entry once written stays in
// use), as UCI's "hashfull" tells it.
int tt_hashfull();
