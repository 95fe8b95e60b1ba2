// The board and the FEN text that the UCI "d" prints: the board as the
// console lays it out, in FEN letters, and the FEN of the position on the
// board, read back by the engine's own reader.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "interface/display.h"
#include "interface/session.h"
#include "interface/uciposition.h"
#include "position/position.h"
#include "position/setup.h"
#include "search/search.h"
#include "support/session.h"
#include "support/worker.h"

namespace {

// The start position, then the moves given in UCI text; a refused move
// fails the test.
void play_from_start(Worker& w, const std::string& moves) {
    start_new_game(test_session(), w);
    std::istringstream words(moves);
    std::string move, why;
    while (words >> move) ASSERT_TRUE(play_uci_move(w, move, why)) << move << ": " << why;
}

TEST(BoardText, StartPositionRankEightOnTopFilesBelow) {
    TestWorker worker;
    Worker& w = *worker;

    start_new_game(test_session(), w);
    // clang-format off
    const std::vector<std::string> expected = {
        "8  r n b q k b n r",
        "7  p p p p p p p p",
        "6  . . . . . . . .",
        "5  . . . . . . . .",
        "4  . . . . . . . .",
        "3  . . . . . . . .",
        "2  P P P P P P P P",
        "1  R N B Q K B N R",
        "   a b c d e f g h",
    };
    // clang-format on
    EXPECT_EQ(board_text(w), expected);
}

TEST(BoardText, MenStandUnderTheirFiles) {
    TestWorker worker;
    Worker& w = *worker;

    ASSERT_TRUE(setup_fen(w.pos, "7k/8/8/3q4/8/8/P7/K5R1 w - - 0 1"));
    const std::vector<std::string> rows = board_text(w);
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[0], "8  . . . . . . . k");
    EXPECT_EQ(rows[3], "5  . . . q . . . .");
    EXPECT_EQ(rows[7], "1  K . . . . . R .");
    EXPECT_EQ(rows[8].find('h'), rows[0].find('k'));
    EXPECT_EQ(rows[8].find('d'), rows[3].find('q'));
}

// Positions set up from a FEN give the same FEN back, but for the
// halfmove clock, which the engine counts from the set-up.
TEST(PositionFen, SetUpPositionsComeBack) {
    TestWorker worker;
    Worker& w = *worker;

    const char* const fens[] = {
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 10",
        "r3k2r/8/8/8/8/8/8/R3K2R b Kq - 0 1",
        "r3k2r/8/8/8/8/8/8/R3K2R w Qk - 0 7",
        "4k3/8/8/8/8/8/8/4K3 w - - 0 99",
        "rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 3",
        "rnbqkbnr/pppp1ppp/8/3Pp3/8/8/PPP1PPPP/RNBQKBNR w KQkq e6 0 3",
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 11",
    };
    for (const char* fen : fens) {
        ASSERT_TRUE(setup_fen(w.pos, fen)) << fen;
        const std::string text(fen);
        const size_t last_space = text.rfind(' ');
        const long long full_move = std::stoll(text.substr(last_space + 1));
        EXPECT_EQ(position_fen(w, full_move), text) << fen;
    }
}

// After moves: the en passant square of a double step, the halfmove clock
// as the fifty-move rule counts, and the castling moves that a king or
// rook move (or a rook taken at home) closes.
TEST(PositionFen, AfterMovesOfTheGame) {
    TestWorker worker;
    Worker& w = *worker;

    struct Case {
        const char* moves;
        long long full_move;
        const char* fen;
    };
    const Case cases[] = {
        {"e2e4", 1, "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1"},
        {"g1f3 g8f6 b1c3", 2, "rnbqkb1r/pppppppp/5n2/8/8/2N2N2/PPPPPPPP/R1BQKB1R b KQkq - 3 2"},
        {"e2e4 e7e5 e1e2", 2, "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPPKPPP/RNBQ1BNR b kq - 1 2"},
        {"h2h4 a7a5 h1h3 a8a6 h3h1", 3,
         "1nbqkbnr/1ppppppp/r7/p7/7P/8/PPPPPPP1/RNBQKBNR b Qk - 3 3"},
        {"g2g3 b7b6 f1g2 c8b7 g2b7 a7a6 b7a8", 4,
         "Bn1qkbnr/2pppppp/pp6/8/8/6P1/PPPPPP1P/RNBQK1NR b KQk - 0 4"},
        {"e2e4 e7e5 g1f3 b8c6 f1c4 g8f6 e1g1", 4,
         "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQ1RK1 b kq - 5 4"},
    };
    for (const Case& c : cases) {
        play_from_start(w, c.moves);
        EXPECT_EQ(position_fen(w, c.full_move), c.fen) << c.moves;
        // The engine's reader takes the text for the same position.
        const uint32_t lo = w.pos.key_lo, hi = w.pos.key_hi;
        ASSERT_TRUE(setup_fen(w.pos, c.fen)) << c.fen;
        EXPECT_EQ(w.pos.key_lo, lo) << c.fen;
        EXPECT_EQ(w.pos.key_hi, hi) << c.fen;
    }
}

}  // namespace
