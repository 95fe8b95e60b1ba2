// The search driver as the console and the protocol loop call it: mates
// found and announced, game ends at the root, the stop rules, pondering
// and what it refuses to search.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "interface/display.h"
#include "interface/output.h"
#include "interface/session.h"
#include "position/position.h"
#include "position/setup.h"
#include "search/search.h"
#include "search/think.h"
#include "search/tt.h"
#include "support/console_io.h"
#include "support/search_fixture.h"
#include "support/session.h"
#include "support/worker.h"

namespace {

enum Mode { CONSOLE = 0, PROTOCOL = 1 };

// The depth limit that keeps the first n plies full width: the Windows
// build ends full width one ply short of the limit.
constexpr int full_width_to(int n) { return windows_build ? n + 1 : n; }

// The move think() left on the board, as "e2e4".
std::string last_move(Worker& w) {
    const GameRecord& r = w.pos.game_history[w.pos.game_ply - 1];
    std::string s;
    s += static_cast<char>('a' - 1 + r.from % 10);
    s += static_cast<char>('0' - 1 + r.from / 10);
    s += static_cast<char>('a' - 1 + r.to % 10);
    s += static_cast<char>('0' - 1 + r.to / 10);
    return s;
}

struct MateCase {
    const char* fen;
    const char* move;      // the first move of the mate
    int moves_to_mate;     // the engine's moves, this one included
    const char* protocol;  // the protocol text that ends the output
    const char* console;   // the console text that ends the output
};

const MateCase mate_cases[] = {
    {"6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1", "d1d8", 1, "move d1d8  \n1-0 {White mates}\n",
     " NEGRAS JUEGAN  \n\n\n blancas ganan JAQUE MATE   "},
    {"3r2k1/8/8/8/8/8/5PPP/6K1 b - - 0 1", "d8d1", 1, "move d8d1  \n0-1 {Black mates}\n",
     " BLANCAS JUEGAN \n\n\n negras ganan JAQUE MATE   "},
    {"1r6/4b2k/1q1pNrpp/p2Pp3/4P3/1P1R3Q/5PPP/5RK1 w - - 0 1", "h3h6", 2, "move h3h6  \n",
     " NEGRAS JUEGAN  \n\n\n MATE en 1  "},
    {"6k1/pp4p1/2p5/2bp4/8/P5Pb/1P3rrP/2BRRN1K b - - 0 1", "g2g1", 2, "move g2g1  \n",
     " BLANCAS JUEGAN \n\n\n MATE en 1  "},
    {"r5rk/5p1p/5R2/4B3/8/8/7P/7K w - - 0 1", "f6a6", 3, "move f6a6  \n",
     " NEGRAS JUEGAN  \n\n\n MATE en 2  "},
    {"r1b1kb1r/pppp1ppp/5q2/4n3/3KP3/2N3PN/PPP4P/R1BQ1B1R b kq - 0 1", "f8c5", 3, "move f8c5  \n",
     " BLANCAS JUEGAN \n\n\n MATE en 2  "},
};

TEST(Think, FindsAndAnnouncesMatesInBothModes) {
    TestWorker worker;
    Worker& w = *worker;

    for (const MateCase& c : mate_cases) {
        for (Mode mode : {PROTOCOL, CONSOLE}) {
            set_up_think(w, c.fen, mode);
            const int before = w.pos.game_ply;
            const std::string out = think_output(w);
            SCOPED_TRACE(std::string(c.fen) + (mode == PROTOCOL ? " protocol" : " console"));
            ASSERT_EQ(w.pos.game_ply, before + 1);
            EXPECT_EQ(last_move(w), c.move);
            EXPECT_EQ(w.last_best_score, MATE_SCORE - (2 * c.moves_to_mate - 1));
            if (mode == PROTOCOL) {
                EXPECT_TRUE(ends_with(out, c.protocol)) << out;
                EXPECT_EQ(out.find("Mi jugada"), std::string::npos);
                EXPECT_EQ(out.find("Ply ("), std::string::npos) << "no progress lines";
                EXPECT_EQ(out.find("nodos"), std::string::npos) << "no statistics";
                if (c.moves_to_mate > 1) {
                    EXPECT_EQ(out.find('{'), std::string::npos) << out;
                }
            } else {
                EXPECT_TRUE(ends_with(out, c.console)) << out;
                EXPECT_NE(out.find(" nodos = "), std::string::npos);
            }
        }
    }
}

TEST(Think, ConsoleAnnouncementAndStatistics) {
    TestWorker worker;
    Worker& w = *worker;

    set_up_think(w, "6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1", CONSOLE);
    static const Worker* clock_worker;
    clock_worker = &w;
    thinking_clock = [] { return clock_worker->search_start_ms; };
    const std::string out = think_output(w);
    // The progress line of the first root move comes first.
    EXPECT_EQ(out.rfind(" Ply ( 1)  Analizando..(1) ", 0), 0u) << out;
    const std::string head = "Mi jugada: Td1-d8                           \n \n H-Almacenadas = ";
    const size_t at = out.find(head);
    ASSERT_NE(at, std::string::npos) << out;
    char expected[400];
    std::snprintf(expected, sizeof expected,
                  "Mi jugada: Td1-d8                           \n "
                  "\n H-Almacenadas = %6lld, H-probadas = %6lld,   H-exito = %6lld\n"
                  " nodos = %lld, q-nodos = %lld   total nodos = %lld \n",
                  static_cast<long long>(w.tt_stores), static_cast<long long>(w.tt_probes),
                  static_cast<long long>(w.tt_hits), static_cast<long long>(w.nodes),
                  static_cast<long long>(w.qnodes), static_cast<long long>(w.nodes + w.qnodes));
    std::string whole = expected;
    // The Windows console has no evaluation line under a second.
    if (!windows_build) {
        std::snprintf(expected, sizeof expected,
                      " Evaluaciones cortas = %ld,  Evaluaciones completas = %ld\n",
                      static_cast<long>(w.eval.lazy_evals), static_cast<long>(w.eval.full_evals));
        whole += expected;
    }
    std::snprintf(expected, sizeof expected, " nulos probados = %lld, nulos exitos = %lld  \n",
                  static_cast<long long>(w.null_tried), static_cast<long long>(w.null_cutoffs));
    whole += expected;
    // Then the position after the move: the Windows console draws the
    // board, which ends with the banner.
    if (windows_build) {
        std::fflush(stdout);
        ::testing::internal::CaptureStdout();
        print_board(test_session(), w);
        whole += ::testing::internal::GetCapturedStdout();
    } else {
        whole += " NEGRAS JUEGAN  \n\n";
    }
    whole += "\n blancas ganan JAQUE MATE   ";
    EXPECT_EQ(out.substr(at), whole);
}

TEST(Think, TestModeOmitsTheBanner) {
    TestWorker worker;
    Worker& w = *worker;

    set_up_think(w, "6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1", CONSOLE);
    test_session().test_mode = 1;
    const std::string out = think_output(w);
    EXPECT_EQ(out.find("JUEGAN"), std::string::npos);
    EXPECT_TRUE(ends_with(out, "  \n\n blancas ganan JAQUE MATE   ")) << out;
}

struct EndCase {
    const char* fen;
    Mode mode;
    const char* ending;  // the whole protocol output, or the end of the console's
};

TEST(Think, GameEndsAtTheRoot) {
    TestWorker worker;
    Worker& w = *worker;

    const EndCase cases[] = {
        {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", PROTOCOL, "1/2-1/2 {Stalemate}\n"},
        {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", CONSOLE, "\n TABLAS AHOGADO!!...\n"},
        {"8/8/8/8/8/6k1/6q1/6K1 w - - 0 1", PROTOCOL, "0-1 {White resigns}\n"},
        {"7k/6Q1/6K1/8/8/8/8/8 b - - 0 1", PROTOCOL, "1-0 {Black resigns}\n"},
        {"7k/6Q1/6K1/8/8/8/8/8 b - - 0 1", CONSOLE, "                           \n \nABANDONO!!\n"},
    };
    for (const EndCase& c : cases) {
        set_up_think(w, c.fen, c.mode);
        SCOPED_TRACE(c.fen);
        const int before = w.pos.game_ply, before_side = w.pos.side;
        const std::string out = think_output(w);
        EXPECT_EQ(w.pos.game_ply, before) << "no move is made";
        EXPECT_EQ(w.pos.side, before_side);
        EXPECT_EQ(w.pos.ply, 0);
        if (c.mode == PROTOCOL) EXPECT_EQ(out, c.ending);
        else EXPECT_TRUE(ends_with(out, c.ending)) << out;
    }
    // Stalemate prints nothing but its text, on the console too.
    set_up_think(w, "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", CONSOLE);
    EXPECT_EQ(think_output(w), "\n TABLAS AHOGADO!!...\n");
}

TEST(Think, SingleLegalMoveIsPlayedAfterTheSecondIteration) {
    TestWorker worker;
    Worker& w = *worker;

    set_up_think(w, "7k/8/8/8/8/8/6q1/7K w - - 0 1", PROTOCOL);
    const std::string out = think_output(w);
    EXPECT_EQ(out, "move h1g2  \n");
    EXPECT_EQ(w.iter_depth, 2);
}

TEST(Think, DepthLimitEndsTheIterations) {
    TestWorker worker;
    Worker& w = *worker;

    set_up_think(w, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", PROTOCOL);
    w.limits.depth_limit = 3;
    think(w);
    EXPECT_EQ(w.iter_depth, 4) << "iteration 3 was the last";
    EXPECT_EQ(w.pos.game_ply, 1);
}

TEST(Think, TimeBudgetEndsTheSearch) {
    TestWorker worker;
    Worker& w = *worker;

    // A search to depth 64 from here would run for hours; the half-budget
    // rule and the deadline end it within the budget and the move is played.
    set_up_think(w, "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP2BPPP/R2QKB1R w KQ - 0 1", PROTOCOL);
    w.limits.time_per_move = 300;
    const auto start = std::chrono::steady_clock::now();
    const std::string out = think_output(w);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 5.0);
    EXPECT_LT(w.iter_depth, 64);
    EXPECT_EQ(w.pos.game_ply, 1);
    EXPECT_TRUE(ends_with(out, "  \n")) << out;
}

TEST(Think, WithoutAnyIterationALegalMoveIsPlayed) {
    TestWorker worker;
    Worker& w = *worker;

    // White is in check; the first move generated (Ra1-b1) does not
    // answer it. A depth limit of 0 lets no iteration run.
    set_up_think(w, "4k3/8/8/8/8/8/8/R3K2r w - - 0 1", PROTOCOL);
    w.limits.depth_limit = 0;
    const std::string out = think_output(w);
    ASSERT_EQ(w.pos.game_ply, 1);
    EXPECT_FALSE(square_attacked(w.pos, w.pos.white_king_sq, BLACK)) << out;
    EXPECT_EQ(out, "move e1d2  \n");
}

TEST(Think, AnEmptyClockStillGetsTheFirstIteration) {
    TestWorker worker;
    Worker& w = *worker;

    // The first move generated (Ra1-b1) leaves the queen en prise; the
    // first iteration finds Qxd5 whatever the budget, and no input stops
    // it either.
    for (int budget_ms : {0, 1}) {
        for (int input : {0, 1}) {
            set_up_think(w, "7k/8/8/3q4/8/8/8/R2Q2K1 w - - 0 1", PROTOCOL);
            w.limits.time_per_move = budget_ms;
            feed_stdin(input ? "ping 1\n" : "");
            w.poll_input = input;
            SCOPED_TRACE(budget_ms);
            SCOPED_TRACE(input);
            EXPECT_EQ(think_output(w), "move d1d5  \n");
            w.poll_input = 0;
        }
    }
}

TEST(Think, MatedSideResignsWithoutAnyIteration) {
    TestWorker worker;
    Worker& w = *worker;

    // Black is mated; with no depth for a first iteration (the console's
    // level 13 with 0 plies), or no budget, it must still resign, not
    // play the first move generated (Kh8-g8).
    for (int variant = 0; variant < 2; variant++) {
        for (Mode mode : {PROTOCOL, CONSOLE}) {
            set_up_think(w, "R6k/8/6K1/8/8/8/8/8 b - - 0 1", mode);
            if (variant == 0) w.limits.depth_limit = 0;
            else w.limits.time_per_move = 0;
            SCOPED_TRACE(variant);
            const std::string out = think_output(w);
            EXPECT_EQ(w.pos.game_ply, 0) << out;
            EXPECT_TRUE(
                ends_with(out, mode == PROTOCOL ? "1-0 {Black resigns}\n" : "\nABANDONO!!\n"))
                << out;
        }
    }
}

TEST(Think, IllegalPositionIsNotSearched) {
    TestWorker worker;
    Worker& w = *worker;

    // Black to move in check, then the move handed to White as "C" would.
    for (Mode mode : {PROTOCOL, CONSOLE}) {
        set_up_think(w, "4k3/8/8/8/8/8/8/K3R3 b - - 0 1", mode);
        w.pos.side = WHITE;
        const std::string out = think_output(w);
        EXPECT_EQ(out, mode == PROTOCOL ? "tellusererror Illegal position\n"
                                        : "ERROR, POSICION ILEGAL \n");
        EXPECT_EQ(w.pos.game_ply, 0);
        EXPECT_EQ(w.pos.board[E8], -KING);
    }
}

TEST(Think, RootMoveFailingHighOnlyInTheNullWindowDoesNotTakeOver) {
    TestWorker worker;
    Worker& w = *worker;

    // Rxd5 wins the queen. A false upper bound planted for the position
    // after Kf1 makes Kf1 fail high in its null-window searches; each
    // re-search shows its real score, no better than the old one, so Rxd5
    // stays best and the remaining moves see the window (5000, +inf).
    // Ply 2 is full width, so the re-search's refutation Qxd1+ returns
    // its real score rather than the window's edge.
    set_up_think(w, "4k3/8/8/3q4/8/8/8/3RK3 w - - 0 1", PROTOCOL);
    w.limits.depth_limit = full_width_to(3);
    gen_moves(w.pos);
    bool planted = false;
    for (int i = w.pos.list_start[0]; i < w.pos.list_start[1]; i++) {
        if (w.pos.move_list[i].from == E1 && w.pos.move_list[i].to == F1) {
            make_move(w.pos, i);
            // Its move, Qxd1+, is tried first by the re-search.
            tt_store(w, BOUND_UPPER, 99, -5000, 64, 24);
            unmake_move(w.pos);
            planted = true;
        }
    }
    ASSERT_TRUE(planted);
    think(w);
    EXPECT_EQ(last_move(w), "d1d5");
    EXPECT_EQ(w.last_best_score, 5000);
}

TEST(Think, NewBestRootMoveGoesToTheFront) {
    TestWorker worker;
    Worker& w = *worker;

    if (windows_build) GTEST_SKIP() << "the Windows build copies it over; see below";
    // Rc1 is generated first; Rxd5 wins the queen and takes over (Rd2
    // may lead for a while before it). Every move stays in the root list,
    // and the moves behind Rxd5 keep their places.
    set_up_think(w, "4k3/8/8/3q4/8/8/8/3RK3 w - - 0 1", PROTOCOL);
    w.limits.depth_limit = 2;
    w.pos.ply = 0;
    gen_moves(w.pos);
    std::vector<std::pair<int, int>> generated;
    for (int i = w.pos.list_start[0]; i < w.pos.list_start[1]; i++)
        generated.emplace_back(w.pos.move_list[i].from, w.pos.move_list[i].to);
    const std::pair<int, int> rook_takes(D1, 64);
    const size_t j = std::find(generated.begin(), generated.end(), rook_takes) - generated.begin();
    ASSERT_GT(j, 0u);
    ASSERT_LT(j, generated.size());
    think(w);
    ASSERT_EQ(last_move(w), "d1d5");
    std::vector<std::pair<int, int>> after;
    for (size_t i = 0; i < generated.size(); i++)
        after.emplace_back(w.pos.move_list[i].from, w.pos.move_list[i].to);
    EXPECT_EQ(after[0], rook_takes);
    for (size_t i = j + 1; i < generated.size(); i++) EXPECT_EQ(after[i], generated[i]) << i;
    std::sort(after.begin(), after.end());
    std::sort(generated.begin(), generated.end());
    EXPECT_EQ(after, generated) << "no move lost or doubled";
}

// The same root list in the Windows build, whose driver copies a new best
// move over the old one and passes over the copy it leaves behind.
struct RootMove {
    int from, to, promotion;
    bool operator==(const RootMove& o) const {
        return from == o.from && to == o.to && promotion == o.promotion;
    }
};

std::vector<RootMove> root_list(Worker& w) {
    std::vector<RootMove> list;
    for (int i = w.pos.list_start[0]; i < w.pos.list_start[1]; i++)
        list.push_back(
            {w.pos.move_list[i].from, w.pos.move_list[i].to, w.pos.move_list[i].promotion});
    return list;
}

std::string progress(int depth, int number, const char* move) {
    char text[80];
    std::snprintf(text, sizeof text, " Ply (%2d)  Analizando..(%d) %s \r  ", depth, number, move);
    return text;
}

TEST(Think, NewBestRootMoveIsCopiedOverTheOldAndItsCopyPassedOver) {
    TestWorker worker;
    Worker& w = *worker;

    if (!windows_build) GTEST_SKIP() << "the Linux build moves it to the front; see above";
    // The rook's moves come first, Rc1 before Rxd5, which wins the queen
    // and takes over in the first iteration (Rd2 may lead before it: its
    // copy over Rc1 is then overwritten in turn, and Rd2 itself stays).
    set_up_think(w, "4k3/8/8/3q4/8/8/8/3RK3 w - - 0 1", CONSOLE);
    w.limits.depth_limit = 2;
    w.pos.ply = 0;
    gen_moves(w.pos);
    const std::vector<RootMove> generated = root_list(w);
    const RootMove rook_takes{D1, 64, 0}, first = generated[0];
    int j = -1;
    for (size_t i = 0; i < generated.size(); i++)
        if (generated[i] == rook_takes) j = static_cast<int>(i);
    ASSERT_GT(j, 0);
    ASSERT_EQ(first, (RootMove{D1, 23, 0})) << "Rc1 first";

    const std::string out = think_output(w);
    ASSERT_EQ(w.pos.game_ply, 1);
    EXPECT_EQ(w.pos.game_history[0].to, 64) << "Rxd5 played";

    // Index 0 and index j both hold Rxd5; Rc1 has gone; the others stay.
    const std::vector<RootMove> after = root_list(w);
    ASSERT_EQ(after.size(), generated.size());
    EXPECT_EQ(after[0], rook_takes);
    EXPECT_EQ(after[j], rook_takes);
    for (size_t i = 1; i < after.size(); i++) {
        EXPECT_FALSE(after[i] == first) << i;
        if (static_cast<int>(i) != j) {
            EXPECT_EQ(after[i], generated[i]) << i;
        }
    }

    // The first iteration shows every move, the second passes over the
    // copy without showing it.
    EXPECT_NE(out.find(progress(1, 1, "Td1-c1")), std::string::npos) << out;
    EXPECT_NE(out.find(progress(1, j + 1, "Td1xd5")), std::string::npos) << out;
    EXPECT_NE(out.find(progress(2, 1, "Td1xd5")), std::string::npos) << out;
    EXPECT_NE(out.find(progress(2, j, "Td1-d4")), std::string::npos) << out;
    EXPECT_EQ(out.find(progress(2, j + 1, "Td1xd5")), std::string::npos) << out;
    EXPECT_NE(out.find(" Ply ( 2)  Analizando..(" + std::to_string(j + 2) + ") "),
              std::string::npos)
        << "the moves after the copy are searched";
}

TEST(Think, LosingCaptureIsRefutedByTheNextIteration) {
    TestWorker worker;
    Worker& w = *worker;

    // Rxd7 wins a pawn at depth 1 and loses to ...Re1 mate at depth 2
    // (the depth limit also ends the full-width search, so it must leave
    // room for the mate): the best move fails low, is searched again, and
    // another takes over.
    set_up_think(w, "4r1k1/3p1ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1", PROTOCOL);
    w.limits.depth_limit = full_width_to(3);
    think(w);
    EXPECT_NE(last_move(w), "d1d7");
    EXPECT_GT(w.last_best_score, -MATE_BOUND);
}

TEST(Think, PonderingInProtocolModeAnnouncesOnlyTheMove) {
    TestWorker worker;
    Worker& w = *worker;

    set_up_think(w, "6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1", PROTOCOL);
    w.limits.ponder_enabled = 1;
    EXPECT_EQ(think_output(w), "move d1d8  \n1-0 {White mates}\n");
    EXPECT_EQ(w.pos.game_ply, 1);
    EXPECT_EQ(w.limits.pondering, 1);

    set_up_think(w, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", PROTOCOL);
    w.limits.ponder_enabled = 1;
    w.limits.depth_limit = 3;
    const std::string out = think_output(w);
    EXPECT_EQ(out.rfind("move ", 0), 0u);
    EXPECT_EQ(out.find('\n'), out.size() - 1) << out;
    EXPECT_EQ(w.pos.game_ply, 1);
    EXPECT_EQ(w.pos.side, BLACK);
    EXPECT_EQ(w.pos.ply, 0);
}

TEST(Think, PonderLinesInProtocolModeKeepTheEnginesPointOfView) {
    TestWorker worker;
    Worker& w = *worker;

    // White, a queen and a rook up, ponders on Black's reply: every line,
    // its own and those of the search on Black's move, shows White's
    // advantage.
    set_up_think(w, "4k3/pp6/8/8/8/8/8/R2QK3 w - - 0 1", PROTOCOL);
    w.limits.ponder_enabled = 1;
    w.limits.depth_limit = 5;
    const std::string out = think_output(w);
    const size_t moved = out.find("move ");
    ASSERT_NE(moved, std::string::npos) << out;
    ASSERT_NE(out.find("\n5 ", moved), std::string::npos)
        << "no line of the ponder search: " << out;
    for (size_t at = 0; at < out.size();) {
        const size_t end = out.find('\n', at);
        const std::string line = out.substr(at, end - at);
        at = end + 1;
        if (line.rfind("5 ", 0) != 0) continue;
        EXPECT_GT(std::stoi(line.substr(2)), 500) << line;
    }
}

TEST(Think, PonderingOnTheConsoleShowsItsOwnChoice) {
    TestWorker worker;
    Worker& w = *worker;

    set_up_think(w, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", CONSOLE);
    w.limits.ponder_enabled = 1;
    w.limits.depth_limit = 2;
    const std::string out = think_output(w);
    const size_t first = out.find("Mi jugada: ");
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(out.find("Mi jugada: ", first + 1), std::string::npos) << out;
    EXPECT_EQ(out.find("H-Almacenadas", out.find("H-Almacenadas") + 1), std::string::npos)
        << "statistics only for the move played";
    EXPECT_EQ(w.pos.game_ply, 1);
}

TEST(Think, EveryCallFromOutsidePlaysAMove) {
    TestWorker worker;
    Worker& w = *worker;

    // A ponder search leaves pondering set; the next search must still
    // keep to its deadline and play.
    set_up_think(w, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", PROTOCOL);
    w.limits.pondering = 1;
    w.limits.depth_limit = 2;
    const std::string out = think_output(w);
    EXPECT_EQ(w.pos.game_ply, 1);
    EXPECT_EQ(out.rfind("move ", 0), 0u) << out;
}

TEST(Think, DeepDepthLimitStaysWithinThePlyTables) {
    TestWorker worker;
    Worker& w = *worker;

    // Two kings and a pawn: the iterations run far deeper than the
    // tables have rows.
    set_up_think(w, "8/8/8/4k3/8/8/4P3/4K3 w - - 0 1", PROTOCOL);
    w.limits.depth_limit = 200;
    w.limits.time_per_move = 1500;
    think(w);
    EXPECT_EQ(w.pos.game_ply, 1);
    EXPECT_GT(w.iter_depth, 1);
}

}  // namespace
