// The transposition table: one slot per key, replaced by depth only.
#pragma once

#include <cstdint>

#include "position/state.h"

// tt_index() is the slot of the current key: the 64-bit key (key_hi high,
// key_lo low) modulo the number of entries.
inline uint32_t tt_index() {
    const uint64_t key = static_cast<uint64_t>(key_hi) << 32 | key_lo;
    return static_cast<uint32_t>(key % static_cast<uint64_t>(tt_entries));
}

// tt_probe() gives the entry of the current position, or nullptr when its
// slot holds another key. The caller counts probes and hits.
const TtEntry* tt_probe();

// tt_store() writes the current position's result into its slot unless the
// slot holds a deeper result. The caller shapes the score.
void tt_store(int bound, int depth, int score, int move_from, int move_to);
