// The position, the capacities of its lists, and the process-wide table
// beside it: the king distances. The ordering tables that a search keeps for the generators are
// in position/ordering.h; the search's limits in search/limits.h; the
// front ends' modes in interface/session.h.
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

struct Ordering;  // position/ordering.h
// Ordering tables that stay empty: a position's own until a search gives
// it its tables.
extern const Ordering no_ordering;

// A position and everything that works on it: the board and its keys and
// counts, the move list shared by all plies of a search, the game record
// that the repetition test reads, and the generators' working state. Each
// search thread has its own; the front end's game is one too. It is large
// (the move list), so it lives on the heap or in static storage, and is
// made value-initialised (Position{} or new Position()): all zero, White
// to move.
struct Position {
    // Board and game state.
    int board[120];    // piece codes, 100 off the board
    int touched[120];  // moves made from or to each square
    int side = WHITE;  // +1 White, -1 Black to move
    int ep_square;     // en passant target, 0 (or -1 after a null move) for none
    int white_king_sq, black_king_sq;
    int fifty_count;                     // plies since the last capture or pawn move
    int game_ply;                        // records on game_history
    int ply;                             // distance from the search root
    uint32_t key_lo, key_hi;             // position key
    int white_material, black_material;  // pawns and pieces, kings excluded
    int white_pieces, black_pieces;      // knights, bishops, rooks, queens
    int white_pawns, black_pawns;
    uint8_t castled_white, castled_black;

    // Move list shared by all plies.
    Move move_list[MOVE_LIST_SIZE];
    int move_count;
    int list_start[MAX_PLY + 1];

    GameRecord game_history[GAME_HISTORY_SIZE];
    // Plies of the game that the record does not hold: those before a
    // set-up position (from its full-move number) and the oldest moves
    // that a long game forgot. game_ply + plies_before_record is the plies
    // played in the game, which the clock counts the moves to the control
    // by.
    int plies_before_record;
    // The full-move number's plies of the FEN being read, until the set-up
    // is finished.
    int fen_plies_before;

    // The ordering tables that the ordered generators score moves by: the
    // search's own (position/ordering.h), empty ones by default.
    const Ordering* order = &no_ordering;

    // The generators' working state. The target squares of the ordering
    // moves of this ply, one bit a square (marked when the ordered
    // generator starts); the history row of the man being generated; the
    // legal-move counter's count, its king, the man's restriction and the
    // pinned men's lines.
    uint64_t ordering_targets[2];
    const int* man_history;
    int counted;
    int count_king;
    int man_restriction;
    int8_t pin_step_at[120];
};

// King steps between two squares, indexed by squares 0..98 (the second
// index runs to 99, which is 0 throughout).
struct DistanceTable {
    int steps[99][100];
    constexpr const int* operator[](int from) const { return steps[from]; }
};

constexpr DistanceTable king_distances() {
    DistanceTable t{};
    for (int a = 0; a < 99; a++)
        for (int b = 0; b < 99; b++) {
            const int files = a % 10 > b % 10 ? a % 10 - b % 10 : b % 10 - a % 10;
            const int ranks = a / 10 > b / 10 ? a / 10 - b / 10 : b / 10 - a / 10;
            t.steps[a][b] = files > ranks ? files : ranks;
        }
    return t;
}

inline constexpr DistanceTable distance = king_distances();

inline bool on_board(int sq) { return sq >= 21 && sq <= 98 && sq % 10 != 0 && sq % 10 != 9; }
inline int type_of(int code) { return code < 0 ? -code : code; }
