// The full-width node: draws, mate distance, the null-move conditions and
// the limits of the per-ply tables.
#include <gtest/gtest.h>

#include <memory>

#include "eval/evaluate.h"
#include "position/position.h"
#include "position/setup.h"
#include "search/search.h"
#include "search/tt.h"
#include "support/search_fixture.h"
#include "support/worker.h"

namespace {

// Puts the search at a given distance from the root without moving.
void at_ply(Worker& w, int p) {
    w.pos.ply = p;
    w.pos.list_start[p] = 0;
}

// Plays a game move given by its squares.
void play(Worker& w, int from, int to) {
    const int saved = w.pos.ply;
    gen_moves(w.pos);
    for (int i = w.pos.list_start[w.pos.ply]; i < w.pos.list_start[w.pos.ply + 1]; i++) {
        if (w.pos.move_list[i].from == from && w.pos.move_list[i].to == to) {
            make_move(w.pos, i);
            ASSERT_TRUE(position_legal(w.pos));
            w.pos.ply = saved;
            return;
        }
    }
    FAIL() << "no move " << from << "-" << to;
}

// White is a queen up.
constexpr const char* QUEEN_UP = "4k3/pppp4/8/8/8/8/PPPP4/3QK1N1 w - - 0 1";

TEST(AlphaBeta, RepetitionSinceTheLastSetUpScoresZero) {
    TestWorker worker;
    Worker& w = *worker;

    set_up_node_search(w, QUEEN_UP);
    // Ng1-f3 Ke8-f8 Nf3-g1 Kf8-e8: the set-up position is back.
    play(w, G1, 46);
    play(w, E8, F8);
    play(w, 46, G1);
    play(w, F8, E8);
    at_ply(w, 0);
    EXPECT_EQ(alpha_beta(w, -INFINITE_SCORE, INFINITE_SCORE, 4, 0, 2), 0);
    EXPECT_EQ(w.nodes, 1) << "scored without searching";

    // Black, a queen down, takes the repetition when it can.
    unmake_move(w.pos);
    w.pos.ply = 0;
    EXPECT_EQ(alpha_beta(w, -INFINITE_SCORE, INFINITE_SCORE, 2, 0, 2), 0);

    // Without the knight's trip the queen counts.
    set_up_node_search(w, QUEEN_UP);
    at_ply(w, 0);
    EXPECT_GT(alpha_beta(w, -INFINITE_SCORE, INFINITE_SCORE, 4, 0, 2), 300);
}

TEST(AlphaBeta, FiftyMoveRuleScoresZero) {
    TestWorker worker;
    Worker& w = *worker;

    struct Case {
        int fifty;
        bool draw;
    };
    for (Case c : {Case{99, false}, Case{100, true}, Case{140, true}}) {
        set_up_node_search(w, QUEEN_UP);
        w.pos.fifty_count = c.fifty;  // more than the history holds: never below record 0
        at_ply(w, 0);
        const int s = alpha_beta(w, -INFINITE_SCORE, INFINITE_SCORE, 2, 0, 2);
        if (c.draw) {
            EXPECT_EQ(s, 0) << c.fifty;
        } else {
            EXPECT_GT(s, 300) << c.fifty;
        }
    }
}

TEST(AlphaBeta, MateDistance) {
    TestWorker worker;
    Worker& w = *worker;

    // Black is checkmated; at ply 3 that is 3 - 31999.
    set_up_node_search(w, "7k/6Q1/6K1/8/8/8/8/8 b - - 0 1");
    at_ply(w, 3);
    EXPECT_EQ(alpha_beta(w, -INFINITE_SCORE, INFINITE_SCORE, 1, 1, 2), 3 - MATE_SCORE);
    // Nothing at ply 2 can score below 2 - 32000: a window up to there
    // is decided before the node counts.
    at_ply(w, 2);
    w.nodes = 0;
    EXPECT_EQ(alpha_beta(w, -INFINITE_SCORE, -31998, 1, 1, 2), -31998);
    EXPECT_EQ(w.nodes, 0);
    // Stalemate is no mate.
    set_up_node_search(w, "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1");
    at_ply(w, 1);
    EXPECT_EQ(alpha_beta(w, -INFINITE_SCORE, INFINITE_SCORE, 1, 1, 2), 0);
}

// A null window (beta - 1, beta) on which the evaluation lies at or above
// beta but not so far above that static null-move pruning ends the node
// first; nullopt-like false when none is found.
bool null_window_below_eval(Worker& w, int& beta) {
    for (beta = -3000; beta <= 3000; beta += 10) {
        const int e = evaluate(w.pos, w.eval, beta - 1, beta);
        if (e >= beta && e < beta + 3 * 32 + 288) return true;
    }
    return false;
}

TEST(AlphaBeta, NullMoveConditions) {
    TestWorker worker;
    Worker& w = *worker;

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
        set_up_node_search(w, c.fen);
        at_ply(w, 1);
        int beta;
        ASSERT_TRUE(null_window_below_eval(w, beta)) << c.what;
        int alpha = c.pv_window ? beta - 50 : beta - 1;
        if (c.mate_window) {
            beta = MATE_BOUND;
            alpha = beta - 1;
        }
        w.null_tried = 0;
        // Depth 3: the node itself may try the null move, its children not.
        alpha_beta(w, alpha, beta, 3, 1, 2);
        EXPECT_EQ(w.null_tried, c.expected_tried) << c.what;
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
    TestWorker worker;
    Worker& w = *worker;

    // Linux searches full width up to the ply before depth_limit, the
    // Windows build one ply less: a node there only counts and resolves
    // captures.
    const int last_full_width = windows_build ? 3 : 4;
    for (int p : {3, 4, 5}) {
        set_up_node_search(w, "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP2BPPP/R2QKB1R w KQ - 0 1");
        w.limits.depth_limit = 5;
        at_ply(w, p);
        alpha_beta(w, -INFINITE_SCORE, INFINITE_SCORE, 2, 1, 2);
        if (p <= last_full_width) {
            EXPECT_GT(w.nodes, 1) << p;
        } else {
            EXPECT_EQ(w.nodes, 1) << p;
            EXPECT_GT(w.qnodes, 0) << p;
        }
    }
}

TEST(AlphaBeta, FullWidthEndsBelowTheLastRowOfThePlyTables) {
    TestWorker worker;
    Worker& w = *worker;

    // Deep in the tables, whatever the remaining depth, the node only
    // resolves captures; at the last row it stands pat. The sanitizer
    // build checks that no table row beyond the last is touched.
    for (int p : {MAX_PLY - 3, MAX_PLY - 2, MAX_PLY - 1}) {
        set_up_node_search(w, "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP2BPPP/R2QKB1R w KQ - 0 1");
        at_ply(w, p);
        w.nodes = w.qnodes = 0;
        const int s = alpha_beta(w, -INFINITE_SCORE, INFINITE_SCORE, 6, 1, 2);
        EXPECT_GT(s, -MATE_BOUND) << p;
        EXPECT_LT(s, MATE_BOUND) << p;
        EXPECT_EQ(w.pos.ply, p);
        if (p == MAX_PLY - 1) {
            EXPECT_EQ(w.qnodes, 1) << "stand pat only";
            EXPECT_EQ(w.order.pv_table[p][0].from, 0);
        }
    }
    // In check the last rows are reached through the full-width node.
    set_up_node_search(w, "4k3/8/8/8/8/8/3PPn2/3QK3 w - - 0 1");
    at_ply(w, MAX_PLY - 1);
    EXPECT_GT(alpha_beta(w, -INFINITE_SCORE, INFINITE_SCORE, 0, 1, 2), -MATE_BOUND);
}

TEST(AlphaBeta, NodePositionIsRestored) {
    TestWorker worker;
    Worker& w = *worker;

    set_up_node_search(w, "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1");
    at_ply(w, 0);
    int saved_board[120];
    for (int s = 0; s < 120; s++) saved_board[s] = w.pos.board[s];
    const uint32_t lo = w.pos.key_lo, hi = w.pos.key_hi;
    const int fifty = w.pos.fifty_count, ep = w.pos.ep_square;
    alpha_beta(w, -30, 30, 6, 1, 2);
    for (int s = 0; s < 120; s++) ASSERT_EQ(w.pos.board[s], saved_board[s]) << s;
    EXPECT_EQ(w.pos.key_lo, lo);
    EXPECT_EQ(w.pos.key_hi, hi);
    EXPECT_EQ(w.pos.fifty_count, fifty);
    EXPECT_EQ(w.pos.ep_square, ep);
    EXPECT_EQ(w.pos.side, WHITE);
    EXPECT_EQ(w.pos.ply, 0);
    EXPECT_EQ(w.pos.game_ply, 0);
}

TEST(AlphaBeta, StopReturnsBetaAtOnce) {
    TestWorker worker;
    Worker& w = *worker;

    set_up_node_search(w, "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1");
    at_ply(w, 1);
    w.search_deadline_ms = now_ms() - 1;  // the first poll stops the search
    const int s = alpha_beta(w, -200, 150, 12, 1, 2);
    EXPECT_EQ(stop_search, 1);
    EXPECT_EQ(s, 150);
    EXPECT_EQ(w.pos.ply, 1);
    EXPECT_EQ(w.pos.game_ply, 0);
}

TEST(AlphaBeta, APollThatFallsDueInATableCutOffIsMadeByTheNextNode) {
    TestWorker worker;
    Worker& w = *worker;

    set_up_node_search(w, "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1");
    at_ply(w, 1);
    tt_store(w, BOUND_EXACT, 20, 50, 0, 0);
    w.search_deadline_ms = now_ms() - 1;
    w.poll_countdown = 1;
    EXPECT_EQ(alpha_beta(w, -100, 100, 3, 1, 2), 50) << "the table's score";
    EXPECT_EQ(stop_search, 0);
    EXPECT_TRUE(poll_due(w)) << "the cut-off node counted";
    EXPECT_EQ(quiesce(w, -100, 77, 0), 77);
    EXPECT_EQ(stop_search, 1) << "the next node polled";
}

// Counts the input checks of a search and never stops it.
int input_checks;
bool count_input_check(Worker&) {
    input_checks++;
    return false;
}

TEST(AlphaBeta, EveryNodeCountsTowardsThePoll) {
    TestWorker worker;
    Worker& w = *worker;

    // A search full of quiescence nodes and table cut-offs: the input is
    // checked once per POLL_NODES * INPUT_POLL_EVERY nodes of any kind.
    SearchReport counting = *search_report;
    counting.input_stops_search = count_input_check;
    const SearchReport* saved = search_report;
    set_search_report(counting);
    for (const char* fen : {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
                            "8/k7/3p4/p2P1p2/P2P1P2/8/8/K7 w - - 0 1"}) {
        set_up_node_search(w, fen);
        w.poll_input = 1;
        input_checks = 0;
        at_ply(w, 0);
        const int64_t per_check = POLL_NODES * INPUT_POLL_EVERY;
        for (int depth = 1; depth < 30 && w.nodes + w.qnodes < 8 * per_check; depth++)
            alpha_beta(w, -INFINITE_SCORE, INFINITE_SCORE, depth, 0, 2);
        EXPECT_GE(w.nodes + w.qnodes, 8 * per_check) << fen;
        EXPECT_NEAR(input_checks, (w.nodes + w.qnodes) / per_check, 1) << fen;
        w.poll_input = 0;
    }
    set_search_report(*saved);
}

// Stops the search at every input check, and notes how many nodes had
// been counted at the first.
int64_t nodes_at_stop;
bool stop_at_once(Worker& w) {
    if (nodes_at_stop < 0) nodes_at_stop = w.nodes + w.qnodes;
    return true;
}

TEST(AlphaBeta, AStoppedSearchEntersNoFurtherNode) {
    TestWorker worker;
    Worker& w = *worker;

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
            set_up_node_search(w, c.fen);
            at_ply(w, 1);
            w.iter_depth = 55;
            w.first_root_move = c.first_move;
            w.poll_input = 1;
            w.poll_countdown = when;
            nodes_at_stop = -1;
            alpha_beta(w, -100, 100, c.depth, 1, 2);
            w.poll_input = 0;
            if (nodes_at_stop < 0) continue;  // the search ended first
            stops++;
            EXPECT_EQ(stop_search, 1);
            EXPECT_EQ(w.pos.ply, 1);
            EXPECT_EQ(w.nodes + w.qnodes, nodes_at_stop)
                << c.what << ", stopped after " << when << " nodes";
        }
        EXPECT_GE(stops, 30) << c.what;
    }
    w.first_root_move = 0;
    set_search_report(*saved);
}

TEST(AlphaBeta, PonderingIgnoresTheDeadline) {
    TestWorker worker;
    Worker& w = *worker;

    set_up_node_search(w, "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1");
    at_ply(w, 1);
    w.search_deadline_ms = now_ms() - 1;
    w.limits.pondering = 1;
    alpha_beta(w, -200, 150, 6, 1, 2);
    w.limits.pondering = 0;
    EXPECT_GT(w.nodes + w.qnodes, 3 * 8192) << "several polls went by";
    EXPECT_EQ(stop_search, 0);
}

}  // namespace
