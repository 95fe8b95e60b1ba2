// The evaluation cache: complete scores by position, read before any term
// is worked out and written by every evaluation that ran in full (the
// endings' own scores too).
#pragma once

#include <cstdint>

#include "position/slots.h"
#include "position/state.h"

// A cache entry whose score is this counts as empty.
inline constexpr int EMPTY_EVAL_SCORE = -32000;

inline EvalCacheEntry& eval_cache_entry() { return eval_cache[eval_cache_slot(position_key())]; }

// store_eval() remembers a complete score of the current position, seen
// from colour, in its slot.
inline void store_eval(int score, int colour) {
    EvalCacheEntry& e = eval_cache_entry();
    e.key_lo = static_cast<int32_t>(key_lo);
    e.key_hi = static_cast<int32_t>(key_hi);
    e.score = score;
    e.side = colour;
}

// cached_eval() finds the current position's score for the side to move.
inline bool cached_eval(int& score) {
    const EvalCacheEntry& e = eval_cache_entry();
    if (static_cast<uint32_t>(e.key_lo) != key_lo || static_cast<uint32_t>(e.key_hi) != key_hi ||
        e.side != side || e.score == EMPTY_EVAL_SCORE)
        return false;
    score = e.score;
    return true;
}
