// The Windows build's driver: a new best root move is copied over the old
// one, whose copy is then passed over, and the console's statistics put
// the evaluation counts with the clock, before the null moves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eval/evaluate.h"
#include "interface/display.h"
#include "interface/output.h"
#include "interface/setup.h"
#include "position/position.h"
#include "search/search.h"
#include "search/think.h"
#include "support/search_fixture.h"

namespace {

struct RootMove {
    int from, to, promotion;
    bool operator==(const RootMove& o) const {
        return from == o.from && to == o.to && promotion == o.promotion;
    }
};

std::vector<RootMove> root_list() {
    std::vector<RootMove> list;
    for (int i = list_start[0]; i < list_start[1]; i++)
        list.push_back({move_list[i].from, move_list[i].to, move_list[i].promotion});
    return list;
}

std::string progress(int depth, int number, const char* move) {
    char text[80];
    std::snprintf(text, sizeof text, " Ply (%2d)  Analizando..(%d) %s \r  ", depth, number, move);
    return text;
}

TEST(WindowsRoot, NewBestMoveIsCopiedOverTheOldAndItsCopyPassedOver) {
    // The rook's moves come first, Rc1 before Rxd5, which wins the queen
    // and takes over in the first iteration (Rd2 may lead before it: its
    // copy over Rc1 is then overwritten in turn, and Rd2 itself stays).
    set_up_think("4k3/8/8/3q4/8/8/8/3RK3 w - - 0 1", 0);
    depth_limit = 2;
    ply = 0;
    gen_moves();
    const std::vector<RootMove> generated = root_list();
    const RootMove rook_takes{D1, 64, 0}, first = generated[0];
    int j = -1;
    for (size_t i = 0; i < generated.size(); i++)
        if (generated[i] == rook_takes) j = static_cast<int>(i);
    ASSERT_GT(j, 0);
    ASSERT_EQ(first, (RootMove{D1, 23, 0})) << "Rc1 first";

    const std::string out = think_output();
    ASSERT_EQ(game_ply, 1);
    EXPECT_EQ(game_history[0].to, 64) << "Rxd5 played";

    // Index 0 and index j both hold Rxd5; Rc1 has gone; the others stay.
    const std::vector<RootMove> after = root_list();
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

// The statistics read the clock twice: once for the seconds shown, once
// to decide whether the clock lines show at all.
int32_t readings[2];
int reading_count;
int32_t two_readings() {
    const int32_t r = readings[reading_count < 1 ? 0 : 1];
    reading_count++;
    return search_start_ms + r;
}

// The console's statistics block, from its blank line up to the board.
std::string statistics(int32_t first_ms, int32_t second_ms) {
    set_up_think("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 0);
    depth_limit = 2;
    readings[0] = first_ms;
    readings[1] = second_ms;
    reading_count = 0;
    thinking_clock = two_readings;
    const std::string out = think_output();
    thinking_clock = now_ms;
    const size_t begin = out.find("\n H-Almacenadas");
    const size_t end = out.find("\n\n", begin + 1);
    if (begin == std::string::npos || end == std::string::npos) return "missing: " + out;
    return out.substr(begin, end - begin);
}

std::string expected_statistics(bool with_clock, long seconds, long long rate) {
    char text[600];
    std::snprintf(text, sizeof text,
                  "\n H-Almacenadas = %6lld, H-probadas = %6lld,   H-exito = %6lld\n"
                  " nodos = %lld, q-nodos = %lld   total nodos = %lld \n",
                  static_cast<long long>(tt_stores), static_cast<long long>(tt_probes),
                  static_cast<long long>(tt_hits), static_cast<long long>(nodes),
                  static_cast<long long>(qnodes), static_cast<long long>(nodes + qnodes));
    std::string block = text;
    if (with_clock) {
        std::snprintf(text, sizeof text,
                      " PosP= 0,PosC= %d,PosL= %d\n Crono= %ldseg, Pos/Seg= %lld\n", lazy_evals,
                      full_evals, seconds, rate);
        block += text;
    }
    std::snprintf(text, sizeof text, " nulos probados = %lld, nulos exitos = %lld  ",
                  static_cast<long long>(null_tried), static_cast<long long>(null_cutoffs));
    return block + text;
}

TEST(WindowsStatistics, ClockLinesOnlyAfterMoreThanASecond) {
    std::string block = statistics(75400, 75400);
    EXPECT_EQ(block, expected_statistics(true, 75, (nodes + qnodes) / 75));
    EXPECT_GT(full_evals, 0);

    block = statistics(1900, 1900);
    EXPECT_EQ(block, expected_statistics(false, 0, 0)) << "one whole second is not enough";

    // Output stalled between the readings: the first still shows 0 s and
    // the rate is taken over the second instead of dividing by zero.
    block = statistics(400, 2100);
    EXPECT_EQ(block, expected_statistics(true, 0, (nodes + qnodes) / 2));
}

TEST(WindowsStatistics, NoEvaluationLineAndTheBoardAfterTheMove) {
    set_up_think("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 0);
    depth_limit = 2;
    thinking_clock = [] { return search_start_ms; };
    const std::string out = think_output();
    thinking_clock = now_ms;
    EXPECT_EQ(out.find("Evaluaciones"), std::string::npos) << out;
    std::fflush(stdout);
    ::testing::internal::CaptureStdout();
    print_board();
    const std::string board_text = ::testing::internal::GetCapturedStdout();
    const std::string tail = "exitos = " + std::to_string(null_cutoffs) + "  \n" + board_text;
    ASSERT_GE(out.size(), tail.size());
    EXPECT_EQ(out.substr(out.size() - tail.size()), tail) << out;
    EXPECT_NE(board_text.find(" NEGRAS JUEGAN  \n\n"), std::string::npos);
}

}  // namespace
