// The protocol loop driven in process: a script of interface lines on
// standard input, the whole answer from standard output, and the game
// state afterwards. None of these scripts lets the engine think.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "interface/mode.h"
#include "interface/session.h"
#include "interface/timecontrol.h"
#include "interface/xboard.h"
#include "position/position.h"
#include "search/limits.h"
#include "search/search.h"
#include "support/console_io.h"
#include "support/session.h"
#include "support/worker.h"

namespace {

class XboardLoop : public ::testing::Test {
protected:
    TestWorker worker_;
    Worker& w = *worker_;

    void SetUp() override {
        set_xboard_mode(test_session(), 1);
        test_session().two_player = 0;
        w.limits.pondering = 0;
        start_new_game(test_session(), w);
    }

    // Runs the loop over the script until its end of input and gives what
    // the loop wrote after the line end that closes the console's prompt.
    std::string run(const std::string& script) {
        feed_stdin(script);
        ::testing::internal::CaptureStdout();
        xboard_loop(test_session(), w);
        std::fflush(stdout);
        const std::string out = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(out.substr(0, 1), "\n");
        return out.substr(1);
    }

    static bool key_is_fresh(Position& pos) {
        const uint32_t lo = pos.key_lo, hi = pos.key_hi;
        compute_key(pos);
        return lo == pos.key_lo && hi == pos.key_hi;
    }
};

TEST_F(XboardLoop, HandshakeAnswersWithTheFourFeatureLines) {
    EXPECT_EQ(run("xboard\nprotover 2\n"),
              std::string(windows_build ? "feature name=0 myname=\"Verdalo II 1.02 QZ\"\n"
                                        : "feature name=0 myname=\"Verdalo II 1.02\"\n") +
                  "feature setboard=1 playother=1 colors=0 reuse=0\n"
                  "feature analyze=0 ping=1 draw=0 variants=\"normal\"\n"
                  "feature sigint=0 sigterm=0 ics=0 done=1\n");
}

TEST_F(XboardLoop, SilentCommands) {
    // Each of these is answered by nothing at all.
    EXPECT_EQ(run("accepted setboard\nrejected san\nxboard\n\n   \n\t\npost\nnopost\n.\npause\n"
                  "resume\ndraw\nrating 2000 1800\n?\nanalyze\neasy\nhard\nwhite\nblack\n"
                  "force\nplayother\nnew\nlevel 40 5 0\nst 10\nsd 4\ntime 6000\notim 6000\n"
                  "undo\nremove\n"),
              "");
}

TEST_F(XboardLoop, PingIsAnsweredWithItsNumber) {
    EXPECT_EQ(run("ping 17\nping 0\nping -4\nping 2147483647\n"),
              "pong 17\npong 0\npong -4\npong 2147483647\n");
}

TEST_F(XboardLoop, UnknownWordsAreNamedInCapitals) {
    EXPECT_EQ(run("random\nresult 1-0 {White mates}\ncomputer\nnewx\nGo\ne2e5\nz9z9\n"),
              "Error (unknown command): RANDOM\n"
              "Error (unknown command): RESULT\n"
              "Error (unknown command): COMPUTER\n"
              "Error (unknown command): NEWX\n"
              "Error (unknown command): GO\n"
              "Error (unknown command): E2E5\n"
              "Error (unknown command): Z9Z9\n");
    EXPECT_EQ(w.pos.game_ply, 0);
}

TEST_F(XboardLoop, ForceModeMakesMovesWithoutReply) {
    EXPECT_EQ(run("new\nforce\ne2e4\ne7e5\ng1f3\n"), "");
    EXPECT_EQ(w.pos.game_ply, 3);
    EXPECT_EQ(w.pos.side, BLACK);
    EXPECT_EQ(w.pos.board[46], KNIGHT);  // f3
    EXPECT_EQ(test_session().two_player, 1);
}

TEST_F(XboardLoop, ForceSentTwiceStaysInForceMode) {
    // The interface sends "force" whenever it wants the engine quiet.
    run("force\nnew\nforce\nforce\ne2e4\n");
    EXPECT_EQ(test_session().two_player, 1);
    EXPECT_EQ(w.pos.game_ply, 1);
}

TEST_F(XboardLoop, NewKeepsForceMode) {
    run("force\ne2e4\nnew\n");
    EXPECT_EQ(test_session().two_player, 1);
    EXPECT_EQ(w.pos.game_ply, 0);
    EXPECT_EQ(w.pos.side, WHITE);
}

TEST_F(XboardLoop, PlayotherLeavesForceModeAndKeepsTheSideToMove) {
    run("force\ne2e4\nplayother\n");
    EXPECT_EQ(test_session().two_player, 0);
    EXPECT_EQ(w.pos.side, BLACK);
    EXPECT_EQ(w.pos.game_ply, 1);
}

TEST_F(XboardLoop, WhiteAndBlackSetTheSideToMove) {
    run("force\ne2e4\nwhite\n");
    EXPECT_EQ(w.pos.side, WHITE);
    EXPECT_EQ(w.pos.ep_square, 0);  // the double step's right is gone with the turn
    EXPECT_TRUE(key_is_fresh(w.pos));

    run("black\n");
    EXPECT_EQ(w.pos.side, BLACK);
    EXPECT_TRUE(key_is_fresh(w.pos));

    // A side that does not change leaves the position alone: the en
    // passant right of a set-up stays.
    run("setboard rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 3\nblack\n");
    EXPECT_EQ(w.pos.side, BLACK);
    EXPECT_EQ(w.pos.ep_square, 45);
    EXPECT_TRUE(key_is_fresh(w.pos));
}

TEST_F(XboardLoop, UndoTakesBackOneMoveAndRemoveTwoWhenTheyAreThere) {
    struct Case {
        const char* moves;
        const char* command;
        int plies_after;
    };
    const Case cases[] = {
        {"", "undo", 0},
        {"e2e4\n", "undo", 0},
        {"e2e4\ne7e5\n", "undo", 1},
        {"e2e4\ne7e5\ng1f3\n", "undo", 2},
        {"", "remove", 0},
        {"e2e4\n", "remove", 1},
        {"e2e4\ne7e5\n", "remove", 0},
        {"e2e4\ne7e5\ng1f3\n", "remove", 1},
        {"e2e4\ne7e5\ng1f3\nb8c6\n", "remove", 2},
    };
    for (const Case& c : cases) {
        start_new_game(test_session(), w);
        EXPECT_EQ(run(std::string("force\n") + c.moves + c.command + "\n"), "")
            << c.moves << c.command;
        EXPECT_EQ(w.pos.game_ply, c.plies_after) << c.moves << c.command;
        EXPECT_EQ(w.pos.side, c.plies_after % 2 ? BLACK : WHITE) << c.moves << c.command;
        EXPECT_TRUE(key_is_fresh(w.pos)) << c.moves << c.command;
    }
}

TEST_F(XboardLoop, RemoveRestoresTheBoard) {
    run("force\ne2e4\nd7d5\ne4d5\nd8d5\nremove\n");
    EXPECT_EQ(w.pos.board[64], -PAWN);   // d5
    EXPECT_EQ(w.pos.board[55], PAWN);    // e4
    EXPECT_EQ(w.pos.board[94], -QUEEN);  // d8
    EXPECT_EQ(w.pos.side, WHITE);
}

TEST_F(XboardLoop, SetboardTakesTheFenAfterTheWord) {
    EXPECT_EQ(run("setboard 4k3/8/8/8/8/8/4P3/4K3 b - - 0 1\n"), "");
    EXPECT_EQ(w.pos.side, BLACK);
    EXPECT_EQ(w.pos.board[35], PAWN);  // e2
    EXPECT_EQ(w.pos.board[95], -KING);
    EXPECT_EQ(w.pos.white_material, 100);
    EXPECT_EQ(w.pos.game_ply, 0);

    // Blanks before the word do not shift the FEN.
    EXPECT_EQ(run("  setboard 4k3/8/8/8/8/8/3P4/4K3 w - -\n"), "");
    EXPECT_EQ(w.pos.side, WHITE);
    EXPECT_EQ(w.pos.board[34], PAWN);  // d2
}

TEST_F(XboardLoop, SetboardRefusesAPositionWithoutKing) {
    const char* refused[] = {
        "setboard 8/8/8/8/8/8/4P3/4K3 w - -\n",
        "setboard\n",
        "setboard",
        "setboard \n",
    };
    for (const char* line : refused) {
        run("force\ne2e4\n");
        EXPECT_EQ(run(line), "tellusererror Illegal position\n") << line;
        EXPECT_EQ(w.pos.game_ply, 0) << line;
        EXPECT_EQ(w.pos.side, WHITE) << line;
        EXPECT_EQ(w.pos.board[35], PAWN) << line;  // the initial position
        EXPECT_EQ(w.pos.board[25], KING) << line;
    }
}

TEST_F(XboardLoop, SdSetsTheDepthAndLiftsTheClock) {
    run("sd 6\n");
    EXPECT_EQ(w.limits.depth_limit, 6);
    EXPECT_EQ(w.limits.time_per_move, 33554432);
    // A following clock command replaces the budget again.
    run("st 3\n");
    EXPECT_EQ(w.limits.time_per_move, 3000);
    EXPECT_EQ(w.limits.depth_limit, 6);
    // The search has 64 rows per ply: deeper limits are held there.
    run("sd 1000\n");
    EXPECT_EQ(w.limits.depth_limit, MAX_PLY);
    run("sd -2\n");
    EXPECT_EQ(w.limits.depth_limit, 1);
}

// A set-up keeps the limits: interfaces send "sd" before the position. A
// refused one is a new game for the limits too (budget, depth and
// pondering back to a new game's).
TEST_F(XboardLoop, SetUpKeepsTheLimitsAndARefusedOneIsANewGame) {
    struct Case {
        const char* script;
        int time_ms;
        int depth;
        int ponder;
    } cases[] = {
        {"hard\nst 3\nsd 6\nst 3\nsetboard 4k3/8/8/8/8/8/4P3/4K3 w - - 0 1\n", 3000, 6, 1},
        {"hard\nst 3\nsd 6\nst 3\nsetboard 4k3/8/8/8/8/8/8/8 w - - 0 1\n", 40000, 64, 0},
        {"hard\nst 3\nsd 6\nst 3\nedit\n#\nKe1\nc\nKe8\n.\n", 3000, 6, 1},
        {"hard\nst 3\nsd 6\nst 3\nedit\n#\nKe1\n.\n", 40000, 64, 0},
        {"new\nsd 4\nforce\nsetboard 4k3/8/8/8/8/8/4P3/4K3 w - -\n", UNLIMITED_TIME_MS, 4, 0},
        {"new\nsd 4\nforce\nedit\n#\nKe1\nPe2\nc\nKe8\n.\n", UNLIMITED_TIME_MS, 4, 0},
        {"new\nsd 4\nforce\nsetboard 4k3/8/8/8/8/8/4P3/4K3 w - -\nnew\n", 40000, 64, 0},
    };
    for (const auto& c : cases) {
        start_new_game(test_session(), w);
        run(c.script);
        EXPECT_EQ(w.limits.depth_limit, c.depth) << c.script;
        EXPECT_EQ(w.limits.time_per_move, c.time_ms) << c.script;
        EXPECT_EQ(w.limits.ponder_enabled, c.ponder) << c.script;
    }
}

TEST_F(XboardLoop, ClockCommandsGiveTheBudget) {
    // The budget of a move comes from the last "time" when the engine is
    // about to make it; "sd 1" keeps each search short.
    struct Case {
        const char* script;
        int budget_ms;          // the Linux rule
        int windows_budget_ms;  // the Windows rule
    };
    const Case cases[] = {
        {"new\nsd 1\nlevel 40 5 0\ntime 30000\notim 30000\ngo\n", 300000 / 40, 300000 / 40},
        {"new\nsd 1\nlevel 0 2 12\notim 9000\ntime 6000\ngo\n", 60000 / 36 + 12000,
         60000 / 40 + 12000},
        {"new\nsd 1\nlevel 0 0:30 0\ntime 900\ngo\n", 4000 / 36, 9000 / 30},
        {"new\nsd 1\nlevel 0 1 0\ntime 50\ngo\n", 50, 500 / 30},
        {"new\nst 5\n", 5000, 5000},
        {"new\nst 0.5\n", 500, 500},
        {"new\nst 0.01\n", 10, 10},
        {"new\nst 2.5 seconds\n", 2500, 2500},
        {"new\nst\n", 0, 0},
        // A fixed time holds until "new" or "level"; "time" only caps it
        // by the clock.
        {"new\nst 1\nsd 1\ntime 6000\notim 6000\ngo\n", 1000, 1000},
        {"new\nst 1\nsd 1\ntime 6000\notim 6000\ngo\nforce\ng8f6\ntime 5900\ngo\n", 1000, 1000},
        {"new\nst 1\nsd 1\ntime 50\ngo\n", 400 - 50, 400 - 50},
        // Eighty per cent of the clock less the overhead caps every budget.
        {"new\nsd 1\nlevel 0 15 60\ntime 1100\notim 1100\ngo\n", 8800 - 50, 8800 - 50},
        {"new\nsd 1\nlevel 0 2 1\ntime 100\notim 100\ngo\n", 100, 800 - 50},
        {"new\nst 1\nlevel 40 5 0\nsd 1\ntime 30000\ngo\n", 300000 / 40, 300000 / 40},
        {"new\nst 1\nnew\nsd 1\ntime 30000\ngo\n", 300000 / 26, 300000 / 30},
        {"new\nst 99999999999999\n", 33554432, 33554432},
        {"new\nst -5\n", 0, 0},
        {"new\nlevel 40 5 0\nsd 6\n", 33554432, 33554432},
        {"new\nsd 1\ntime 30000\ngo\n", 300000 / 26, 300000 / 30},
        // The last of "time" and "sd" decides.
        {"new\ntime 30000\nsd 1\ngo\n", 33554432, 33554432},
        {"new\nsd 1\ntime 999999999999999999999999\ngo\n", 33554432 / 26, 33554432 / 30},
        // A "time" waits for the engine's move; until then the budget
        // stands.
        {"new\nst 5\ntime 30000\n", 5000, 5000},
        // The engine plays Black: the first reply has the whole period of
        // two moves before it, the second is the last before the control.
        {"new\nsd 1\nlevel 2 5 0\ntime 30000\notim 30000\ne2e4\n", 300000 / 2, 300000 / 8},
        {"new\nsd 1\nlevel 2 5 0\ntime 30000\notim 30000\ne2e4\n"
         "time 30000\notim 30000\nd2d4\n",
         300000 / 4, 300000 / 10},
        // A period of one move: Black's first move is the last before the
        // control, and the latched rule holds after it.
        {"new\nsd 1\nlevel 1 1 0\nforce\ne2e4\ntime 6000\ngo\n", 60000 / 4, 60000 / 8},
        {"new\nsd 1\nlevel 1 1 0\nforce\ne2e4\ntime 6000\ngo\nforce\ne7e5\ntime 6000\ngo\n",
         60000 / 16, 60000 / 10},
        // "new" clears the latch.
        {"new\nsd 1\nlevel 1 1 0\nforce\ne2e4\ntime 6000\ngo\nnew\nsd 1\nforce\ne2e4\n"
         "time 6000\ngo\n",
         60000 / 4, 60000 / 8},
        // A set-up counts the moves to the control from its full-move
        // number: White's 40th move is the last before the control, and
        // so is Black's; a FEN without the number starts the count.
        {"new\nsd 1\nlevel 40 5 0\nsetboard 4k3/8/8/8/8/8/4P3/4K3 w - - 0 40\ntime 30000\n"
         "otim 30000\ngo\n",
         300000 / 4, 300000 / 8},
        {"new\nsd 1\nlevel 40 5 0\nsetboard 4k3/8/8/8/8/8/4P3/4K3 b - - 12 40\ntime 30000\n"
         "otim 30000\ngo\n",
         300000 / 4, 300000 / 8},
        {"new\nsd 1\nlevel 40 5 0\nsetboard 4k3/8/8/8/8/8/4P3/4K3 w - - 0 41\ntime 30000\n"
         "otim 30000\ngo\n",
         300000 / 40, 300000 / 40},
        {"new\nsd 1\nlevel 40 5 0\nsetboard 4k3/8/8/8/8/8/4P3/4K3 w - -\ntime 30000\n"
         "otim 30000\ngo\n",
         300000 / 40, 300000 / 40},
        // A game entered past the control: the moves of the next period
        // count.
        {"new\nsd 1\nlevel 1 1 0\nforce\ne2e4\ne7e5\ng1f3\ntime 6000\ngo\n", 60000 / 4, 60000 / 8},
    };
    for (const Case& c : cases) {
        run(c.script);
        EXPECT_EQ(w.limits.time_per_move, windows_build ? c.windows_budget_ms : c.budget_ms)
            << c.script;
        new_game_with_tables(w.pos);
    }
}

TEST_F(XboardLoop, MovesToTheControlAreCountedForTheEnginesOwnMove) {
    // As xboard sends it to an engine playing White at two moves a period:
    // "time" comes before the opponent's move. The first move has two
    // moves before the control, the second is the last. (Each run is a
    // fresh loop with fresh clock settings.)
    run("new\nsd 1\nlevel 2 5 0\ntime 30000\notim 30000\ngo\n");
    EXPECT_EQ(w.pos.game_ply, 1);
    EXPECT_EQ(w.limits.time_per_move, windows_build ? 300000 / 8 : 300000 / 2);
    run("level 2 5 0\ntime 24000\notim 30000\ng8f6\n");
    EXPECT_EQ(w.pos.game_ply, 3);
    EXPECT_EQ(w.limits.time_per_move, windows_build ? 240000 / 8 : 240000 / 4);
    run("level 2 5 0\ntime 24000\notim 30000\nb8c6\n");
    EXPECT_EQ(w.pos.game_ply, 5);
    EXPECT_EQ(w.limits.time_per_move, windows_build ? 240000 / 8 : 240000 / 2);
}

TEST_F(XboardLoop, ProtocolPromotionLetters) {
    struct Case {
        const char* move;
        int man;
    };
    const Case cases[] = {
        {"e7e8q", QUEEN}, {"e7e8r", ROOK},   {"e7e8b", BISHOP}, {"e7e8n", KNIGHT},
        {"e7e8", QUEEN},  {"e7e8c", KNIGHT}, {"e7e8t", ROOK},   {"e7e8a", BISHOP},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(std::string("force\nsetboard 8/4P3/8/8/8/8/k7/6K1 w - -\n") + c.move + "\n"),
                  "")
            << c.move;
        EXPECT_EQ(w.pos.board[95], c.man) << c.move;  // e8
        EXPECT_EQ(w.pos.game_ply, 1) << c.move;
    }
}

