// The Windows build's node rules: the plain search, internal deepening
// with it (and its test against beta - 256 where the pruning steps had no
// evaluation), and the null move's verification. The plain search counts
// nodes but never probes the table, so nodes - tt_probes is the number of
// plain-search nodes a search ran.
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

int64_t plain_nodes(Worker& w) { return w.nodes - w.tt_probes; }

// White mates with Rd8.
constexpr const char* WHITE_MATES_IN_ONE = "6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1";

TEST(PlainSearch, MateInOneWithItsVariation) {
    TestWorker worker;
    Worker& w = *worker;

    set_up_node_search(w, WHITE_MATES_IN_ONE);
    at_ply(w, 0);
    EXPECT_EQ(plain_search(w, -INFINITE_SCORE, INFINITE_SCORE, 2), MATE_SCORE - 1);
    EXPECT_EQ(w.order.pv_table[0][0].from, D1);
    EXPECT_EQ(w.order.pv_table[0][0].to, D8);
    EXPECT_EQ(w.order.pv_table[0][1].from, 0) << "mated: the reply's row is empty";
    EXPECT_EQ(plain_nodes(w), 1) << "the plain node itself probes nothing";
    TtData e;
    EXPECT_FALSE(tt_probe(w.pos, e)) << "and stores nothing";
}

TEST(PlainSearch, CutOffReturnsBeta) {
    TestWorker worker;
    Worker& w = *worker;

    // alpha_beta answers the mate above the window with the mate score;
    // the plain search with the window's edge.
    set_up_node_search(w, WHITE_MATES_IN_ONE);
    at_ply(w, 0);
    EXPECT_EQ(plain_search(w, 4000, 5000, 2), 5000);
    set_up_node_search(w, WHITE_MATES_IN_ONE);
    at_ply(w, 0);
    EXPECT_EQ(alpha_beta(w, 4000, 5000, 2, 0, 2), MATE_SCORE - 1);
}

TEST(PlainSearch, FailLowGivesTheBestScore) {
    TestWorker worker;
    Worker& w = *worker;

    // A queen down, Black cannot reach a window far above its score: no
    // move raises alpha, none is kept as the variation, and the best score
    // comes back, not above alpha.
    set_up_node_search(w, "4k3/pppp4/8/8/8/8/PPPP4/3QK1N1 b - - 0 1");
    at_ply(w, 0);
    const int s = plain_search(w, 500, 600, 2);
    EXPECT_LE(s, 500);
    EXPECT_GT(s, -MATE_BOUND);
    EXPECT_EQ(w.order.pv_table[0][0].from, 0);
    // With the window open below, the score is the position's own.
    set_up_node_search(w, "4k3/pppp4/8/8/8/8/PPPP4/3QK1N1 b - - 0 1");
    at_ply(w, 0);
    const int open = plain_search(w, -INFINITE_SCORE, 600, 2);
    EXPECT_LT(open, -500);
    EXPECT_NE(w.order.pv_table[0][0].from, 0);
}

TEST(PlainSearch, AtTheDepthLimitTheEvaluationDecides) {
    TestWorker worker;
    Worker& w = *worker;

    set_up_node_search(w, "4k3/pppp4/8/8/8/8/PPPP4/3QK1N1 w - - 0 1");
    const int expected = evaluate(w.pos, w.eval, -INFINITE_SCORE, INFINITE_SCORE);
    w.limits.depth_limit = 5;
    at_ply(w, 5);
    w.pos.list_start[6] = 4321;
    EXPECT_EQ(plain_search(w, -INFINITE_SCORE, INFINITE_SCORE, 3), expected);
    EXPECT_EQ(w.nodes, 1);
    EXPECT_EQ(w.pos.list_start[6], 4321) << "no moves generated";
}

TEST(PlainSearch, TriesNoNullMove) {
    TestWorker worker;
    Worker& w = *worker;

    // The window below the evaluation at depth 3 lets alpha_beta try a
    // null move; the plain search goes straight to the moves, and its
    // children (depth 2) try none either.
    set_up_node_search(w, "4k3/pppp1n2/8/8/8/8/PPPP4/3QK1N1 w - - 0 1");
    at_ply(w, 1);
    const int e = evaluate(w.pos, w.eval, -INFINITE_SCORE, INFINITE_SCORE);
    const int beta = e - 200;
    alpha_beta(w, beta - 1, beta, 3, 1, 2);
    EXPECT_EQ(w.null_tried, 1);
    set_up_node_search(w, "4k3/pppp1n2/8/8/8/8/PPPP4/3QK1N1 w - - 0 1");
    at_ply(w, 1);
    plain_search(w, beta - 1, beta, 3);
    EXPECT_EQ(w.null_tried, 0);
}

TEST(PlainSearch, NoLegalMoveScoresAsANode) {
    TestWorker worker;
    Worker& w = *worker;

    set_up_node_search(w, "7k/6Q1/6K1/8/8/8/8/8 b - - 0 1");
    at_ply(w, 3);
    EXPECT_EQ(plain_search(w, -INFINITE_SCORE, INFINITE_SCORE, 2), 3 - MATE_SCORE);
    set_up_node_search(w, "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1");
    at_ply(w, 3);
    EXPECT_EQ(plain_search(w, -INFINITE_SCORE, INFINITE_SCORE, 2), 0);
}

