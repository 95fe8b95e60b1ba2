// Set-up helpers for the evaluation tests: a position from FEN text with the
// working state prepared as a full evaluation would have it before its man
// loops, so that single terms can be checked on their own.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "eval/cache.h"
#include "eval/evaluate.h"
#include "eval/terms.h"
#include "interface/setboard.h"
#include "position/position.h"
#include "position/setup.h"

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
inline void load(const std::string& fen) {
    static bool started = false;
    if (!started) {
        new_game();
        started = true;
    }
    std::fflush(stdout);
    ::testing::internal::CaptureStdout();
    load_fen(fen.c_str());
    std::fflush(stdout);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "") << "refused: " << fen;
}

// Loads the position and prepares the working state (lists, rear pawns,
// piece materials, empty counts), outside the opening phase.
inline void prepare(const std::string& fen) {
    load(fen);
    reset_working_state();
    white_piece_material = white_material - piece_value[PAWN] * white_pawns;
    black_piece_material = black_material - piece_value[PAWN] * black_pawns;
    opening_phase = 0;
    prepare_evaluation();
    reset_piece_counts();
}

// The squares of a set in square order.
inline std::vector<int> squares_of(SquareSet s) {
    std::vector<int> squares;
    for (; s != 0; s &= s - 1) squares.push_back(first_square(s));
    return squares;
}

// Runs every man of both sides through its terms, in square order, and
// returns White's sum minus Black's.
inline int man_loops(bool endgame) {
    int w = 0, b = 0;
    for (int s : squares_of(white_men.all))
        w += endgame ? endgame_man(s, WHITE) : middle_game_man(s, WHITE);
    for (int s : squares_of(black_men.all))
        b += endgame ? endgame_man(s, BLACK) : middle_game_man(s, BLACK);
    return w - b;
}

// A square from its name, "e4" -> 55.
inline int sq(const char* name) { return 10 * (name[1] - '0' + 1) + (name[0] - 'a' + 1); }

// Makes the move given in coordinates ("e2e4") on the board, as a game
// move; the move must be legal.
inline void play(const char* move) {
    const int from = sq(move), to = sq(move + 2);
    gen_moves();
    for (int i = list_start[ply]; i < list_start[ply + 1]; i++) {
        if (move_list[i].from != from || move_list[i].to != to) continue;
        make_move(i);
        ASSERT_TRUE(position_legal()) << move;
        ply = 0;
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

// The slot of the current position in the evaluation cache.
inline EvalCacheEntry& cache_entry() { return eval_cache_entry(); }

}  // namespace eval_test
