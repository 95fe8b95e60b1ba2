// The evaluation cache: complete scores by position, read before any term
// is worked out and written by every evaluation that ran in full (the
// endings' own scores too).
#pragma once

#include <cstdint>

#include "eval/state.h"
#include "position/slots.h"
#include "position/state.h"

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
