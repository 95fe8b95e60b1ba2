// The short legality and check tests against the full attack test, over
// perft walks of positions rich in pins, checks, en passant and castling:
// move_legal() and move_gives_check() after every move, and
// count_legal_moves() and (out of check) count_legal_moves_unmade() at
// every node, must agree with position_legal() and
// side_in_check() exactly.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "interface/setboard.h"
#include "position/position.h"
#include "position/setup.h"

namespace {

struct Walk {
    long moves = 0, checks = 0, illegal = 0;
};

void walk(int depth, Walk& w) {
    gen_moves();
    const int in_check = side_in_check();
    const int begin = list_start[ply], end = list_start[ply + 1];
    int legal = 0;
    for (int i = begin; i < end; i++) {
        const Move m = move_list[i];
        make_move(i);
        const int full = position_legal();
        ASSERT_EQ(move_legal(in_check), full) << "move " << m.from << "-" << m.to;
        if (full) {
            legal++;
            w.moves++;
            const int check = side_in_check();
            w.checks += check;
            ASSERT_EQ(move_gives_check(), check) << "move " << m.from << "-" << m.to;
            if (depth > 1) walk(depth - 1, w);
        } else {
            w.illegal++;
        }
        unmake_move();
        if (::testing::Test::HasFatalFailure()) return;
    }
    ASSERT_EQ(count_legal_moves(in_check), legal);
    if (!in_check) {
        ASSERT_EQ(count_legal_moves_unmade(), legal);
    }
}

TEST(Legality, ShortTestsAgreeWithTheFullTest) {
    new_game();
    std::ifstream in(VERDALO_SOURCE_DIR "/tests/data/perft.epd");
    std::string line;
    Walk w;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        load_fen(line.substr(0, line.find(';')).c_str());
        walk(3, w);
        ASSERT_FALSE(HasFatalFailure()) << line;
    }
    // The walks meet every case the short tests tell apart.
    EXPECT_GT(w.checks, 1000);
    EXPECT_GT(w.illegal, 100);
}

}  // namespace
