// The evaluation cache: complete scores by position, read before any term
// is worked out and written by every evaluation that ran in full (the
// endings' own scores too).
#pragma once

#include <cstdint>

#include "eval/state.h"
#include "platform/build.h"
#include "position/slots.h"
#include "position/state.h"

// An evaluation-cache entry: the data word is the score (low half) and the
// side it is seen from (high half).
struct EvalCacheEntry {
    SharedSlot slot;
};

// The cache's size at the start, by build; an interface's "Hash" gives it
// another. The fuzz build clears its tables for every input: a small
// cache keeps that cheap, and its searches are a few dozen nodes long.
inline constexpr int linux_eval_cache_entries = 65536;
inline constexpr int windows_eval_cache_entries = 524288;
#if VERDALO_FUZZ
inline constexpr int DEFAULT_EVAL_CACHE_ENTRIES = 1024;
#else
inline constexpr int DEFAULT_EVAL_CACHE_ENTRIES =
    build_choice(linux_eval_cache_entries, windows_eval_cache_entries);
#endif

// The cache every search thread shares, eval_cache_entries long; null
// until the first new game (search/hashtables.h allocates it).
extern EvalCacheEntry* eval_cache;
extern int eval_cache_entries;

inline uint64_t eval_cache_slot(uint64_t key) {
    return slot_of(key, static_cast<uint64_t>(eval_cache_entries),
                   static_cast<uint64_t>(DEFAULT_EVAL_CACHE_ENTRIES));
}

// A cache entry whose score is this counts as empty.
inline constexpr int EMPTY_EVAL_SCORE = -32000;

inline EvalCacheEntry& eval_cache_entry(const Position& pos) {
    return eval_cache[eval_cache_slot(position_key(pos))];
}

inline uint64_t pack_eval(int score, int colour) {
    return static_cast<uint32_t>(score) | static_cast<uint64_t>(static_cast<uint32_t>(colour))
                                              << 32;
}

// store_eval() remembers a complete score of the current position, seen
// from colour, in its slot.
inline void store_eval(const Position& pos, int score, int colour) {
    eval_cache_entry(pos).slot.store(position_key(pos), pack_eval(score, colour));
}

// cached_eval() finds the current position's score for the side to move.
inline bool cached_eval(const Position& pos, int& score) {
    uint64_t d;
    if (!eval_cache_entry(pos).slot.load(position_key(pos), d)) return false;
    const int s = static_cast<int32_t>(d & 0xFFFFFFFF);
    if (static_cast<int32_t>(d >> 32) != pos.side || s == EMPTY_EVAL_SCORE) return false;
    score = s;
    return true;
}
