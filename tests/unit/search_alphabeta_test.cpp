// The full-width node: draws, mate distance, the null-move conditions and
// the limits of the per-ply tables.
#include <gtest/gtest.h>

#include "eval/evaluate.h"
#include "position/position.h"
#include "position/setup.h"
#include "search/search.h"
#include "search/tt.h"
#include "support/search_fixture.h"

namespace {

// Puts the search at a given distance from the root without moving.
void at_ply(int p) {
    ply = p;
    list_start[p] = 0;
}

// Plays a game move given by its squares.
void play(int from, int to) {
    const int saved = ply;
    gen_moves();
    for (int i = list_start[ply]; i < list_start[ply + 1]; i++) {
        if (move_list[i].from == from && move_list[i].to == to) {
            make_move(i);
            ASSERT_TRUE(position_legal());
            ply = saved;
            return;
        }
    }
    FAIL() << "no move " << from << "-" << to;
}

// White is a queen up.
constexpr const char* QUEEN_UP = "4k3/pppp4/8/8/8/8/PPPP4/3QK1N1 w - - 0 1";

TEST(AlphaBeta, RepetitionSinceTheLastSetUpScoresZero) {
    set_up_node_search(QUEEN_UP);
    // Ng1-f3 Ke8-f8 Nf3-g1 Kf8-e8: the set-up position is back.
    play(G1, 46);
    play(E8, F8);
    play(46, G1);
    play(F8, E8);
    at_ply(0);
    EXPECT_EQ(alpha_beta(-INFINITE_SCORE, INFINITE_SCORE, 4, 0, 2), 0);
    EXPECT_EQ(nodes, 1) << "scored without searching";

    // Black, a queen down, takes the repetition when it can.
    unmake_move();
    ply = 0;
    EXPECT_EQ(alpha_beta(-INFINITE_SCORE, INFINITE_SCORE, 2, 0, 2), 0);

    // Without the knight's trip the queen counts.
    set_up_node_search(QUEEN_UP);
    at_ply(0);
    EXPECT_GT(alpha_beta(-INFINITE_SCORE, INFINITE_SCORE, 4, 0, 2), 300);
}

TEST(AlphaBeta, FiftyMoveRuleScoresZero) {
    struct Case {
        int fifty;
        bool draw;
    };
    for (Case c : {Case{99, false}, Case{100, true}, Case{140, true}}) {
        set_up_node_search(QUEEN_UP);
        fifty_count = c.fifty;  // more than the history holds: never below record 0
        at_ply(0);
        const int s = alpha_beta(-INFINITE_SCORE, INFINITE_SCORE, 2, 0, 2);
        if (c.draw) {
            EXPECT_EQ(s, 0) << c.fifty;
        } else {
            EXPECT_GT(s, 300) << c.fifty;
        }
    }
}

TEST(AlphaBeta, MateDistance) {
    // Black is checkmated; at ply 3 that is 3 - 31999.
    set_up_node_search("7k/6Q1/6K1/8/8/8/8/8 b - - 0 1");
    at_ply(3);
    EXPECT_EQ(alpha_beta(-INFINITE_SCORE, INFINITE_SCORE, 1, 1, 2), 3 - MATE_SCORE);
    // Nothing at ply 2 can score below 2 - 32000: a window up to there
    // is decided before the node counts.
    at_ply(2);
    nodes = 0;
    EXPECT_EQ(alpha_beta(-INFINITE_SCORE, -31998, 1, 1, 2), -31998);
    EXPECT_EQ(nodes, 0);
    // Stalemate is no mate.
    set_up_node_search("7k/5Q2/6K1/8/8/8/8/8 b - - 0 1");
    at_ply(1);
    EXPECT_EQ(alpha_beta(-INFINITE_SCORE, INFINITE_SCORE, 1, 1, 2), 0);
}

// A null window (beta - 1, beta) on which the evaluation lies at or above
// beta but not so far above that static null-move pruning ends the node
// first; nullopt-like false when none is found.
bool null_window_below_eval(int& beta) {
    for (beta = -3000; beta <= 3000; beta += 10) {
        const int e = evaluate(beta - 1, beta);
        if (e >= beta && e < beta + 3 * 32 + 288) return true;
    }
    return false;
}

TEST(AlphaBeta, NullMoveConditions) {
    struct Case {
        const char* what;
        const char* fen;
        bool pv_window;
        bool mate_window;
        int expected_tried;
    };
    const Case cases[] = {
        {"plain null window", "4k3/pppp1n2/8/8/8/8/PPPP4/3QK1N1 w - - 0 1", false, false, 1},
        {"PV window", "4k3/pppp1n2/8/8/8/8/PPPP4/3QK1N1 w - - 0 1", true, false, 0},
        {"in check", "4k3/pppp4/8/8/8/3n4/PPPP4/3QK1N1 w - - 0 1", false, false, 0},
        {"one side without pieces", "4k3/pppp4/8/8/8/8/PPPP4/3QK1N1 w - - 0 1", false, false, 0},
        {"beta a mate score", "4k3/pppp1n2/8/8/8/8/PPPP4/3QK1N1 w - - 0 1", false, true, 0},
    };
    for (const Case& c : cases) {
        set_up_node_search(c.fen);
        at_ply(1);
        int beta;
        ASSERT_TRUE(null_window_below_eval(beta)) << c.what;
        int alpha = c.pv_window ? beta - 50 : beta - 1;
        if (c.mate_window) {
            beta = MATE_BOUND;
            alpha = beta - 1;
        }
        null_tried = 0;
        // Depth 3: the node itself may try the null move, its children not.
        alpha_beta(alpha, beta, 3, 1, 2);
        EXPECT_EQ(null_tried, c.expected_tried) << c.what;
    }
}

TEST(AlphaBeta, NullMoveReduction) {
    // The Windows build asks for more pieces before it reduces more.
    struct Case {
        int depth, white, black;
        int linux_r, windows_r;
    };
    const Case cases[] = {
        {6, 5, 5, 3, 3}, {7, 2, 2, 4, 3}, {7, 3, 3, 4, 4},  {7, 1, 5, 3, 3},
        {8, 4, 4, 4, 4}, {9, 4, 4, 5, 5}, {9, 3, 3, 4, 4},  {9, 2, 2, 4, 3},
        {9, 4, 3, 4, 4}, {9, 5, 1, 3, 3}, {20, 8, 8, 5, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(null_move_reduction(c.depth, c.white, c.black),
                  windows_build ? c.windows_r : c.linux_r)
            << c.depth << " " << c.white << " " << c.black;
    }
}

TEST(AlphaBeta, FullWidthEndsAtTheDepthLimit) {
    // Linux searches full width up to the ply before depth_limit, the
    // Windows build one ply less: a node there only counts and resolves
    // captures.
    const int last_full_width = windows_build ? 3 : 4;
    for (int p : {3, 4, 5}) {
        set_up_node_search("r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP2BPPP/R2QKB1R w KQ - 0 1");
        depth_limit = 5;
        at_ply(p);
        alpha_beta(-INFINITE_SCORE, INFINITE_SCORE, 2, 1, 2);
        if (p <= last_full_width) {
            EXPECT_GT(nodes, 1) << p;
        } else {
            EXPECT_EQ(nodes, 1) << p;
            EXPECT_GT(qnodes, 0) << p;
        }
    }
}

TEST(AlphaBeta, FullWidthEndsBelowTheLastRowOfThePlyTables) {
    // Deep in the tables, whatever the remaining depth, the node only
    // resolves captures; at the last row it stands pat. The sanitizer
    // build checks that no table row beyond the last is touched.
    for (int p : {MAX_PLY - 3, MAX_PLY - 2, MAX_PLY - 1}) {
        set_up_node_search("r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP2BPPP/R2QKB1R w KQ - 0 1");
        at_ply(p);
        nodes = qnodes = 0;
        const int s = alpha_beta(-INFINITE_SCORE, INFINITE_SCORE, 6, 1, 2);
        EXPECT_GT(s, -MATE_BOUND) << p;
        EXPECT_LT(s, MATE_BOUND) << p;
        EXPECT_EQ(ply, p);
        if (p == MAX_PLY - 1) {
            EXPECT_EQ(qnodes, 1) << "stand pat only";
            EXPECT_EQ(pv_table[p][0].from, 0);
        }
    }
    // In check the last rows are reached through the full-width node.
    set_up_node_search("4k3/8/8/8/8/8/3PPn2/3QK3 w - - 0 1");
    at_ply(MAX_PLY - 1);
    EXPECT_GT(alpha_beta(-INFINITE_SCORE, INFINITE_SCORE, 0, 1, 2), -MATE_BOUND);
}

TEST(AlphaBeta, NodePositionIsRestored) {
    set_up_node_search("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1");
    at_ply(0);
    int saved_board[120];
    for (int s = 0; s < 120; s++) saved_board[s] = board[s];
    const uint32_t lo = key_lo, hi = key_hi;
    const int fifty = fifty_count, ep = ep_square;
    alpha_beta(-30, 30, 6, 1, 2);
    for (int s = 0; s < 120; s++) ASSERT_EQ(board[s], saved_board[s]) << s;
    EXPECT_EQ(key_lo, lo);
    EXPECT_EQ(key_hi, hi);
    EXPECT_EQ(fifty_count, fifty);
    EXPECT_EQ(ep_square, ep);
    EXPECT_EQ(side, WHITE);
    EXPECT_EQ(ply, 0);
    EXPECT_EQ(game_ply, 0);
}

TEST(AlphaBeta, StopReturnsBetaAtOnce) {
    set_up_node_search("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1");
    at_ply(1);
    search_deadline_ms = now_ms() - 1;  // the first poll stops the search
    const int s = alpha_beta(-200, 150, 12, 1, 2);
    EXPECT_EQ(stop_search, 1);
    EXPECT_EQ(s, 150);
    EXPECT_EQ(ply, 1);
    EXPECT_EQ(game_ply, 0);
}

TEST(AlphaBeta, APollThatFallsDueInATableCutOffIsMadeByTheNextNode) {
    set_up_node_search("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1");
    at_ply(1);
    tt_store(BOUND_EXACT, 20, 50, 0, 0);
    search_deadline_ms = now_ms() - 1;
    poll_countdown = 1;
    EXPECT_EQ(alpha_beta(-100, 100, 3, 1, 2), 50) << "the table's score";
    EXPECT_EQ(stop_search, 0);
    EXPECT_TRUE(poll_due()) << "the cut-off node counted";
    EXPECT_EQ(quiesce(-100, 77, 0), 77);
    EXPECT_EQ(stop_search, 1) << "the next node polled";
}

// Counts the input checks of a search and never stops it.
int input_checks;
bool count_input_check() {
    input_checks++;
    return false;
}

TEST(AlphaBeta, EveryNodeCountsTowardsThePoll) {
    // A search full of quiescence nodes and table cut-offs: the input is
    // checked once per POLL_NODES * INPUT_POLL_EVERY nodes of any kind.
    SearchReport counting = *search_report;
    counting.input_stops_search = count_input_check;
    const SearchReport* saved = search_report;
    set_search_report(counting);
    for (const char* fen : {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
                            "8/k7/3p4/p2P1p2/P2P1P2/8/8/K7 w - - 0 1"}) {
        set_up_node_search(fen);
        poll_input = 1;
        input_checks = 0;
        at_ply(0);
        const int64_t per_check = POLL_NODES * INPUT_POLL_EVERY;
        for (int depth = 1; depth < 30 && nodes + qnodes < 8 * per_check; depth++)
            alpha_beta(-INFINITE_SCORE, INFINITE_SCORE, depth, 0, 2);
        EXPECT_GE(nodes + qnodes, 8 * per_check) << fen;
        EXPECT_NEAR(input_checks, (nodes + qnodes) / per_check, 1) << fen;
        poll_input = 0;
    }
    set_search_report(*saved);
}

// Stops the search at every input check, and notes how many nodes had
// been counted at the first.
int64_t nodes_at_stop;
bool stop_at_once() {
    if (nodes_at_stop < 0) nodes_at_stop = nodes + qnodes;
    return true;
}

TEST(AlphaBeta, AStoppedSearchEntersNoFurtherNode) {
    // A stop anywhere in a deep search ends it without another node, also
    // under the first root move, where every node first deepens
    // internally; in the mating and mated positions of a lost game the
    // unwinding of such a stop at depth 55 went on until the flag fell.
    struct Case {
        const char* what;
        const char* fen;
        uint8_t first_move;
        int depth;
    };
    const Case cases[] = {
        {"mated, first root move", "6Q1/1p3Q1K/k3p3/3pP3/3P4/8/8/8 b - - 0 66", 1, 26},
        {"mating, first root move", "8/1p3QPK/k3p3/3pP3/3P4/8/8/8 w - - 1 66", 1, 26},
        {"middlegame, first root move",
         "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 1, 22},
        {"middlegame, a later root move",
         "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 0, 22},
    };
    SearchReport stopping = *search_report;
    stopping.input_stops_search = stop_at_once;
    const SearchReport* saved = search_report;
    set_search_report(stopping);
    for (const Case& c : cases) {
        int stops = 0;
        // The first poll, which asks for input, comes after `when` nodes.
        for (int when = 1; when < 4000; when += 97) {
            set_up_node_search(c.fen);
            at_ply(1);
            iter_depth = 55;
            first_root_move = c.first_move;
            poll_input = 1;
            poll_countdown = when;
            nodes_at_stop = -1;
            alpha_beta(-100, 100, c.depth, 1, 2);
            poll_input = 0;
            if (nodes_at_stop < 0) continue;  // the search ended first
            stops++;
            EXPECT_EQ(stop_search, 1);
            EXPECT_EQ(ply, 1);
            EXPECT_EQ(nodes + qnodes, nodes_at_stop)
                << c.what << ", stopped after " << when << " nodes";
        }
        EXPECT_GE(stops, 30) << c.what;
    }
    first_root_move = 0;
    set_search_report(*saved);
}

TEST(AlphaBeta, PonderingIgnoresTheDeadline) {
    set_up_node_search("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1");
    at_ply(1);
    search_deadline_ms = now_ms() - 1;
    pondering = 1;
    alpha_beta(-200, 150, 6, 1, 2);
    pondering = 0;
    EXPECT_GT(nodes + qnodes, 3 * 8192) << "several polls went by";
    EXPECT_EQ(stop_search, 0);
}

}  // namespace
