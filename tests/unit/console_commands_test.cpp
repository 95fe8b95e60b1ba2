// Console commands that change the game: side switch, take-back,
// two-player mode, new game, the side banner and the ways out.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "interface/console.h"
#include "interface/display.h"
#include "interface/exit.h"
#include "interface/mode.h"
#include "interface/moveentry.h"
#include "interface/session.h"
#include "interface/setboard.h"
#include "position/position.h"
#include "position/setup.h"
#include "search/limits.h"
#include "support/console_io.h"

namespace {

std::string command(const char* line) {
    char buffer[CONSOLE_LINE_SIZE];
    std::snprintf(buffer, sizeof buffer, "%s", line);
    return captured_output([&] { console_command(buffer); });
}

// Moves made by hand, with the engine kept out of it.
void play(std::initializer_list<const char*> moves) {
    two_player = 1;
    for (const char* m : moves) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%s", m);
        ASSERT_EQ(enter_move(buffer), 1) << m;
    }
}

// What "D", "R" and a move against the engine show before the banner: the
// coloured board of the current position in the Windows build, nothing
// more on Linux.
std::string board_before_banner() {
    if (!windows_build) return "";
    const int mode = xboard_mode;
    set_xboard_mode(1);  // the grid alone, without its banner
    std::string grid = captured_output([] { print_board(); });
    set_xboard_mode(mode);
    return grid;
}

bool key_is_fresh() {
    const uint32_t lo = key_lo, hi = key_hi;
    compute_key();
    return lo == key_lo && hi == key_hi;
}

class ConsoleCommands : public ::testing::Test {
protected:
    void SetUp() override {
        start_new_game();
        set_xboard_mode(1);
        two_player = 1;
    }
    void TearDown() override { set_xboard_mode(1); }
};

TEST_F(ConsoleCommands, SwitchingSidesPrintsNothingAndKeepsTheKeyTrue) {
    EXPECT_EQ(command("C"), "");
    EXPECT_EQ(side, BLACK);
    EXPECT_TRUE(key_is_fresh());
    command("C");
    EXPECT_EQ(side, WHITE);
    EXPECT_TRUE(key_is_fresh());
}

TEST_F(ConsoleCommands, SwitchingSidesDropsTheEnPassantSquare) {
    // After d7d5 only White may take en passant; with Black to move again
    // the square is meaningless, and the pawn on c7 must not "capture" d6.
    play({"e2e4", "a7a6", "e4e5", "d7d5"});
    ASSERT_NE(ep_square, 0);
    command("C");
    EXPECT_EQ(side, BLACK);
    EXPECT_EQ(ep_square, 0);
    EXPECT_TRUE(key_is_fresh());
    EXPECT_EQ(command("c7d6"), "Jugada ilegal o Comando no reconocido\n");
    EXPECT_EQ(board[83], -PAWN);  // c7
}

TEST_F(ConsoleCommands, TakeBackTakesBackOneMoveWhileThereIsOne) {
    const std::string start = board_before_banner();
    EXPECT_EQ(command("R"), start);
    EXPECT_EQ(game_ply, 0);
    play({"e2e4"});
    EXPECT_EQ(command("R"), start);
    EXPECT_EQ(game_ply, 0);
    EXPECT_EQ(side, WHITE);
    EXPECT_EQ(board[35], PAWN);  // e2
    EXPECT_TRUE(key_is_fresh());
    play({"e2e4", "e7e5"});
    command("R");
    EXPECT_EQ(game_ply, 1);
    EXPECT_EQ(side, BLACK);
    EXPECT_EQ(board[85], -PAWN);  // e7
    EXPECT_EQ(ply, 0);
    EXPECT_TRUE(key_is_fresh());
}

TEST_F(ConsoleCommands, TakeBackAfterASideSwitchRestoresTheRightColours) {
    play({"e2e4", "d7d5"});
    int before[120];
    std::memcpy(before, board, sizeof before);
    const int material = black_material;
    play({"e4d5"});
    command("C");  // White to move again, by hand
    command("R");
    EXPECT_EQ(std::memcmp(before, board, sizeof before), 0) << "the pawn on d5 is Black's again";
    EXPECT_EQ(black_material, material);
    EXPECT_EQ(black_pawns, 8);
    EXPECT_EQ(side, WHITE);
    EXPECT_TRUE(key_is_fresh());
}

