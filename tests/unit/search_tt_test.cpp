// The transposition table: the slot rule, replacement by depth, and how
// the search caps bounds and counts mate scores from the stored position.
#include <gtest/gtest.h>

#include <memory>

#include "position/position.h"
#include "position/setup.h"
#include "search/search.h"
#include "search/tt.h"
#include "support/search_fixture.h"
#include "support/worker.h"

namespace {

// Puts the search at a given distance from the root without moving.
void at_ply(Worker& w, int p) {
    // Earlier plies have no move lists of their own here, so list_start[p] is set by hand. The
    // moves of ply p then begin at index 0, and their end goes to list_start[p + 1]. Without it
    // the search would start from whatever index an earlier call had left.
    w.pos.ply = p;
    w.pos.list_start[p] = 0;
}

// Changes the key alone and leaves the board as it is. The table then takes the same board for
// another position, which lets a test pick the slot it wants.
void set_key(Worker& w, uint64_t key) {
    w.pos.key_hi = static_cast<uint32_t>(key >> 32);
    w.pos.key_lo = static_cast<uint32_t>(key);
}

// The high half is widened before the shift, because shifting a 32-bit value by 32 is undefined.
uint64_t current_key(Worker& w) { return static_cast<uint64_t>(w.pos.key_hi) << 32 | w.pos.key_lo; }

// White mates with Rd8; Black mates with ...Rh1 whatever it plays first.
constexpr const char* WHITE_MATES_IN_ONE = "6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1";
constexpr const char* BLACK_TO_MOVE_IS_MATED = "7k/5K2/8/p7/8/8/8/6R1 b - - 0 1";

TEST(TranspositionTable, SlotIsTheKeyModuloTheEntries) {
    TestWorker worker;
    Worker& w = *worker;

    set_up_node_search(w, "8/8/8/4k3/8/8/8/4K3 w - - 0 1");
    set_key(w, 0x0000000100000005ull);
    EXPECT_EQ(tt_index(w.pos), (0x0000000100000005ull) % static_cast<uint64_t>(tt_entries));
    set_key(w, static_cast<uint64_t>(tt_entries) * 7 + 3);
    EXPECT_EQ(tt_index(w.pos), 3u);
}

TEST(TranspositionTable, FreshTableMisses) {
    TestWorker worker;
    Worker& w = *worker;

    set_up_node_search(w, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    TtData e;
    EXPECT_FALSE(tt_probe(w.pos, e));
}

TEST(TranspositionTable, ReplacementIsByDepthOnly) {
    TestWorker worker;
    Worker& w = *worker;

    set_up_node_search(w, "8/8/8/4k3/8/8/8/4K3 w - - 0 1");
    const uint64_t a = current_key(w);
    const uint64_t b = a + static_cast<uint64_t>(tt_entries);  // same slot, other key
    w.tt_stores = 0;
    tt_store(w, BOUND_EXACT, 5, 40, 25, 35);
    EXPECT_EQ(w.tt_stores, 1);

    set_key(w, b);
    tt_store(w, BOUND_LOWER, 3, -7, 25, 34);
    EXPECT_EQ(w.tt_stores, 1) << "a shallower store is dropped";
    TtData e;
    EXPECT_FALSE(tt_probe(w.pos, e));
    set_key(w, a);
    ASSERT_TRUE(tt_probe(w.pos, e));
    EXPECT_EQ(e.depth, 5);

    set_key(w, b);
    tt_store(w, BOUND_LOWER, 5, -7, 25, 34);
    EXPECT_EQ(w.tt_stores, 2) << "an equally deep store replaces another position";
    ASSERT_TRUE(tt_probe(w.pos, e));
    EXPECT_EQ(e.bound, BOUND_LOWER);
    EXPECT_EQ(e.depth, 5);
    EXPECT_EQ(e.score, -7);
    EXPECT_EQ(e.move_from, 25);
    EXPECT_EQ(e.move_to, 34);
    set_key(w, a);
    EXPECT_FALSE(tt_probe(w.pos, e));
}

// With helper threads an earlier search's entry gives way to any result,
// while within one search the depth rules as with one thread; one thread
// never looks at the generation.
TEST(TranspositionTable, WithHelpersAnEarlierSearchsEntryGivesWay) {
    TestWorker worker;
    Worker& w = *worker;

    set_up_node_search(w, "8/8/8/4k3/8/8/8/4K3 w - - 0 1");
    const uint64_t a = current_key(w);
    const uint64_t b = a + static_cast<uint64_t>(tt_entries);  // same slot, other key
    const auto stored_depth = [&](uint64_t key) {
        set_key(w, key);
        TtData e;
        return tt_probe(w.pos, e) ? e.depth : -1;
    };
    SharedState helpers;
    helpers.count = 4;

    w.shared = &helpers;
    tt_new_search();
    set_key(w, a);
    tt_store(w, BOUND_EXACT, 9, 40, 25, 35);
    set_key(w, b);
    tt_store(w, BOUND_LOWER, 3, -7, 25, 34);
    EXPECT_EQ(stored_depth(a), 9) << "the same search: a shallower store is dropped";

    tt_new_search();
    set_key(w, b);
    tt_store(w, BOUND_LOWER, 3, -7, 25, 34);
    EXPECT_EQ(stored_depth(b), 3) << "the next search replaces what the last one left";
    set_key(w, a);
    tt_store(w, BOUND_EXACT, 2, 40, 25, 35);
    EXPECT_EQ(stored_depth(b), 3) << "and then keeps its own deeper entry";

    // One thread: depth only, whatever search wrote the slot.
    w.shared = &shared_state;
    ASSERT_EQ(shared_state.count, 1);
    tt_new_search();
    set_key(w, a);
    tt_store(w, BOUND_EXACT, 2, 40, 25, 35);
    EXPECT_EQ(stored_depth(b), 3);
}

TEST(TranspositionTable, ABoundCountsOnlyFromItsDepth) {
    TestWorker worker;
    Worker& w = *worker;

    set_up_node_search(w, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    at_ply(w, 0);
    tt_store(w, BOUND_EXACT, 2, 123, 0, 0);
    w.nodes = 0;
    EXPECT_EQ(alpha_beta(w, -1000, 1000, 2, 0, 2), 123);
    EXPECT_EQ(w.nodes, 1);
    EXPECT_EQ(w.tt_hits, 1);

    // One ply deeper the entry gives its move but no cut-off.
    w.nodes = 0;
    w.tt_hits = 0;
    const int s = alpha_beta(w, -1000, 1000, 3, 0, 2);
    EXPECT_GT(w.nodes, 1);
    EXPECT_NE(s, 123);
}

TEST(TranspositionTable, ExactMateIsStoredFromThePositionAndReadFromTheNode) {
    TestWorker worker;
    Worker& w = *worker;

    set_up_node_search(w, WHITE_MATES_IN_ONE);
    at_ply(w, 2);
    EXPECT_EQ(alpha_beta(w, -INFINITE_SCORE, INFINITE_SCORE, 1, 0, 2), MATE_SCORE - 3);
    at_ply(w, 0);
    TtData e;
    ASSERT_TRUE(tt_probe(w.pos, e));
    EXPECT_EQ(e.bound, BOUND_EXACT);
    EXPECT_EQ(e.score, MATE_SCORE - 1) << "mate in one counted from the stored position";
    EXPECT_EQ(e.move_from, D1);
    EXPECT_EQ(e.move_to, D8);

    // Read back four plies from the root it is a mate at ply 5.
    at_ply(w, 4);
    w.nodes = 0;
    EXPECT_EQ(alpha_beta(w, -INFINITE_SCORE, INFINITE_SCORE, 1, 0, 2), MATE_SCORE - 5);
    EXPECT_EQ(w.nodes, 1);
}

TEST(TranspositionTable, StoredMateReadsBackRelativeToTheProbingNode) {
    TestWorker worker;
    Worker& w = *worker;

    // 31999 - 3 stored from ply 2 reads back at ply 4 as 31999 - 7: a
    // mate three plies from the stored position is seven from the root.
    set_up_node_search(w, WHITE_MATES_IN_ONE);
    tt_store(w, BOUND_EXACT, 20, MATE_SCORE - 3, D1, D8);
    at_ply(w, 4);
    w.nodes = 0;
    EXPECT_EQ(alpha_beta(w, -INFINITE_SCORE, INFINITE_SCORE, 1, 0, 2), MATE_SCORE - 7);
    EXPECT_EQ(w.nodes, 1);
}

TEST(TranspositionTable, LowerBoundIsCappedWithoutPlyAdjustment) {
    TestWorker worker;
    Worker& w = *worker;

    set_up_node_search(w, WHITE_MATES_IN_ONE);
    at_ply(w, 0);
    EXPECT_EQ(alpha_beta(w, 4000, 5000, 2, 0, 2), MATE_SCORE - 1) << "fail-soft: the mate itself";
    TtData e;
    ASSERT_TRUE(tt_probe(w.pos, e));
    EXPECT_EQ(e.bound, BOUND_LOWER);
    EXPECT_EQ(e.score, 31744);
    EXPECT_EQ(w.order.mate_killer[0].from, D1);
    EXPECT_EQ(w.order.mate_killer[0].to, D8);

    // The capped score is no mate score and reads back unchanged.
    at_ply(w, 3);
    w.nodes = 0;
    EXPECT_EQ(alpha_beta(w, 4000, 5000, 2, 0, 2), 31744);
    EXPECT_EQ(w.nodes, 1);
}

TEST(TranspositionTable, UpperBoundIsCapped) {
    TestWorker worker;
    Worker& w = *worker;

    set_up_node_search(w, BLACK_TO_MOVE_IS_MATED);
    at_ply(w, 0);
    EXPECT_EQ(alpha_beta(w, 0, 100, 2, 0, 2), 2 - MATE_SCORE);
    TtData e;
    ASSERT_TRUE(tt_probe(w.pos, e));
    EXPECT_EQ(e.bound, BOUND_UPPER);
    EXPECT_EQ(e.score, -31744);
}

TEST(TranspositionTable, ProbesAndHitsAreCounted) {
    TestWorker worker;
    Worker& w = *worker;

    set_up_node_search(w, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    at_ply(w, 0);
    w.tt_probes = w.tt_hits = w.nodes = 0;
    alpha_beta(w, -50, 50, 3, 0, 2);
    EXPECT_EQ(w.tt_probes, w.nodes) << "one probe per full-width node";
    EXPECT_LE(w.tt_hits, w.tt_probes);
}

}  // namespace
