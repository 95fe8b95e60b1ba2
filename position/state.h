// The one position the engine works on, held in plain globals that every
// subsystem reads directly, plus the move list, the game history and the
// hash tables. The ordering tables that the search keeps for the
// generators are in position/ordering.h; the search's limits in
// search/limits.h; the front ends' modes in interface/session.h.
#pragma once

#include <cstdint>

#include "position/tuning.h"
#include "position/types.h"

// Capacities. The per-ply tables have MAX_PLY rows; a generator at ply p
// writes list_start[p + 1], so no node may generate above ply MAX_PLY - 2.
inline constexpr int MAX_PLY = 64;
// More than the pseudo-legal moves of any position the set-up accepts
// (15 queens and a king come to about 415).
inline constexpr int MAX_MOVES_PER_PLY = 512;
inline constexpr int MOVE_LIST_SIZE = MAX_PLY * MAX_MOVES_PER_PLY;
// The game record's capacity: a longer game forgets its oldest moves (see
// make_room_in_record()); the history also holds the deepest search line
// on top of the longest record.
inline constexpr int MAX_GAME_PLIES = 2048;
inline constexpr int GAME_HISTORY_SIZE = MAX_GAME_PLIES + MAX_PLY + 16;

// The men's values by type, from the build's table.
inline constexpr const int (&piece_value)[7] = position_tuning.piece_value;
inline constexpr int START_MATERIAL = 8 * piece_value[PAWN] + 2 * piece_value[KNIGHT] +
                                      2 * piece_value[BISHOP] + 2 * piece_value[ROOK] +
                                      piece_value[QUEEN];

inline constexpr int knight_dirs[8] = {-21, -19, -12, -8, 8, 12, 19, 21};
inline constexpr int bishop_dirs[4] = {9, -9, -11, 11};
inline constexpr int rook_dirs[4] = {1, -1, -10, 10};
inline constexpr int queen_dirs[8] = {1, -1, 9, -9, -10, 10, -11, 11};

// Board and game state.
extern int board[120];    // piece codes, 100 off the board
extern int touched[120];  // moves made from or to each square
extern int side;          // +1 White, -1 Black to move
extern int ep_square;     // en passant target, 0 (or -1 after a null move) for none
extern int white_king_sq, black_king_sq;
extern int fifty_count;                     // plies since the last capture or pawn move
extern int game_ply;                        // records on game_history
extern int ply;                             // distance from the search root
extern uint32_t key_lo, key_hi;             // position key
extern int white_material, black_material;  // pawns and pieces, kings excluded
extern int white_pieces, black_pieces;      // knights, bishops, rooks, queens
extern int white_pawns, black_pawns;
extern uint8_t castled_white, castled_black;

// Move list shared by all plies.
extern Move move_list[MOVE_LIST_SIZE];
extern int move_count;
extern int list_start[MAX_PLY + 1];

extern GameRecord game_history[GAME_HISTORY_SIZE];
// Plies of the game that the record does not hold: those before a set-up
// position (from its full-move number) and the oldest moves that a long
// game forgot. game_ply + plies_before_record is the plies played in the
// game, which the clock counts the moves to the control by.
extern int plies_before_record;

// King steps between two squares, indexed by squares 0..98.
extern int distance[99][100];

// Hash tables, allocated by the first new_game.
extern TtEntry* tt;
extern int tt_entries;
extern EvalCacheEntry* eval_cache;
extern int eval_cache_entries;

inline bool on_board(int sq) { return sq >= 21 && sq <= 98 && sq % 10 != 0 && sq % 10 != 9; }
inline int type_of(int code) { return code < 0 ? -code : code; }
