// The key generator's first draws, the key layout, the distance table and
// the attack tests.
#include <gtest/gtest.h>

#include <memory>

#include "position/position.h"
#include "position/setup.h"
#include "support/worker.h"

TEST(Keys, FirstDrawsAndLayout) {
    const auto played = std::make_unique<Position>();
    const auto pos = std::make_unique<Position>();

    // The first game's keys, whichever games ran before in this program.
    new_game(*played);
    restart_random();
    init_keys();
    EXPECT_EQ(piece_keys[0][0].lo, 0x039B11BFu);
    EXPECT_EQ(piece_keys[0][0].hi, 0x4890D6A4u);
    EXPECT_EQ(piece_keys[0][1].lo, 0x37539B8Au);
    EXPECT_EQ(piece_keys[0][1].hi, 0xA7E3A104u);
    // Drawing the keys sets no key of a position: it has none until
    // compute_key() gives it one.
    EXPECT_EQ(pos->key_lo, 0u);
    EXPECT_EQ(pos->key_hi, 0u);
}

TEST(Keys, EveryGameDrawsNewKeys) {
    const auto position = std::make_unique<Position>();
    Position& pos = *position;

    new_game(pos);
    const KeyPair first = piece_keys[PAWN + 7][35];
    const uint32_t start_lo = pos.key_lo;
    new_game(pos);
    EXPECT_NE(piece_keys[PAWN + 7][35].lo, first.lo);
    EXPECT_NE(pos.key_lo, start_lo);
    const uint32_t lo = pos.key_lo, hi = pos.key_hi;
    compute_key(pos);
    EXPECT_EQ(pos.key_lo, lo);
    EXPECT_EQ(pos.key_hi, hi);
    pos.side = BLACK;
    compute_key(pos);
    EXPECT_NE(pos.key_lo, lo);
    pos.side = WHITE;
    pos.ep_square = 45;
    compute_key(pos);
    EXPECT_NE(pos.key_lo, lo);
}

TEST(Keys, NewGameKeepsTheSameTables) {
    const auto position = std::make_unique<Position>();
    Position& pos = *position;

    new_game_with_tables(pos);
    TtEntry* t = tt;
    EvalCacheEntry* e = eval_cache;
    for (int i = 0; i < 3; i++) new_game_with_tables(pos);
    EXPECT_EQ(tt, t);
    EXPECT_EQ(eval_cache, e);
}

// The table is known when the program is compiled: no start-up fills it.
static_assert(distance[21][98] == 7 && distance[21][32] == 1 && distance[55][55] == 0,
              "king distances at compile time");

TEST(Distance, KingSteps) {
    const auto position = std::make_unique<Position>();
    Position& pos = *position;

    new_game(pos);
    EXPECT_EQ(distance[21][98], 7);
    EXPECT_EQ(distance[25][95], 7);
    EXPECT_EQ(distance[21][32], 1);
    for (int a = 0; a < 99; a++) {
        EXPECT_EQ(distance[a][a], 0);
        for (int b = 0; b < 99; b++) ASSERT_EQ(distance[a][b], distance[b][a]);
    }
}

TEST(Attacks, StartPositionAndRays) {
    const auto position = std::make_unique<Position>();
    Position& pos = *position;

    new_game(pos);
    EXPECT_EQ(square_attacked(pos, 46, WHITE), 1);  // f3: pawn e2 and knight g1
    EXPECT_EQ(square_attacked(pos, 55, WHITE), 0);  // e4
    EXPECT_EQ(square_attacked(pos, 46, BLACK), 0);

    ASSERT_TRUE(setup_fen(pos, "k7/8/8/P7/8/8/8/R3K3 w - - 0 1"));
    EXPECT_EQ(square_attacked(pos, A8, WHITE), 0);  // the pawn on a5 blocks the rook
    ASSERT_TRUE(setup_fen(pos, "8/8/8/3k4/8/3K4/8/8 w - - 0 1"));
    EXPECT_EQ(square_attacked(pos, 54, WHITE), 1);  // d4 next to the white king
    EXPECT_EQ(square_attacked(pos, 54, BLACK), 1);
}

TEST(Attacks, PositionLegalAfterMoves) {
    const auto position = std::make_unique<Position>();
    Position& pos = *position;

    new_game(pos);
    ASSERT_TRUE(setup_fen(pos, "4k3/8/8/8/8/8/3r4/4K3 w - - 0 1"));
    pos.ply = 0;
    gen_moves(pos);
    int legal = 0;
    for (int i = pos.list_start[0]; i < pos.list_start[1]; i++) {
        const int to = pos.move_list[i].to;
        make_move(pos, i);
        const int ok = position_legal(pos);
        EXPECT_EQ(ok, to == 34 || to == 26 ? 1 : 0) << to;  // only Kxd2 and Kf1 escape
        legal += ok;
        unmake_move(pos);
    }
    EXPECT_EQ(legal, 2);
}
