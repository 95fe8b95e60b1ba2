// The working state of the evaluation: what every full evaluation rebuilds
// from the board, and the pawn cache that it keeps from one to the next.
// Each search worker has its own; the terms read and write it as ev.
#pragma once

#include <cstdint>

// Sets of board squares in 64 bits, bit 8 * (rank - 1) + file - 1, so that
// the lowest bit is the first square in square order (a1, b1, ... h8).
using SquareSet = uint64_t;

// Each side's men as sets: all of them and each type (PAWN .. KING). The man
// loops score one type after the other, each in square order, which gives
// the same sums as one walk over the board since no term of the loops reads
// what another type's terms record.
struct MenSets {
    SquareSet all;
    SquareSet type[7];
};

// The pieces that later terms look at again: the first and the last knight,
// bishop and rook (0 when none) and the last queen.
struct PieceSlots {
    int knight[2];
    int bishop[2];
    int rook[2];
    int queen;
};

// A passed pawn or a candidate, with the square it queens on.
struct SpecialPawn {
    int8_t sq, q, flags;  // flags 0: neither passed nor a candidate
};

// The pawn cache: the rear-pawn tables and the shapes of both sides' pawns
// by the squares of all pawns on the board, which are the whole key, so
// that an entry can never stand for another structure. Pawns never stand
// on the first rank, so the a1 bit of the stored White key marks a filled
// entry, and a zeroed one matches no structure.
inline constexpr int PAWN_CACHE_BITS = 12;
inline constexpr int PAWN_CACHE_ENTRIES = 1 << PAWN_CACHE_BITS;

struct PawnSideShape {
    int value;     // the sum of the shapes' values
    int specials;  // passed pawns and candidates
    SpecialPawn special[8];
};

struct PawnCacheEntry {
    uint64_t white, black;  // the pawns' squares, bit 8 * (rank - 1) + file - 1
    int8_t white_rear[10], black_rear[10];
    PawnSideShape side[2];  // White, Black
};

// The rear-pawn tables of a board without pawns of that colour.
inline constexpr int8_t NO_WHITE_PAWNS[10] = {8, 8, 8, 8, 8, 8, 8, 8, 8, 8};
inline constexpr int8_t NO_BLACK_PAWNS[10] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

// Made value-initialised (EvalState{} or new EvalState()), like a Position.
struct EvalState {
    int white_piece_material, black_piece_material;  // material without pawns
    MenSets white_men, black_men;
    SquareSet empty_squares;  // the board's empty squares
    // Per file, the lowest rank of a white pawn (8 when none) and the
    // highest rank of a black pawn (1 when none); files 0 and 9 keep the
    // defaults. They point into the pawn cache's entry of the board's
    // pawns.
    const int8_t* white_rear_pawn = NO_WHITE_PAWNS;
    const int8_t* black_rear_pawn = NO_BLACK_PAWNS;
    int white_knights, white_bishops, white_rooks, white_queens;
    int black_knights, black_bishops, black_rooks, black_queens;
    int white_runners, black_runners;                    // unstoppable pawns
    int white_runner_moves = 8, black_runner_moves = 8;  // moves the fastest one needs
    int white_shelter, black_shelter;                    // king shelter values
    int opening_phase;
    PieceSlots white_slots, black_slots;
    int white_pawn_attacks, black_pawn_attacks;  // weights of pieces hit by pawns
    int white_bishop_dark, black_bishop_dark;    // colour of the last bishop's square
    // Pieces hit by pawns, counted where some of them are excused.
    int white_attacked_pieces, black_attacked_pieces;
    // Windows: the first passed pawn of each side met in the endgame man
    // loop, against which its later passed pawns are scored when the enemy
    // has no pieces.
    int white_first_passer, black_first_passer;

    // Statistics for the search: answers given by a lazy test, and
    // evaluations that ran in full. The search driver resets them.
    int lazy_evals;
    int full_evals;

    // The pawn cache, and its entry of the board's pawns.
    PawnCacheEntry pawn_cache[PAWN_CACHE_ENTRIES];
    const PawnCacheEntry* current_entry = pawn_cache;
};
