// The built-in test positions: every one must set up cleanly, since the
// run goes from one to the next without a look at the board.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "interface/session.h"
#include "interface/setboard.h"
#include "interface/testpositions.h"
#include "position/position.h"
#include "position/setup.h"
#include "search/search.h"
#include "support/session.h"
#include "support/worker.h"

namespace {

TEST(TestPositions, ListAndBudget) {
    EXPECT_EQ(test_position_count, windows_build ? 3 : 38);
    EXPECT_EQ(TEST_TIME_MS, windows_build ? 40000 : 50000);
}

TEST(TestPositions, EveryFenSetsUpWithBothKings) {
    TestWorker worker;
    Worker& w = *worker;

    start_new_game(test_session(), w);
    for (int i = 0; i < test_position_count; i++) {
        const TestPosition& p = test_positions[i];
        ::testing::internal::CaptureStdout();
        load_fen(w, p.fen);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << p.fen;
        EXPECT_EQ(w.pos.board[w.pos.white_king_sq], KING) << p.fen;
        EXPECT_EQ(w.pos.board[w.pos.black_king_sq], -KING) << p.fen;
        EXPECT_EQ(w.pos.game_ply, 0) << p.fen;
        // Only the opening position with "KQkq" keeps castling rights.
        const bool castling = std::strstr(p.fen, "KQkq") != nullptr;
        EXPECT_EQ(w.pos.castled_white == 0, castling) << p.fen;
        EXPECT_EQ(w.pos.castled_black == 0, castling) << p.fen;
        EXPECT_EQ(w.pos.side, std::strstr(p.fen, " w ") ? WHITE : BLACK) << p.fen;
    }
}

TEST(TestPositions, TitlesStandOnTheirOwnLines) {
    for (int i = 0; i < test_position_count; i++) {
        const std::string title = test_positions[i].title;
        EXPECT_EQ(title.substr(0, 2), "\n\n") << i;
        EXPECT_EQ(title.back(), '\n') << i;
        EXPECT_NE(title.find("mov ="), std::string::npos) << i;
    }
}

#if !VERDALO_WINDOWS
TEST(TestPositions, TitlesKeepTheirQuestionMarks) {
    // "??)" must not turn into anything else on its way to the console.
    EXPECT_EQ(std::string(test_positions[5].title),
              "\n\n A+P de Col[A 0 H] Tablas     mov = Rb6 @@@   (Pg2?"
              "?) \n");
    EXPECT_EQ(std::string(test_positions[33].fen),
              "r1bqk1nr/pp1pppbp/2n3p1/8/3NP3/2N5/PPP2PPP/R1BQKB1R w KQkq - -");
}
#endif

}  // namespace
