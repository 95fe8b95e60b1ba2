// Where a position's key lives in a hash table (the transposition table,
// the evaluation cache), for whatever size it was given.
#pragma once

#include <cstdint>

#include "position/state.h"

// The key of the position on the board: key_hi high, key_lo low.
inline uint64_t position_key(const Position& pos) {
    return static_cast<uint64_t>(pos.key_hi) << 32 | pos.key_lo;
}

// slot_of() maps a key onto a table of `entries` slots. At the build's
// usual size the slot is the key modulo that size, a constant, so the
// division becomes a multiplication and the search is the one the build
// has always made. Any other size (an interface's "Hash") takes the high
// half of key * entries: as cheap, spread as evenly, and never past the
// last slot in use, however small or large the table.
inline uint64_t slot_of(uint64_t key, uint64_t entries, uint64_t usual_entries) {
    if (entries == usual_entries) return key % usual_entries;
    return static_cast<uint64_t>((static_cast<unsigned __int128>(key) * entries) >> 64);
}
