// Position set-up from FEN text or piece by piece, and the side to move.
#pragma once

#include "position/state.h"

// setup_fen() sets up the position of a FEN text (the text may go on after
// the fields, as the rest of a protocol line), keeping the hash tables,
// and prints nothing; a full-move number gives the plies played before the
// position (plies_before_record). It returns false
// when the position cannot be played; the board then holds no usable
// position and the caller must set up another.
bool setup_fen(Position& pos, const char* text);

// empty_board() clears the 64 squares and keeps the border.
void empty_board(Position& pos);

// piece_code() gives the man of a FEN letter (P N B R Q K White, p n b r
// q k Black), 0 for any other character.
int piece_code(char letter);

// recount_material() sets the six material counters from the board.
void recount_material(Position& pos);

// setup_playable() tells whether the position on the board is safe to play
// from: one king of each colour on its recorded square, at most 16 men and
// 8 pawns a side, no pawn on the first or last rank and, when asked, the
// side not to move not in check.
bool setup_playable(Position& pos, bool require_side_not_to_move_safe);

// finish_setup() is the common end of every set-up: empty history and a
// fresh key (the front ends empty the hash tables). The search limits are
// no part of a position: interfaces send "sd" before the position, so a
// set-up keeps them.
void finish_setup(Position& pos);

// set_side_to_move() gives the move to the other side without a move being
// made: the en passant square belonged to the last move and goes, and the
// key is rebuilt for the new side.
void set_side_to_move(Position& pos, int new_side);
