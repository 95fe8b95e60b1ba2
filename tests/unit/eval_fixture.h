// Set-up helpers for the evaluation tests: a position from FEN text with the
// working state prepared as a full evaluation would have it before its man
// loops, so that single terms can be checked on their own.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "eval/cache.h"
#include "eval/evaluate.h"
#include "eval/terms.h"
#include "interface/setboard.h"
#include "position/position.h"
#include "position/setup.h"
#include "search/search.h"
#include "support/worker.h"

// A rule that only one build has: the test runs in that build alone.
#define LINUX_RULE_ONLY() \
    if (windows_build) GTEST_SKIP() << "a rule of the Linux build only"
#define WINDOWS_RULE_ONLY() \
    if (!windows_build) GTEST_SKIP() << "a rule of the Windows build only"

namespace eval_test {

// The figure of the build under test, from the Linux and the Windows
// column of a case. NA marks a case that the build's rules do not cover.
inline constexpr int NA = -99999;
constexpr int for_build(int on_linux, int on_windows) {
    return windows_build ? on_windows : on_linux;
}

// Puts the position on the board; a refused FEN fails the test.
inline void load(Worker& w, const std::string& fen) {
    static bool started = false;
    if (!started) {
        new_game_with_tables(w.pos);
        started = true;
    }
    std::fflush(stdout);
    ::testing::internal::CaptureStdout();
    load_fen(w, fen.c_str());
    std::fflush(stdout);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "") << "refused: " << fen;
}

// Loads the position and prepares the working state (lists, rear pawns,
// piece materials, empty counts), outside the opening phase.
inline void prepare(Worker& w, const std::string& fen) {
    load(w, fen);
    reset_working_state(w.eval);
    w.eval.white_piece_material = w.pos.white_material - piece_value[PAWN] * w.pos.white_pawns;
    w.eval.black_piece_material = w.pos.black_material - piece_value[PAWN] * w.pos.black_pawns;
    w.eval.opening_phase = 0;
    prepare_evaluation(w.pos, w.eval);
    reset_piece_counts(w.eval);
}

// The squares of a set in square order.
inline std::vector<int> squares_of(SquareSet s) {
    std::vector<int> squares;
    for (; s != 0; s &= s - 1) squares.push_back(first_square(s));
    return squares;
}

// Runs every man of both sides through its terms, in square order, and
// returns White's sum minus Black's.
inline int man_loops(Worker& w, bool endgame) {
    int white = 0, black = 0;
    for (int s : squares_of(w.eval.white_men.all))
        white += endgame ? endgame_man(w.pos, w.eval, s, WHITE)
                         : middle_game_man(w.pos, w.eval, s, WHITE);
    for (int s : squares_of(w.eval.black_men.all))
        black += endgame ? endgame_man(w.pos, w.eval, s, BLACK)
                         : middle_game_man(w.pos, w.eval, s, BLACK);
    return white - black;
}

// A square from its name, "e4" -> 55.
inline int sq(const char* name) { return 10 * (name[1] - '0' + 1) + (name[0] - 'a' + 1); }

// Makes the move given in coordinates ("e2e4") on the board, as a game
// move; the move must be legal.
inline void play(Worker& w, const char* move) {
    const int from = sq(move), to = sq(move + 2);
    gen_moves(w.pos);
    for (int i = w.pos.list_start[w.pos.ply]; i < w.pos.list_start[w.pos.ply + 1]; i++) {
        if (w.pos.move_list[i].from != from || w.pos.move_list[i].to != to) continue;
        make_move(w.pos, i);
        ASSERT_TRUE(position_legal(w.pos)) << move;
        w.pos.ply = 0;
        return;
    }
    FAIL() << "no such move " << move;
}

// The same position seen from the other side: ranks mirrored, colours and
// the side to move exchanged.
inline std::string mirror_fen(const std::string& fen) {
    const size_t blank = fen.find(' ');
    const std::string placement = fen.substr(0, blank);
    std::string rest = blank == std::string::npos ? "" : fen.substr(blank);
    std::string ranks[8];
    int r = 0;
    for (char c : placement) {
        if (c == '/') r++;
        else ranks[r] += c;
    }
    std::string out;
    for (int i = 7; i >= 0; i--) {
        for (char c : ranks[i])
            out += std::isupper(static_cast<unsigned char>(c))   ? char(std::tolower(c))
                   : std::islower(static_cast<unsigned char>(c)) ? char(std::toupper(c))
                                                                 : c;
        if (i > 0) out += '/';
    }
    // Fields after the placement: side, castling, en passant.
    int field = 0;
    for (size_t i = 0; i < rest.size(); i++) {
        char& c = rest[i];
        if (c == ' ') {
            field++;
            continue;
        }
        if (field == 1) c = c == 'w' ? 'b' : c == 'b' ? 'w' : c;
        if (field == 2 && std::isalpha(static_cast<unsigned char>(c)))
            c = std::isupper(static_cast<unsigned char>(c)) ? char(std::tolower(c))
                                                            : char(std::toupper(c));
        if (field == 3) c = c == '3' ? '6' : c == '6' ? '3' : c;
    }
    return out + rest;
}

// What an evaluation-cache slot holds, unpacked: the key it was stored
// with, the score and the side the score is seen from, all zero in an
// empty slot.
struct SlotContents {
    uint32_t key_lo, key_hi;
    int score, side;
};
inline SlotContents contents(const EvalCacheEntry& e) {
    const uint64_t data = e.slot.raw_data();
    const uint64_t key = e.slot.check.load(std::memory_order_relaxed) ^ data;
    return {static_cast<uint32_t>(key), static_cast<uint32_t>(key >> 32),
            static_cast<int32_t>(data & 0xFFFFFFFF), static_cast<int32_t>(data >> 32)};
}

// What the slot of the current position in the evaluation cache holds.
inline SlotContents cache_entry(Worker& w) { return contents(eval_cache_entry(w.pos)); }

}  // namespace eval_test