TEST_F(XboardLoop, EditBuildsThePositionFromTheInterfaceWords) {
    EXPECT_EQ(run("edit\n#\nKe1\nPe2\nc\nKe8\n.\nping 3\n"), "pong 3\n");
    EXPECT_EQ(w.pos.board[25], KING);
    EXPECT_EQ(w.pos.board[35], PAWN);
    EXPECT_EQ(w.pos.board[95], -KING);
    EXPECT_EQ(w.pos.side, WHITE);
    EXPECT_EQ(w.pos.white_material, 100);
    EXPECT_EQ(w.pos.black_material, 0);
    EXPECT_EQ(w.pos.game_ply, 0);
}

TEST_F(XboardLoop, OverlongLinesArriveInPieces) {
    // 255 characters make one piece; the rest is served as a line of its own.
    std::string word(300, 'x');
    EXPECT_EQ(run(word + "\n"), "Error (unknown command): " + std::string(255, 'X') + "\n" +
                                    "Error (unknown command): " + std::string(45, 'X') + "\n");
    EXPECT_EQ(run("ping 5" + std::string(400, ' ') + "\nping 6\n"), "pong 5\npong 6\n");
    // A piece that happens to start with a word is served as that word.
    EXPECT_EQ(run(std::string(255, ' ') + "ping 7\n"), "pong 7\n");
}

TEST_F(XboardLoop, OnlyTheFirstWordOfAMoveLineCounts) {
    EXPECT_EQ(run("force\ne2e4 e7e5\n"), "");
    EXPECT_EQ(w.pos.game_ply, 1);
}

TEST_F(XboardLoop, QuitEndsTheProgramWithStatusZero) {
    // Not through run(): output captured when the program ends would
    // leave the capture's file behind.
    feed_stdin("quit\n");
    EXPECT_EXIT(xboard_loop(test_session(), w), ::testing::ExitedWithCode(0), "");
}

TEST_F(XboardLoop, EndOfInputReturns) {
    EXPECT_EQ(run(""), "");
    EXPECT_EQ(run("ping 1"), "pong 1\n");
}

}  // namespace
