// Operations on the global position: new game and keys, attack tests,
// move generation, make and unmake.
#pragma once

#include <cstdint>

#include "position/state.h"

// keys.cpp
extern KeyPair piece_keys[14][100];
extern KeyPair side_key_white, side_key_black;
extern KeyPair ep_keys[99];
uint32_t next_random();
void init_keys();
void compute_key();

// newgame.cpp
void new_game();

// hashtables.cpp
void allocate_hash_tables();
void clear_hash_tables();
void free_hash_tables();

// attacks.cpp
int square_attacked(int square, int by_side);
int position_legal();
inline int side_in_check() {
    return side == WHITE ? square_attacked(white_king_sq, BLACK)
                         : square_attacked(black_king_sq, WHITE);
}

// movegen.cpp
void gen_moves();
void add_quiet_move(int from, int to);
void add_capture(int from, int to);
void add_ep_capture(int from, int to, int victim);
void add_promotions(int from, int to);

// captures.cpp
void gen_captures();

// makemove.cpp
void make_move(int index);
void unmake_move();

// perft.cpp
uint64_t perft(int depth);