TEST_F(ConsoleCommands, TwoPlayerModeToggles) {
    two_player = 0;
    EXPECT_EQ(command("DOS"), " Jugador-Jugador SI");
    EXPECT_EQ(two_player, 1);
    EXPECT_EQ(command("DOS"), " Jugador-Jugador NO");
    EXPECT_EQ(two_player, 0);
    two_player = 1;
    command("NEW");
    EXPECT_EQ(two_player, 1) << "a new game keeps the mode";
}

TEST_F(ConsoleCommands, NewGameRestoresTheLimits) {
    time_per_move = 3000;
    depth_limit = 6;
    play({"e2e4"});
    command("NEW");
    EXPECT_EQ(time_per_move, 40000);
    EXPECT_EQ(depth_limit, 64);
    EXPECT_EQ(game_ply, 0);
    EXPECT_EQ(side, WHITE);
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
        load_fen(c.fen);
        time_per_move = 40000;
        const std::string out = command("AUTO");
        EXPECT_EQ(out, c.output) << c.what;
        EXPECT_EQ(game_ply, c.plies) << c.what;
        EXPECT_EQ(two_player, 0) << c.what;
    }
}

TEST_F(ConsoleCommands, RefusedLinesAndMoves) {
    EXPECT_EQ(command("GO "), "Jugada ilegal o Comando no reconocido\n");
    EXPECT_EQ(command("E2E5"), "Jugada ilegal o Comando no reconocido\n");
    EXPECT_EQ(command("E2E4"), "");
    EXPECT_EQ(side, BLACK);
}

TEST_F(ConsoleCommands, TheBannerNamesTheSideToMoveOnlyInConsoleMode) {
    set_xboard_mode(1);
    EXPECT_EQ(command("D"), board_before_banner());
    set_xboard_mode(0);
    EXPECT_EQ(command("D"), board_before_banner() + " BLANCAS JUEGAN \n\n");
    command("C");
    EXPECT_EQ(command("D"), board_before_banner() + " NEGRAS JUEGAN  \n\n");
    play({"e7e5", "e2e4"});
    const std::string out = command("R");
    EXPECT_EQ(out, board_before_banner() + " BLANCAS JUEGAN \n\n");
}

TEST_F(ConsoleCommands, AMoveAgainstTheEngineShowsTheBannerFirst) {
    set_xboard_mode(0);
    two_player = 0;
    time_per_move = 100;  // the engine's reply is not what is tested here
    depth_limit = 1;
    feed_stdin("");
    play({"e2e4"});  // the position the board must show
    const std::string after_e4 = board_before_banner();
    unmake_move();
    two_player = 0;
    const std::string out = command("E2E4");
    EXPECT_EQ(out.rfind(after_e4 + " NEGRAS JUEGAN  \n\n", 0), 0u) << out;
}

TEST_F(ConsoleCommands, TheWaysOutEndWithStatusZero) {
    for (const char* word : {"Q", "QUIT", "EXIT"})
        EXPECT_EXIT(command(word), ::testing::ExitedWithCode(0), "") << word;
    feed_stdin("DOS\n");
    EXPECT_EXIT(console_loop(), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(exit_program(), ::testing::ExitedWithCode(0), "");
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
void new_game_without_memory() {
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
    new_game();
}

TEST_F(ConsoleCommands, NoMemoryForTheTablesEndsWithStatusOne) {
    EXPECT_EXIT(new_game_without_memory(), ::testing::ExitedWithCode(1), "");
}
#endif

TEST_F(ConsoleCommands, LowerCaseWordsAreNoCommands) {
    // The loop upper-cases every line first; console_command sees capitals.
    EXPECT_EQ(command("dos"), "Jugada ilegal o Comando no reconocido\n");
    EXPECT_EQ(two_player, 1);
}

}  // namespace
