// The FEN reader: fields, castling rights, en passant and refusals.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "interface/setboard.h"
#include "position/position.h"
#include "position/setup.h"
#include "search/limits.h"
#include "search/search.h"
#include "support/worker.h"

namespace {

// Runs load_fen and returns what it printed.
std::string load(Worker& w, const char* fen) {
    // Text still waiting in stdio's buffer has to go out before the redirect, or it would land in
    // the captured string and break the exact comparisons with "".
    std::fflush(stdout);
    ::testing::internal::CaptureStdout();
    load_fen(w, fen);
    std::fflush(stdout);
    return ::testing::internal::GetCapturedStdout();
}

// Overwrites what it tests: board and side are copied out first, then a new game is set up in the
// same worker as the reference. Only the 120 squares and the side to move are compared, not
// castling state, counts or keys.
bool is_initial_position(Worker& w) {
    int b[120];
    std::memcpy(b, w.pos.board, sizeof b);
    const int s = w.pos.side;
    new_game_with_tables(w.pos);
    return std::memcmp(b, w.pos.board, sizeof b) == 0 && s == WHITE;
}

TEST(Fen, InitialPositionMatchesNewGame) {
    TestWorker worker;
    Worker& w = *worker;

    new_game_with_tables(w.pos);
    w.limits.depth_limit = 5;
    w.limits.time_per_move = 7000;
    int b[120];
    std::memcpy(b, w.pos.board, sizeof b);
    EXPECT_EQ(load(w, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\n"), "");
    EXPECT_EQ(std::memcmp(b, w.pos.board, sizeof b), 0);
    EXPECT_EQ(w.pos.white_material, START_MATERIAL);
    EXPECT_EQ(w.pos.black_material, START_MATERIAL);
    // Neither the king nor the pawns are in this count: a queen plus two each of rooks, bishops
    // and knights make 7.
    EXPECT_EQ(w.pos.white_pieces, 7);
    EXPECT_EQ(w.pos.black_pawns, 8);
    EXPECT_EQ(w.pos.castled_white, 0);
    EXPECT_EQ(w.pos.castled_black, 0);
    // D1 and D8 are left out because a load marks them 1, as it does square 35 (e2), which the
    // checks below cover.
    for (int s : {A1, B1, C1, E1, F1, G1, H1, A8, B8, C8, E8, F8, G8, H8})
        EXPECT_EQ(w.pos.touched[s], 0) << s;
    EXPECT_EQ(w.pos.touched[D1], 1);
    EXPECT_EQ(w.pos.touched[D8], 1);
    EXPECT_EQ(w.pos.touched[35], 1);
    EXPECT_EQ(w.pos.game_ply, 0);
    EXPECT_EQ(w.limits.depth_limit, 5) << "the search limits are no part of the position";
    EXPECT_EQ(w.limits.time_per_move, 7000);
    // compute_key writes into the position, so the key left by the load is saved first and then
    // compared with one computed from scratch.
    uint32_t lo = w.pos.key_lo;
    compute_key(w.pos);
    EXPECT_EQ(w.pos.key_lo, lo);
}

TEST(Fen, FieldsAndNoCastling) {
    TestWorker worker;
    Worker& w = *worker;

    new_game_with_tables(w.pos);
    // Both move counters are missing here, and the empty output shows that the reader accepts
    // that.
    EXPECT_EQ(load(w, "r3k2r/8/8/8/8/8/8/R3K2R b - -\n"), "");
    EXPECT_EQ(w.pos.side, BLACK);
    EXPECT_EQ(w.pos.touched[E1], 1);
    EXPECT_EQ(w.pos.touched[E8], 1);
    EXPECT_EQ(w.pos.touched[A1], 1);  // a withheld right gives the rook no untouched square
    // With no right at all the side counts as castled; one remaining right, as in the next test,
    // keeps this at 0.
    EXPECT_EQ(w.pos.castled_white, 1);
    EXPECT_EQ(w.pos.castled_black, 1);
    EXPECT_EQ(w.pos.ep_square, 0);
}

TEST(Fen, SingleRightStaysSingle) {
    TestWorker worker;
    Worker& w = *worker;

    new_game_with_tables(w.pos);
    load(w, "r3k2r/8/8/8/8/8/8/R3K2R w Kk - 0 1");
    EXPECT_EQ(w.pos.touched[E1], 0);
    EXPECT_EQ(w.pos.touched[H1], 0);
    EXPECT_EQ(w.pos.touched[A1], 1);
    EXPECT_EQ(w.pos.touched[A8], 1);
    EXPECT_EQ(w.pos.castled_white, 0);
}

TEST(Fen, EnPassantOnlyWhenConsistent) {
    TestWorker worker;
    Worker& w = *worker;

    struct Case {
        const char* fen;
        // Board index, 0 for none: a1 is 21 and each rank adds 10, so d6 is 21 + 50 + 3 = 74 and
        // d3 is 21 + 20 + 3 = 44.
        int ep;
    } cases[] = {
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", 74},  {"4k3/8/8/8/3Pp3/8/8/4K3 b - d3 0 1", 44},
        {"4k3/8/8/3nP3/8/8/8/4K3 w - d6 0 1", 0},    // a knight, not a pawn, below d6
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d3 0 1", 0},    // wrong rank for White to move
        {"4k3/3p4/8/3pP3/8/8/8/4K3 w - d6 0 1", 0},  // d7 still occupied
        {"4k3/8/8/3pP3/8/8/8/4K3 w - e 0 1", 0},
    };
    new_game_with_tables(w.pos);
    // The position is not reset between cases, so the 0 expected right after 44 also shows that a
    // load clears an old en passant square.
    for (const Case& c : cases) {
        load(w, c.fen);
        EXPECT_EQ(w.pos.ep_square, c.ep) << c.fen;
    }
}

TEST(Fen, RefusedPositionsGiveTheInitialPosition) {
    TestWorker worker;
    Worker& w = *worker;

    const char* refused[] = {
        "8/8/8/8/8/8/8/4K3 w - - 0 1",              // no black king
        "",                                         // empty placement
        "4k3/8/8/8/8/8/8/3KK3 w - - 0 1",           // two white kings
        "4k3/8/8/8/8/8/8/4K2P w - - 0 1",           // pawn on the first rank
        "P3k3/8/8/8/8/8/8/4K3 w - - 0 1",           // pawn on the last rank
        "4k3/8/8/8/8/8/PPPPPPPP/PPPPK3 w - - 0 1",  // too many pawns and a first-rank pawn
        "4k3/pppppppp/8/8/8/QQQQQQQQ/QQQQQQQQ/4K3 w - - 0 1",  // 17 white men
        "4k3/8/8/8/8/8/8/4K2r b - - 0 1",                      // White, not to move, in check
        "4k3/8/8/8/8/8/8/4K3QQQ w - - 0 1",                    // men beyond the h-file
        "4k3/8/8/8/8/8/8/4K3/QQ w - - 0 1",                    // men below the first rank
    };
    for (const char* fen : refused) {
        new_game_with_tables(w.pos);
        // Starts from a legal position unlike the initial one, with Black to move, so a refusal
        // that merely left the old position standing would fail the check below.
        load_fen(w, "4k3/8/8/8/8/8/8/4K3 b - - 0 1");
        EXPECT_EQ(load(w, fen), "tellusererror Illegal position\n") << fen;
        EXPECT_TRUE(is_initial_position(w)) << fen;
    }
}

TEST(Fen, OffBoardCharactersNeverTouchTheBorder) {
    TestWorker worker;
    Worker& w = *worker;

    new_game_with_tables(w.pos);
    // K7 already fills the first rank up to h1 (28), so each queen after it would fall on square
    // 29 or beyond if it were written.
    load(w, "4k3/8/8/8/8/8/8/K7QQQQQQQQQQQQQQQQQQQQQQQQ w - - 0 1");
    for (int s = 0; s < 120; s++) {
        if (!on_board(s)) {
            ASSERT_EQ(w.pos.board[s], OFF_BOARD) << s;
        }
    }
}

}  // namespace
