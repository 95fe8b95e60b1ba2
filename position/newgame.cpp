// new_game() puts the engine in the start position with fresh keys. The
// hash tables, the search's limits and the front ends' modes are theirs
// to empty and reset.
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
static void place_start_position(Position& pos) {
    for (int s = 0; s < 120; s++) pos.board[s] = start_board[s];
    pos.white_king_sq = E1;
    pos.black_king_sq = E8;
    pos.castled_white = pos.castled_black = 0;
    for (int s = 21; s <= 98; s++) pos.touched[s] = 0;
    pos.game_ply = 0;
    pos.plies_before_record = 0;
    pos.fifty_count = 0;
    pos.side = WHITE;
    pos.ep_square = 0;
    pos.white_material = pos.black_material = START_MATERIAL;
    pos.white_pieces = pos.black_pieces = 7;
    pos.white_pawns = pos.black_pawns = 8;
    pos.list_start[0] = 0;
    pos.ply = 0;
}

void set_start_position(Position& pos) {
    place_start_position(pos);
    compute_key(pos);
}

void new_game(Position& pos) {
    place_start_position(pos);
    init_keys();
    compute_key(pos);
}
