// Thinking lines and moves in the protocol's form and the console's, with
// the clock fixed where the elapsed time shows, and the console's closing
// statistics.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "interface/display.h"
#include "interface/mode.h"
#include "interface/output.h"
#include "interface/session.h"
#include "interface/setboard.h"
#include "position/position.h"
#include "position/setup.h"
#include "search/search.h"
#include "search/think.h"
#include "support/search_fixture.h"
#include "support/session.h"
#include "support/worker.h"

namespace {

// The clocks below read the time since the search of this worker began.
const Worker* clock_worker;
int32_t fake_elapsed_ms;
int32_t fake_clock() { return clock_worker->search_start_ms + fake_elapsed_ms; }

// A count as "%6lld" prints it.
std::string padded(int64_t n) {
    const std::string digits = std::to_string(n);
    return std::string(digits.size() < 6 ? 6 - digits.size() : 0, ' ') + digits;
}

std::string output_of(const std::function<void()>& action) {
    std::fflush(stdout);
    ::testing::internal::CaptureStdout();
    action();
    return ::testing::internal::GetCapturedStdout();
}

// A principal variation of 15 moves: e2-e4, e7-e5, e4-e5 ... (the squares
// need not make sense to the printer).
void fifteen_move_pv(Worker& w) {
    for (int i = 0; i < 15; i++) {
        w.order.pv_table[0][i].from = i % 2 == 0 ? 35 : 85;
        w.order.pv_table[0][i].to = i % 2 == 0 ? 55 : 65;
    }
    w.order.pv_table[0][15].from = 0;
}

class Thinking : public ::testing::Test {
protected:
    TestWorker worker;
    Worker& w = *worker;

    void SetUp() override {
        start_new_game(test_session(), w);
        stop_search = 0;
        w.search_start_ms = 1000;
        clock_worker = &w;
        thinking_clock = fake_clock;
        w.nodes = 1000;
        w.qnodes = 234;
        fifteen_move_pv(w);
    }
    void TearDown() override {
        thinking_clock = now_ms;
        set_xboard_mode(test_session(), 1);
    }
};

const std::string pairs12 =
    "e2-e4 e7-e5 e2-e4 e7-e5 e2-e4 e7-e5 e2-e4 e7-e5 e2-e4 e7-e5 e2-e4 e7-e5 ";
const std::string pairs8 = "e2-e4 e7-e5 e2-e4 e7-e5 e2-e4 e7-e5 e2-e4 e7-e5 ";
const std::string blank = std::string(52, ' ') + "\r";

TEST_F(Thinking, ProtocolLine) {
    set_xboard_mode(test_session(), 1);
    fake_elapsed_ms = 75430;
    EXPECT_EQ(output_of([&] { print_thinking(test_session(), w, 7, -35); }),
              "7 -35 7543 1234    " + pairs12 + "\n");
    w.order.pv_table[0][2].from = 0;
    fake_elapsed_ms = 9;
    EXPECT_EQ(output_of([&] { print_thinking(test_session(), w, 12, 31996); }),
              "12 31996 0 1234    e2-e4 e7-e5 \n");
}

TEST_F(Thinking, ConsoleLine) {
    set_xboard_mode(test_session(), 0);
    struct Case {
        int elapsed_ms;
        int score;
        std::string fields;
    };
    const Case cases[] = {
        {75430, -35, " 7)   1:15  -0.35      16 n/s  "},  // 1234 / 75
        {60999, 120, " 7)   0:60   1.20      20 n/s  "},  // minutes only above 60 s
        {999, 5, " 7)   0: 0   0.05       1 n/s  "},      // under 1 s: 1234 / nodes
        {3000, -31997, " 7)   0: 3  -319.97     411 n/s  "},
    };
    for (const Case& c : cases) {
        fake_elapsed_ms = c.elapsed_ms;
        EXPECT_EQ(output_of([&] { print_thinking(test_session(), w, 7, c.score); }),
                  blank + c.fields + pairs8 + "\n")
            << c.elapsed_ms;
    }
}

TEST_F(Thinking, AfterAStopOnlyALineEnd) {
    stop_search = 1;
    for (int mode : {0, 1}) {
        set_xboard_mode(test_session(), mode);
        EXPECT_EQ(output_of([&] { print_thinking(test_session(), w, 9, 50); }), "\n");
    }
}

// Finds the generated move from-to (with a promotion type, or 0) at ply 0.
int find_move(Worker& w, int from, int to, int promotion) {
    w.pos.ply = 0;
    gen_moves(w.pos);
    for (int i = w.pos.list_start[0]; i < w.pos.list_start[1]; i++)
        if (w.pos.move_list[i].from == from && w.pos.move_list[i].to == to &&
            w.pos.move_list[i].promotion == promotion)
            return i;
    return -1;
}

TEST(PrintMove, BothForms) {
    TestWorker worker;
    Worker& w = *worker;

    struct Case {
        const char* fen;
        int from, to, promotion;
        const char* protocol;
        const char* console;
    };
    const Case cases[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 35, 55, 0, "move e2e4  \n",
         "Pe2-e4"},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 27, 46, 0, "move g1f3  \n",
         "Cg1-f3"},
        {"k7/4P3/8/8/8/8/8/4K3 w - - 0 1", 85, 95, QUEEN, "move e7e8q  \n", "Pe7-e8D"},
        {"4k3/6P1/8/8/8/8/8/4K3 w - - 0 1", 87, 97, KNIGHT, "move g7g8n  \n", "Pg7-g8C"},
        {"4k3/8/8/3Pp3/8/8/8/4K3 w - e6 0 1", 64, 75, 0, "move d5e6  \n", "Pd5xe6"},
        {"4k3/8/8/8/8/8/8/4K2R w K - 0 1", 25, 27, 0, "move e1g1  \n", "Re1-g1"},
        {"r3k3/8/8/8/8/8/8/R3K3 b q - 0 1", 95, 93, 0, "move e8c8  \n", "Re8-c8"},
        {"r3k3/8/8/8/8/8/8/R3K3 b q - 0 1", 91, 21, 0, "move a8a1  \n", "Ta8xa1"},
        {"r3k3/8/8/8/8/8/8/R2QK3 w - - 0 1", 24, 84, 0, "move d1d7  \n", "Dd1-d7"},
        {"r3k3/8/8/8/8/8/8/R2BK3 w - - 0 1", 24, 57, 0, "move d1g4  \n", "Ad1-g4"},
    };
    start_new_game(test_session(), w);
    for (const Case& c : cases) {
        load_fen(w, c.fen);
        const int index = find_move(w, c.from, c.to, c.promotion);
        ASSERT_GE(index, 0) << c.fen;
        set_xboard_mode(test_session(), 1);
        EXPECT_EQ(output_of([&] { print_move(test_session(), w, index); }), c.protocol);
        set_xboard_mode(test_session(), 0);
        EXPECT_EQ(output_of([&] { print_move(test_session(), w, index); }), c.console);
    }
    set_xboard_mode(test_session(), 1);
}