TEST(PlainSearch, StopReturnsBeta) {
    TestWorker worker;
    Worker& w = *worker;

    set_up_node_search(w, "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1");
    at_ply(w, 1);
    w.search_deadline_ms = now_ms() - 1;
    EXPECT_EQ(plain_search(w, -200, 150, 8), 150);
    EXPECT_EQ(stop_search, 1);
    EXPECT_EQ(w.pos.ply, 1);
    EXPECT_EQ(w.pos.game_ply, 0);
}

// The node is searched at ply 1 with a depth limit of 3: full width ends
// at ply 2, so each child of the node (and of a plain search there) is a
// single probing node, and only the node itself can run a plain search.
void near_the_limit(Worker& w, const char* fen) {
    set_up_node_search(w, fen);
    w.limits.depth_limit = 3;
    at_ply(w, 1);
}

// White, to move, is a rook up (a knight each besides); the same with
// Black to move, and White to move in check.
constexpr const char* ROOK_UP = "4k3/pp4n1/8/8/8/8/PP6/R3K1N1 w - - 0 1";
constexpr const char* ROOK_DOWN = "4k3/pp4n1/8/8/8/8/PP6/R3K1N1 b - - 0 1";
constexpr const char* ROOK_UP_IN_CHECK = "4k3/pp4n1/8/8/8/3n4/PP6/R3K1N1 w - - 0 1";

TEST(InternalDeepening, UnderTheFirstRootMoveFromDepthFive) {
    TestWorker worker;
    Worker& w = *worker;

    struct Case {
        int depth;
        uint8_t first;
        int64_t plain;
    };
    for (Case c : {Case{5, 1, 1}, Case{4, 1, 0}, Case{7, 0, 0}}) {
        near_the_limit(w, ROOK_UP);
        w.first_root_move = c.first;
        alpha_beta(w, -100, 100, c.depth, 0, 2);
        EXPECT_EQ(plain_nodes(w), c.plain) << c.depth << " " << int(c.first);
    }
}

TEST(InternalDeepening, ElsewhereWhereTheEvaluationReachesBetaMinus256) {
    TestWorker worker;
    Worker& w = *worker;

    struct Case {
        const char* what;
        const char* fen;
        int alpha, beta;
        int64_t plain;
    };
    const Case cases[] = {
        // A PV window: the pruning steps evaluated nothing, the test
        // evaluates the position itself.
        {"rook up, PV window", ROOK_UP, -50, 50, 1},
        {"rook down, PV window", ROOK_DOWN, -50, 50, 0},
        {"rook up, beta far above", ROOK_UP, 1400, 1500, 0},
        // A null window: the pruning steps' evaluation serves.
        {"rook up, null window", ROOK_UP, 199, 200, 1},
        {"rook down, null window", ROOK_DOWN, 199, 200, 0},
        {"rook down, null window low enough", ROOK_DOWN, -400, -399, 1},
        {"in check", ROOK_UP_IN_CHECK, -50, 50, 0},
    };
    for (const Case& c : cases) {
        near_the_limit(w, c.fen);
        alpha_beta(w, c.alpha, c.beta, 8, 0, 2);
        EXPECT_EQ(plain_nodes(w), c.plain) << c.what;
    }
}

TEST(InternalDeepening, NotWhereTheTableHasAMove) {
    TestWorker worker;
    Worker& w = *worker;

    near_the_limit(w, ROOK_UP);
    tt_store(w, BOUND_UPPER, 1, -5000, A1, A8);
    alpha_beta(w, -50, 50, 8, 0, 2);
    EXPECT_EQ(plain_nodes(w), 0);
}

TEST(NullMove, VerifiedOnlyDeepAndWithFewPieces) {
    TestWorker worker;
    Worker& w = *worker;

    struct Case {
        const char* what;
        const char* fen;
        int depth;
        int64_t plain;
    };
    const Case cases[] = {
        {"depth 8, three pieces each", "4k3/ppp5/1nbr4/8/8/8/PPP5/2BQKN2 w - - 0 1", 8, 1},
        {"depth 7, three pieces each", "4k3/ppp5/1nbr4/8/8/8/PPP5/2BQKN2 w - - 0 1", 7, 0},
        {"depth 8, White with four", "4k3/ppp5/1nbr4/8/8/8/PPP5/R1BQKN2 w - - 0 1", 8, 0},
        {"depth 8, Black with four", "q3k3/ppp5/1nbr4/8/8/8/PPP5/2BQKN2 w - - 0 1", 8, 0},
    };
    for (const Case& c : cases) {
        near_the_limit(w, c.fen);
        // A null window far below the evaluation: the null move cuts off.
        const int beta = evaluate(w.pos, w.eval, -INFINITE_SCORE, INFINITE_SCORE) - 2000;
        EXPECT_EQ(alpha_beta(w, beta - 1, beta, c.depth, 1, 2), beta) << c.what;
        EXPECT_EQ(w.null_tried, 1) << c.what;
        EXPECT_EQ(w.null_cutoffs, 1) << c.what;
        EXPECT_EQ(plain_nodes(w), c.plain) << c.what;
    }
}

}  // namespace
