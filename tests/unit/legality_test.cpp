// The short legality and check tests against the full attack test, over
// perft walks of positions rich in pins, checks, en passant and castling:
// move_legal() and move_gives_check() after every move, and
// count_legal_moves() and (out of check) count_legal_moves_unmade() at
// every node, must agree with position_legal() and
// side_in_check() exactly.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "position/position.h"
#include "position/setup.h"

namespace {

struct Walk {
    long moves = 0, checks = 0, illegal = 0;
};

void walk(Position& pos, int depth, Walk& w) {
    gen_moves(pos);
    const int in_check = side_in_check(pos);
    const int begin = pos.list_start[pos.ply], end = pos.list_start[pos.ply + 1];
    int legal = 0;
    for (int i = begin; i < end; i++) {
        const Move m = pos.move_list[i];
        make_move(pos, i);
        const int full = position_legal(pos);
        ASSERT_EQ(move_legal(pos, in_check), full) << "move " << m.from << "-" << m.to;
        if (full) {
            legal++;
            w.moves++;
            const int check = side_in_check(pos);
            w.checks += check;
            ASSERT_EQ(move_gives_check(pos), check) << "move " << m.from << "-" << m.to;
            if (depth > 1) walk(pos, depth - 1, w);
        } else {
            w.illegal++;
        }
        unmake_move(pos);
        if (::testing::Test::HasFatalFailure()) return;
    }
    ASSERT_EQ(count_legal_moves(pos, in_check), legal);
    if (!in_check) {
        ASSERT_EQ(count_legal_moves_unmade(pos), legal);
    }
}

TEST(Legality, ShortTestsAgreeWithTheFullTest) {
    const auto position = std::make_unique<Position>();
    Position& pos = *position;

    new_game(pos);
    std::ifstream in(VERDALO_SOURCE_DIR "/tests/data/perft.epd");
    std::string line;
    Walk w;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        ASSERT_TRUE(setup_fen(pos, line.substr(0, line.find(';')).c_str())) << line;
        walk(pos, 3, w);
        ASSERT_FALSE(HasFatalFailure()) << line;
    }
    // The walks meet every case the short tests tell apart.
    EXPECT_GT(w.checks, 1000);
    EXPECT_GT(w.illegal, 100);
}

}  // namespace
