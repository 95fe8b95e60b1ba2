// The quiescence search: stand pat, the futility margin, queen
// promotions, the return convention, its poll and the last table row.
#include <gtest/gtest.h>

#include <memory>

#include "eval/evaluate.h"
#include "position/position.h"
#include "position/setup.h"
#include "search/search.h"
#include "support/search_fixture.h"
#include "support/worker.h"

namespace {

// White's only captures are Ra1xa6 (a pawn) and Bg2xc6 (a knight), and
// after either Black has none; both sides keep two pieces.
constexpr const char* PAWN_OR_KNIGHT = "7k/8/p1n5/7b/8/8/6B1/R5K1 w - - 0 1";
// The same, Black without its bishop: one piece only.
constexpr const char* PAWN_OR_KNIGHT_ONE_PIECE = "7k/8/p1n5/8/8/8/6B1/R5K1 w - - 0 1";
// The same with a white pawn that promotes on f8.
constexpr const char* PAWN_OR_KNIGHT_OR_QUEEN = "7k/5P2/p1n5/7b/8/8/6B1/R5K1 w - - 0 1";

// Finds an alpha (with beta far above it) for which the futility margin
// alpha - stand - 150 lies in [low, high), the stand-pat score being the
// evaluation the node itself will see.
bool alpha_with_margin(Worker& w, int low, int high, int& alpha) {
    for (alpha = -3000; alpha <= 3000; alpha += 5) {
        const int stand = evaluate(w.pos, w.eval, alpha, alpha + 3000);
        const int margin = alpha - stand - 150;
        if (stand < alpha && margin >= low && margin < high) return true;
    }
    return false;
}

TEST(Quiesce, StandPatAtOrAboveBetaReturnsTheEvaluation) {
    TestWorker worker;
    Worker& w = *worker;

    set_up_node_search(w, PAWN_OR_KNIGHT);
    const int stand = evaluate(w.pos, w.eval, -3000, -2000);
    ASSERT_GE(stand, -2000);
    w.pos.list_start[w.pos.ply + 1] = 12345;
    EXPECT_EQ(quiesce(w, -3000, -2000, 0), stand);
    EXPECT_EQ(w.qnodes, 1);
    EXPECT_EQ(w.pos.list_start[w.pos.ply + 1], 12345) << "no moves generated";
}

TEST(Quiesce, FutilityMarginSkipsCapturesThatCannotReachAlpha) {
    TestWorker worker;
    Worker& w = *worker;

    struct Case {
        const char* what;
        const char* fen;
        int margin_low, margin_high;  // where the margin must lie
        int expected_qnodes;          // this node plus the captures searched
    };
    const Case cases[] = {
        {"margin 100..314: the pawn is skipped, the knight searched", PAWN_OR_KNIGHT, 100, 315, 2},
        {"margin below 100: both searched", PAWN_OR_KNIGHT, -149, 100, 3},
        {"margin 315 and more: both skipped", PAWN_OR_KNIGHT, 315, 2000, 1},
        {"one side with a single piece: no margin", PAWN_OR_KNIGHT_ONE_PIECE, 100, 315, 3},
        {"a queen promotion is searched whatever the margin", PAWN_OR_KNIGHT_OR_QUEEN, 1000, 3000,
         2},
    };
    for (const Case& c : cases) {
        set_up_node_search(w, c.fen);
        int alpha;
        // With a single piece the margin is 0, but the same alphas apply.
        ASSERT_TRUE(alpha_with_margin(w, c.margin_low, c.margin_high, alpha)) << c.what;
        quiesce(w, alpha, alpha + 3000, 0);
        EXPECT_EQ(w.qnodes, c.expected_qnodes) << c.what;
    }
}

TEST(Quiesce, CaptureReachingBetaReturnsBeta) {
    TestWorker worker;
    Worker& w = *worker;

    set_up_node_search(w, PAWN_OR_KNIGHT);
    // A window just above the stand-pat score: winning the knight is
    // enough, and the node answers with beta itself.
    for (int beta = -3000; beta <= 3000; beta += 5) {
        const int stand = evaluate(w.pos, w.eval, beta - 60, beta);
        if (stand < beta - 60 || stand >= beta) continue;
        EXPECT_EQ(quiesce(w, beta - 60, beta, 0), beta);
        return;
    }
    FAIL() << "no window found";
}

TEST(Quiesce, ResultIsAtLeastTheStandPatScore) {
    TestWorker worker;
    Worker& w = *worker;

    set_up_node_search(w, PAWN_OR_KNIGHT);
    const int stand = evaluate(w.pos, w.eval, -INFINITE_SCORE, INFINITE_SCORE);
    const int s = quiesce(w, -INFINITE_SCORE, INFINITE_SCORE, 0);
    EXPECT_GT(s, stand) << "a knight to win";
    EXPECT_EQ(w.order.pv_table[0][0].from, 37) << "the variation starts with Bxc6";
    EXPECT_EQ(w.order.pv_table[0][0].to, 73);
}

TEST(Quiesce, PollStopsTheSearchWithBeta) {
    TestWorker worker;
    Worker& w = *worker;

    set_up_node_search(w, PAWN_OR_KNIGHT);
    w.search_deadline_ms = now_ms() - 1;
    w.poll_countdown = 1;
    EXPECT_EQ(quiesce(w, -100, 77, 0), 77);
    EXPECT_EQ(stop_search, 1);
    EXPECT_EQ(w.poll_countdown, POLL_NODES);
    // Between polls the clock is not read.
    stop_search = 0;
    quiesce(w, -100, 77, 0);
    EXPECT_EQ(stop_search, 0);
}

TEST(Quiesce, LastRowOfThePlyTablesStandsPat) {
    TestWorker worker;
    Worker& w = *worker;

    set_up_node_search(w, PAWN_OR_KNIGHT);
    w.pos.ply = MAX_PLY - 1;
    w.pos.list_start[w.pos.ply] = 0;
    w.pos.list_start[w.pos.ply + 1] = 777;
    const int stand = evaluate(w.pos, w.eval, -INFINITE_SCORE, INFINITE_SCORE);
    EXPECT_EQ(quiesce(w, -INFINITE_SCORE, INFINITE_SCORE, -40), stand);
    EXPECT_EQ(w.qnodes, 1);
    EXPECT_EQ(w.pos.list_start[w.pos.ply + 1], 777) << "no moves generated";
    EXPECT_EQ(w.order.pv_table[w.pos.ply][0].from, 0);
    EXPECT_EQ(quiesce(w, stand + 10, stand + 20, -40), stand + 10) << "alpha when below it";
    w.pos.ply = 0;
}

}  // namespace
