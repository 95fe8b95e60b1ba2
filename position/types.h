// Records shared by the whole engine: moves, history records, keys and the
// entries of the two hash tables.
#pragma once

#include <cstdint>

#include "platform/build.h"

// Piece codes on the mailbox board; black men are the negatives.
enum : int {
    EMPTY = 0,
    PAWN = 1,
    KNIGHT = 2,
    BISHOP = 3,
    ROOK = 4,
    QUEEN = 5,
    KING = 6,
    OFF_BOARD = 100,
};

enum : int { WHITE = 1, BLACK = -1 };

// Squares of the 10x12 mailbox: a1 = 21 ... h8 = 98.
// clang-format off
enum : int {
    A1 = 21, B1, C1, D1, E1, F1, G1, H1,
    A2 = 31,                         H2 = 38,
    A7 = 81,                         H7 = 88,
    A8 = 91, B8, C8, D8, E8, F8, G8, H8,
};
// clang-format on

struct Move {
    int32_t from;
    int32_t to;
    int32_t captured;   // type taken, 1 for en passant, 0 for none
    int32_t promotion;  // type the pawn becomes, always positive
    int32_t castle;     // 1 king-side, 2 queen-side
    int32_t ep_victim;  // square of the pawn taken en passant
    int32_t score;      // ordering score
};

struct GameRecord {
    int32_t key_lo;
    int32_t key_hi;
    int32_t fifty;
    int32_t from;
    int32_t to;
    int32_t ep_victim;
    int32_t ep_square;
    int32_t captured;
    int32_t promotion;
    int32_t castle;
};

struct KeyPair {
    uint32_t lo;
    uint32_t hi;
};

struct FromTo {
    int32_t from;
    int32_t to;
};

enum : int { BOUND_UPPER = 1, BOUND_LOWER = 2, BOUND_EXACT = 3 };

struct TtEntry {
    int32_t key_lo;
    int32_t key_hi;
#if VERDALO_WINDOWS
    int32_t bound;
    int32_t depth;
    int32_t score;
    int32_t move_from;
    int32_t move_to;
    int32_t unused;  // the Windows table keeps 32-byte entries
#else
    // Sixteen bytes, so that no entry straddles two cache lines: bounds
    // are 0..3, depths and scores (below 32064 either way) fit 16 bits,
    // squares 7.
    int16_t score;
    int16_t depth;
    int8_t bound;
    int8_t move_from;
    int8_t move_to;
    int8_t unused;
#endif
};

struct EvalCacheEntry {
    int32_t key_lo;
    int32_t key_hi;
    int32_t score;
    int32_t side;
};

// Scores. A side mated at ply p scores p - MATE_SCORE; every score beyond
// MATE_BOUND either way is a mate.
inline constexpr int INFINITE_SCORE = 32000;
inline constexpr int MATE_SCORE = 31999;
inline constexpr int MATE_BOUND = 31900;
// The root score of a move that mates at once (the mate at ply 1), and the
// root score from which the engine announces its mate (14 moves or less).
inline constexpr int MATE_NOW_SCORE = MATE_SCORE - 1;
inline constexpr int MATE_ANNOUNCE_BOUND = 31970;
