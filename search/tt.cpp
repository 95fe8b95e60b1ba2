// Probe and store of the transposition table.
#include "search/tt.h"

#include "search/search.h"

TtEntry* tt;
int tt_entries;

bool tt_probe(const Position& pos, TtData& found) {
    uint64_t d;
    if (!tt[tt_index(pos)].slot.load(position_key(pos), d)) return false;
    found = unpack_tt_data(d);
    return true;
}

void tt_store(Worker& w, int bound, int depth, int score, int move_from, int move_to) {
    SharedSlot& slot = tt[tt_index(w.pos)].slot;
    // Replaced by depth only, whatever position the slot held.
    if (depth < unpack_tt_data(slot.raw_data()).depth) return;
    slot.store(position_key(w.pos), pack_tt_data({score, depth, bound, move_from, move_to}));
    w.tt_stores++;
}

int tt_hashfull() {
    const int sample = tt_entries < 1000 ? tt_entries : 1000;
    int used = 0;
    for (int i = 0; i < sample; i++)
        if (unpack_tt_data(tt[i].slot.raw_data()).bound != 0) used++;
    return sample > 0 ? used * 1000 / sample : 0;
}
