// Console commands that change the game: side switch, take-back,
// two-player mode, new game, the side banner and the ways out.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "interface/console.h"
#include "interface/display.h"
#include "interface/engine.h"
#include "interface/mode.h"
#include "interface/moveentry.h"
#include "interface/session.h"
#include "interface/setboard.h"
#include "position/position.h"
#include "position/setup.h"
#include "search/limits.h"
#include "search/search.h"
#include "support/console_io.h"
#include "support/session.h"
#include "support/worker.h"

namespace {

std::string command(Worker& w, const char* line) {
    char buffer[CONSOLE_LINE_SIZE];
    std::snprintf(buffer, sizeof buffer, "%s", line);
    return captured_output([&] { console_command(test_session(), w, buffer); });
}

// Moves made by hand, with the engine kept out of it.
void play(Worker& w, std::initializer_list<const char*> moves) {
    test_session().two_player = 1;
    for (const char* m : moves) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%s", m);
        ASSERT_EQ(enter_move(w, buffer), 1) << m;
    }
}

// What "D", "R" and a move against the engine show before the banner: the
// coloured board of the current position in the Windows build, nothing
// more on Linux.
std::string board_before_banner(Worker& w) {
    if (!windows_build) return "";
    const int mode = test_session().xboard_mode;
    set_xboard_mode(test_session(), 1);  // the grid alone, without its banner
    std::string grid = captured_output([&] { print_board(test_session(), w); });
    set_xboard_mode(test_session(), mode);
    return grid;
}

bool key_is_fresh(Position& pos) {
    const uint32_t lo = pos.key_lo, hi = pos.key_hi;
    compute_key(pos);
    return lo == pos.key_lo && hi == pos.key_hi;
}

class ConsoleCommands : public ::testing::Test {
protected:
    TestWorker worker_;
    Worker& w = *worker_;

    void SetUp() override {
        start_new_game(test_session(), w);
        set_xboard_mode(test_session(), 1);
        test_session().two_player = 1;
    }
    void TearDown() override { set_xboard_mode(test_session(), 1); }
};

TEST_F(ConsoleCommands, SwitchingSidesPrintsNothingAndKeepsTheKeyTrue) {
    EXPECT_EQ(command(w, "C"), "");
    EXPECT_EQ(w.pos.side, BLACK);
    EXPECT_TRUE(key_is_fresh(w.pos));
    command(w, "C");
    EXPECT_EQ(w.pos.side, WHITE);
    EXPECT_TRUE(key_is_fresh(w.pos));
}

TEST_F(ConsoleCommands, SwitchingSidesDropsTheEnPassantSquare) {
    // After d7d5 only White may take en passant; with Black to move again
    // the square is meaningless, and the pawn on c7 must not "capture" d6.
    play(w, {"e2e4", "a7a6", "e4e5", "d7d5"});
    ASSERT_NE(w.pos.ep_square, 0);
    command(w, "C");
    EXPECT_EQ(w.pos.side, BLACK);
    EXPECT_EQ(w.pos.ep_square, 0);
    EXPECT_TRUE(key_is_fresh(w.pos));
    EXPECT_EQ(command(w, "c7d6"), "Jugada ilegal o Comando no reconocido\n");
    EXPECT_EQ(w.pos.board[83], -PAWN);  // c7
}

TEST_F(ConsoleCommands, TakeBackTakesBackOneMoveWhileThereIsOne) {
    const std::string start = board_before_banner(w);
    EXPECT_EQ(command(w, "R"), start);
    EXPECT_EQ(w.pos.game_ply, 0);
    play(w, {"e2e4"});
    EXPECT_EQ(command(w, "R"), start);
    EXPECT_EQ(w.pos.game_ply, 0);
    EXPECT_EQ(w.pos.side, WHITE);
    EXPECT_EQ(w.pos.board[35], PAWN);  // e2
    EXPECT_TRUE(key_is_fresh(w.pos));
    play(w, {"e2e4", "e7e5"});
    command(w, "R");
    EXPECT_EQ(w.pos.game_ply, 1);
    EXPECT_EQ(w.pos.side, BLACK);
    EXPECT_EQ(w.pos.board[85], -PAWN);  // e7
    EXPECT_EQ(w.pos.ply, 0);
    EXPECT_TRUE(key_is_fresh(w.pos));
}

TEST_F(ConsoleCommands, TakeBackAfterASideSwitchRestoresTheRightColours) {
    play(w, {"e2e4", "d7d5"});
    int before[120];
    std::memcpy(before, w.pos.board, sizeof before);
    const int material = w.pos.black_material;
    play(w, {"e4d5"});
    command(w, "C");  // White to move again, by hand
    command(w, "R");
    EXPECT_EQ(std::memcmp(before, w.pos.board, sizeof before), 0)
        << "the pawn on d5 is Black's again";
    EXPECT_EQ(w.pos.black_material, material);
    EXPECT_EQ(w.pos.black_pawns, 8);
    EXPECT_EQ(w.pos.side, WHITE);
    EXPECT_TRUE(key_is_fresh(w.pos));
}

TEST_F(ConsoleCommands, TwoPlayerModeToggles) {
    test_session().two_player = 0;
    EXPECT_EQ(command(w, "DOS"), " Jugador-Jugador SI");
    EXPECT_EQ(test_session().two_player, 1);
    EXPECT_EQ(command(w, "DOS"), " Jugador-Jugador NO");
    EXPECT_EQ(test_session().two_player, 0);
    test_session().two_player = 1;
    command(w, "NEW");
    EXPECT_EQ(test_session().two_player, 1) << "a new game keeps the mode";
}

