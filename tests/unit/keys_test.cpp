// The key generator's first draws, the key layout, the distance table and
// the attack tests.
#include <gtest/gtest.h>

#include "interface/setboard.h"
#include "position/position.h"
#include "position/setup.h"

TEST(Keys, FirstDrawsAndLayout) {
    // The first game's keys, whichever games ran before in this program.
    new_game();
    restart_random();
    init_keys();
    EXPECT_EQ(piece_keys[0][0].lo, 0x039B11BFu);
    EXPECT_EQ(piece_keys[0][0].hi, 0x4890D6A4u);
    EXPECT_EQ(piece_keys[0][1].lo, 0x37539B8Au);
    EXPECT_EQ(piece_keys[0][1].hi, 0xA7E3A104u);
    EXPECT_EQ(key_lo, 0u);
    EXPECT_EQ(key_hi, 0u);
}

TEST(Keys, EveryGameDrawsNewKeys) {
    new_game();
    const KeyPair first = piece_keys[PAWN + 7][35];
    const uint32_t start_lo = key_lo;
    new_game();
    EXPECT_NE(piece_keys[PAWN + 7][35].lo, first.lo);
    EXPECT_NE(key_lo, start_lo);
    const uint32_t lo = key_lo, hi = key_hi;
    compute_key();
    EXPECT_EQ(key_lo, lo);
    EXPECT_EQ(key_hi, hi);
    side = BLACK;
    compute_key();
    EXPECT_NE(key_lo, lo);
    side = WHITE;
    ep_square = 45;
    compute_key();
    EXPECT_NE(key_lo, lo);
}

TEST(Keys, NewGameKeepsTheSameTables) {
    new_game();
    TtEntry* t = tt;
    EvalCacheEntry* e = eval_cache;
    for (int i = 0; i < 3; i++) new_game();
    EXPECT_EQ(tt, t);
    EXPECT_EQ(eval_cache, e);
}

TEST(Distance, KingSteps) {
    new_game();
    EXPECT_EQ(distance[21][98], 7);
    EXPECT_EQ(distance[25][95], 7);
    EXPECT_EQ(distance[21][32], 1);
    for (int a = 0; a < 99; a++) {
        EXPECT_EQ(distance[a][a], 0);
        for (int b = 0; b < 99; b++) ASSERT_EQ(distance[a][b], distance[b][a]);
    }
}

TEST(Attacks, StartPositionAndRays) {
    new_game();
    EXPECT_EQ(square_attacked(46, WHITE), 1);  // f3: pawn e2 and knight g1
    EXPECT_EQ(square_attacked(55, WHITE), 0);  // e4
    EXPECT_EQ(square_attacked(46, BLACK), 0);

    load_fen("k7/8/8/P7/8/8/8/R3K3 w - - 0 1");
    EXPECT_EQ(square_attacked(A8, WHITE), 0);  // the pawn on a5 blocks the rook
    load_fen("8/8/8/3k4/8/3K4/8/8 w - - 0 1");
    EXPECT_EQ(square_attacked(54, WHITE), 1);  // d4 next to the white king
    EXPECT_EQ(square_attacked(54, BLACK), 1);
}

TEST(Attacks, PositionLegalAfterMoves) {
    new_game();
    load_fen("4k3/8/8/8/8/8/3r4/4K3 w - - 0 1");
    ply = 0;
    gen_moves();
    int legal = 0;
    for (int i = list_start[0]; i < list_start[1]; i++) {
        const int to = move_list[i].to;
        make_move(i);
        const int ok = position_legal();
        EXPECT_EQ(ok, to == 34 || to == 26 ? 1 : 0) << to;  // only Kxd2 and Kf1 escape
        legal += ok;
        unmake_move();
    }
    EXPECT_EQ(legal, 2);
}