// The console's closing statistics read the clock twice: once for the
// seconds shown, once to decide whether the clock lines show at all.
int32_t readings[2];
int reading_count;
int32_t two_readings() {
    const int32_t r = readings[reading_count < 1 ? 0 : 1];
    reading_count++;
    return clock_worker->search_start_ms + r;
}

// The console's statistics block, from its blank line up to the position
// shown after the move, which must follow it.
std::string statistics(Worker& w, int32_t first_ms, int32_t second_ms) {
    start_new_game(test_session(), w);
    load_fen(w, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    set_xboard_mode(test_session(), 0);
    w.poll_input = 0;
    w.limits.depth_limit = 2;
    readings[0] = first_ms;
    readings[1] = second_ms;
    reading_count = 0;
    clock_worker = &w;
    thinking_clock = two_readings;
    const std::string out = output_of([&] { think(w); });
    thinking_clock = now_ms;
    const std::string position = output_of([&] { show_position(test_session(), w); });
    set_xboard_mode(test_session(), 1);
    const size_t begin = out.find("\n H-Almacenadas");
    if (begin == std::string::npos) return "no statistics: " + out;
    if (!ends_with(out, position)) return "no position after them: " + out;
    return out.substr(begin, out.size() - position.size() - begin);
}

// The block as each build words it: Linux gives the evaluation counts a
// line of their own and the clock last; Windows puts the evaluation counts
// with the clock, before the null moves.
std::string expected_statistics(Worker& w, bool with_clock, long seconds, long long rate) {
    const std::string counts =
        "\n H-Almacenadas = " + padded(w.tt_stores) + ", H-probadas = " + padded(w.tt_probes) +
        ",   H-exito = " + padded(w.tt_hits) + "\n nodos = " + std::to_string(w.nodes) +
        ", q-nodos = " + std::to_string(w.qnodes) +
        "   total nodos = " + std::to_string(w.nodes + w.qnodes) + " \n";
    const std::string nulls = " nulos probados = " + std::to_string(w.null_tried) +
                              ", nulos exitos = " + std::to_string(w.null_cutoffs) + "  \n";
    if (windows_build) {
        const std::string clock = " PosP= 0,PosC= " + std::to_string(w.eval.lazy_evals) +
                                  ",PosL= " + std::to_string(w.eval.full_evals) +
                                  "\n Crono= " + std::to_string(seconds) +
                                  "seg, Pos/Seg= " + std::to_string(rate) + "\n";
        return counts + (with_clock ? clock : "") + nulls;
    }
    const std::string evals = " Evaluaciones cortas = " + std::to_string(w.eval.lazy_evals) +
                              ",  Evaluaciones completas = " + std::to_string(w.eval.full_evals) +
                              "\n";
    const std::string clock =
        " Crono = " + std::to_string(seconds) + "seg, Pos/Seg = " + std::to_string(rate) + "\n";
    return counts + evals + nulls + (with_clock ? clock : "");
}

TEST(Statistics, ClockLinesOnlyAfterMoreThanASecond) {
    TestWorker worker;
    Worker& w = *worker;

    struct Case {
        const char* what;
        int32_t first_ms, second_ms;
        bool with_clock;
        long seconds;    // shown
        long rate_over;  // seconds the rate is taken over
    } cases[] = {
        {"75 s", 75400, 75400, true, 75, 75},
        {"one whole second is not enough", 1900, 1900, false, 0, 1},
        // Output stalled between the readings: the first still shows 0 s
        // and the rate is taken over the second instead of dividing by 0.
        {"stalled output", 400, 2100, true, 0, 2},
    };
    for (const Case& c : cases) {
        const std::string block = statistics(w, c.first_ms, c.second_ms);
        EXPECT_EQ(block, expected_statistics(w, c.with_clock, c.seconds,
                                             (w.nodes + w.qnodes) / c.rate_over))
            << c.what;
    }
    EXPECT_GT(w.eval.full_evals, 0);
}

}  // namespace