TEST_F(ConsoleCommands, NewGameRestoresTheLimits) {
    w.limits.time_per_move = 3000;
    w.limits.depth_limit = 6;
    play(w, {"e2e4"});
    command(w, "NEW");
    EXPECT_EQ(w.limits.time_per_move, 40000);
    EXPECT_EQ(w.limits.depth_limit, 64);
    EXPECT_EQ(w.pos.game_ply, 0);
    EXPECT_EQ(w.pos.side, WHITE);
}

TEST_F(ConsoleCommands, AutoStopsWhenTheGameIsOver) {
    struct Case {
        const char* what;
        const char* fen;
        const char* output;  // in protocol form
        int plies;
    };
    const Case cases[] = {
        {"the engine mates", "6k1/5ppp/8/8/8/8/8/R5K1 w - -", "move a1a8  \n1-0 {White mates}\n",
         1},
        {"the engine is mated", "rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3",
         "0-1 {White resigns}\n", 0},
        {"stalemate", "7k/5Q2/6K1/8/8/8/8/8 b - -", "1/2-1/2 {Stalemate}\n", 0},
    };
    for (const Case& c : cases) {
        load_fen(w, c.fen);
        w.limits.time_per_move = 40000;
        const std::string out = command(w, "AUTO");
        EXPECT_EQ(out, c.output) << c.what;
        EXPECT_EQ(w.pos.game_ply, c.plies) << c.what;
        EXPECT_EQ(test_session().two_player, 0) << c.what;
    }
}

TEST_F(ConsoleCommands, RefusedLinesAndMoves) {
    EXPECT_EQ(command(w, "GO "), "Jugada ilegal o Comando no reconocido\n");
    EXPECT_EQ(command(w, "E2E5"), "Jugada ilegal o Comando no reconocido\n");
    EXPECT_EQ(command(w, "E2E4"), "");
    EXPECT_EQ(w.pos.side, BLACK);
}

TEST_F(ConsoleCommands, TheBannerNamesTheSideToMoveOnlyInConsoleMode) {
    set_xboard_mode(test_session(), 1);
    EXPECT_EQ(command(w, "D"), board_before_banner(w));
    set_xboard_mode(test_session(), 0);
    EXPECT_EQ(command(w, "D"), board_before_banner(w) + " BLANCAS JUEGAN \n\n");
    command(w, "C");
    EXPECT_EQ(command(w, "D"), board_before_banner(w) + " NEGRAS JUEGAN  \n\n");
    play(w, {"e7e5", "e2e4"});
    const std::string out = command(w, "R");
    EXPECT_EQ(out, board_before_banner(w) + " BLANCAS JUEGAN \n\n");
}

TEST_F(ConsoleCommands, AMoveAgainstTheEngineShowsTheBannerFirst) {
    set_xboard_mode(test_session(), 0);
    test_session().two_player = 0;
    w.limits.time_per_move = 100;  // the engine's reply is not what is tested here
    w.limits.depth_limit = 1;
    feed_stdin("");
    play(w, {"e2e4"});  // the position the board must show
    const std::string after_e4 = board_before_banner(w);
    unmake_move(w.pos);
    test_session().two_player = 0;
    const std::string out = command(w, "E2E4");
    EXPECT_EQ(out.rfind(after_e4 + " NEGRAS JUEGAN  \n\n", 0), 0u) << out;
}

TEST_F(ConsoleCommands, TheWaysOutEndWithStatusZero) {
    // Not through command(): output captured when the program ends would
    // leave the capture's file behind.
    for (const char* word : {"Q", "QUIT", "EXIT"}) {
        char line[CONSOLE_LINE_SIZE];
        std::snprintf(line, sizeof line, "%s", word);
        EXPECT_EXIT(console_command(test_session(), w, line), ::testing::ExitedWithCode(0), "")
            << word;
    }
    feed_stdin("DOS\n");
    EXPECT_EXIT(console_loop(test_session(), w), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(engine_quit(), ::testing::ExitedWithCode(0), "");
}

// The sanitizers reserve address space of their own, so the limit below is
// tried only without them.
#if defined(__SANITIZE_ADDRESS__)
#define ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ADDRESS_SANITIZER 1
#endif
#endif
#if !VERDALO_WINDOWS && !defined(ADDRESS_SANITIZER)
#define VERDALO_CAN_LIMIT_MEMORY 1
#include <sys/resource.h>
#include <unistd.h>
#endif

#if VERDALO_CAN_LIMIT_MEMORY
// Without memory for the hash tables the program cannot play: that end is
// a failure, unlike every end the user asks for.
// Leaves the process a few MiB of address space beyond what it uses, too
// little for the hash tables, and starts a new game.
void new_game_without_memory(Position& pos) {
    free_hash_tables();
    long pages = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld", &pages) != 1) pages = 0;
        std::fclose(f);
    }
    rlimit limit;
    limit.rlim_cur = limit.rlim_max =
        static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (4u << 20);
    setrlimit(RLIMIT_AS, &limit);
    new_game_with_tables(pos);
}

TEST_F(ConsoleCommands, NoMemoryForTheTablesEndsWithStatusOne) {
    EXPECT_EXIT(new_game_without_memory(w.pos), ::testing::ExitedWithCode(1), "");
}
#endif

TEST_F(ConsoleCommands, LowerCaseWordsAreNoCommands) {
    // The loop upper-cases every line first; console_command sees capitals.
    EXPECT_EQ(command(w, "dos"), "Jugada ilegal o Comando no reconocido\n");
    EXPECT_EQ(test_session().two_player, 1);
}

}  // namespace
