// Probe and store of the transposition table.
#include "search/tt.h"

#include "search/search.h"

const TtEntry* tt_probe() {
    const TtEntry& e = tt[tt_index()];
    if (e.key_lo == static_cast<int32_t>(key_lo) && e.key_hi == static_cast<int32_t>(key_hi))
        return &e;
    return nullptr;
}

void tt_store(int bound, int depth, int score, int move_from, int move_to) {
    TtEntry& e = tt[tt_index()];
    if (depth < e.depth) return;
    e.key_lo = static_cast<int32_t>(key_lo);
    e.key_hi = static_cast<int32_t>(key_hi);
    // Every value fits its field (see TtEntry).
    e.bound = static_cast<decltype(e.bound)>(bound);
    e.depth = static_cast<decltype(e.depth)>(depth);
    e.score = static_cast<decltype(e.score)>(score);
    e.move_from = static_cast<decltype(e.move_from)>(move_from);
    e.move_to = static_cast<decltype(e.move_to)>(move_to);
    tt_stores++;
}
