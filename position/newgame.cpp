// new_game() puts the engine in the start position with fresh keys and
// empty hash tables. The search's limits and the front ends' modes are
// theirs to reset.
#include <algorithm>
#include <cstdlib>

#include "position/position.h"

// clang-format off
static constexpr int start_board[120] = {
    100, 100, 100, 100, 100, 100, 100, 100, 100, 100,
    100, 100, 100, 100, 100, 100, 100, 100, 100, 100,
    100,   4,   2,   3,   5,   6,   3,   2,   4, 100,  // rank 1
    100,   1,   1,   1,   1,   1,   1,   1,   1, 100,
    100,   0,   0,   0,   0,   0,   0,   0,   0, 100,
    100,   0,   0,   0,   0,   0,   0,   0,   0, 100,
    100,   0,   0,   0,   0,   0,   0,   0,   0, 100,
    100,   0,   0,   0,   0,   0,   0,   0,   0, 100,
    100,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1, 100,
    100,  -4,  -2,  -3,  -5,  -6,  -3,  -2,  -4, 100,  // rank 8
    100, 100, 100, 100, 100, 100, 100, 100, 100, 100,
    100, 100, 100, 100, 100, 100, 100, 100, 100, 100,
};
// clang-format on

// The men, counters and history of the start position, without its key.
static void place_start_position() {
    for (int s = 0; s < 120; s++) board[s] = start_board[s];
    white_king_sq = E1;
    black_king_sq = E8;
    castled_white = castled_black = 0;
    for (int s = 21; s <= 98; s++) touched[s] = 0;
    game_ply = 0;
    plies_before_record = 0;
    fifty_count = 0;
    side = WHITE;
    ep_square = 0;
    white_material = black_material = START_MATERIAL;
    white_pieces = black_pieces = 7;
    white_pawns = black_pawns = 8;
    list_start[0] = 0;
    ply = 0;
}

void set_start_position() {
    place_start_position();
    compute_key();
}

void new_game() {
    for (int a = 0; a < 99; a++)
        for (int b = 0; b < 99; b++)
            distance[a][b] = std::max(std::abs(a % 10 - b % 10), std::abs(a / 10 - b / 10));
    place_start_position();
    init_keys();
    compute_key();
    allocate_hash_tables();
    clear_hash_tables();
}
