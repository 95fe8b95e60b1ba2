// Probe and store of the transposition table.
#include "search/tt.h"

#include "search/search.h"

TtEntry* tt;
int tt_entries;

// The generation of the search that runs, which every store marks its
// entry with. Written between searches only, so the helpers, which a
// signal starts after it, read it as it stands.
static uint64_t tt_generation = 1;

static uint64_t generation_of(uint64_t data) { return data >> 56; }

void tt_new_search() { tt_generation = tt_generation % 255 + 1; }

bool tt_probe(const Position& pos, TtData& found) {
    uint64_t d;
    if (!tt[tt_index(pos)].slot.load(position_key(pos), d)) return false;
    found = unpack_tt_data(d);
    return true;
}

void tt_store(Worker& w, int bound, int depth, int score, int move_from, int move_to) {
    SharedSlot& slot = tt[tt_index(w.pos)].slot;
    const uint64_t old = slot.raw_data();
    // Replaced by depth only, whatever position the slot held. Helper
    // threads search several times the nodes a thread would, and a slot
    // that only a deeper result may take soon holds deep results of
    // positions long gone from the board: in a game the table fills up
    // with them move by move, and the threads, which share their work
    // through it, lose it. With helpers an earlier search's entry gives
    // way to any result.
    const bool kept = depth < unpack_tt_data(old).depth &&
                      (w.shared->count == 1 || generation_of(old) == tt_generation);
    if (kept) return;
    slot.store(position_key(w.pos),
               pack_tt_data({score, depth, bound, move_from, move_to}) | tt_generation << 56);
    w.tt_stores++;
}

int tt_hashfull() {
    const int sample = tt_entries < 1000 ? tt_entries : 1000;
    int used = 0;
    for (int i = 0; i < sample; i++)
        if (unpack_tt_data(tt[i].slot.raw_data()).bound != 0) used++;
    return sample > 0 ? used * 1000 / sample : 0;
}
