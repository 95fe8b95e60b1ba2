// Operations on a position: new game and keys, attack tests,
// move generation, make and unmake.
#pragma once

#include <cstdint>

#include "position/state.h"

// keys.cpp
extern KeyPair piece_keys[14][100];
extern KeyPair side_key_white, side_key_black;
extern KeyPair ep_keys[99];
uint32_t next_random();
// restart_random() puts the generator back to its state at program start:
// the next draw is its first again (the first game's keys follow).
void restart_random();
void init_keys();
void compute_key(Position& pos);

// newgame.cpp: new_game() sets up the start position with fresh keys; the
// hash tables, the search limits and the front ends' state are the front
// ends' to empty and reset.
void new_game(Position& pos);
// set_start_position() puts the men of the start position on the board
// with an empty game record, keeping the keys, the tables and the limits.
void set_start_position(Position& pos);

// copy.cpp: copy_root() makes `to` the position `from` stands in, with its
// game record and its root moves (the list of ply 0), for a search of the
// same root; `to` keeps its own ordering tables.
void copy_root(Position& to, const Position& from);

// record.cpp: make_room_in_record() makes sure that one more move and a
// search line above it fit the game record, forgetting the oldest moves
// of a game that has filled it. Call it at the root, before a game move
// or a search.
void make_room_in_record(Position& pos);
// take_back_move() takes back the last move of the game (the caller makes
// sure there is one). The side that made it is read from the man on its
// destination, so the take-back stays right after the side to move was
// switched by hand.
void take_back_move(Position& pos);

// attacks.cpp
int square_attacked(const Position& pos, int square, int by_side);
int position_legal(const Position& pos);
int move_legal(const Position& pos, int mover_was_in_check);
int count_legal_moves(Position& pos, int in_check);
int move_gives_check(const Position& pos);
inline int side_in_check(const Position& pos) {
    return pos.side == WHITE ? square_attacked(pos, pos.white_king_sq, BLACK)
                             : square_attacked(pos, pos.black_king_sq, WHITE);
}

// movegen.cpp
void gen_moves(Position& pos);
void gen_moves_unordered(Position& pos);
int count_legal_moves_unmade(Position& pos);
void add_quiet_move(Position& pos, int from, int to);
void add_capture(Position& pos, int from, int to);
void add_ep_capture(Position& pos, int from, int to, int victim);
void add_promotions(Position& pos, int from, int to);

// captures.cpp
void gen_captures(Position& pos);
void gen_captures_above(Position& pos, int floor);

// makemove.cpp
void make_move(Position& pos, int index);
void unmake_move(Position& pos);
uint64_t key_after_move(const Position& pos, int index);

// What a null move changes and its unmaking puts back.
struct NullMoveUndo {
    int ep_square;
    int game_ply;
    int fifty_count;
    uint32_t key_lo, key_hi;
};

// The null move changes the key by this word, so that the position with
// the move passed is stored apart from the same position with the move.
inline constexpr uint32_t NULL_MOVE_KEY = 0xCFFBEDBAu;

// make_null_move() passes the move: the other side moves, no en passant
// capture is possible (ep_square -1) and the fifty-move count goes on. It
// writes no history record and leaves ply alone, so the reply is searched
// at the same ply as the node. unmake_null_move() restores the position.
inline void make_null_move(Position& pos, NullMoveUndo& undo) {
    undo = {pos.ep_square, pos.game_ply, pos.fifty_count, pos.key_lo, pos.key_hi};
    pos.side = -pos.side;
    pos.fifty_count++;
    pos.ep_square = -1;
    pos.key_lo ^= NULL_MOVE_KEY;
}
inline void unmake_null_move(Position& pos, const NullMoveUndo& undo) {
    pos.fifty_count = undo.fifty_count;
    pos.side = -pos.side;
    pos.key_lo = undo.key_lo;
    pos.key_hi = undo.key_hi;
    pos.game_ply = undo.game_ply;
    pos.ep_square = undo.ep_square;
}

// perft.cpp
uint64_t perft(Position& pos, int depth);
uint64_t perft_make_leaves(Position& pos, int depth);
