// The generators' scan over the men of the side to move in the scan order
// (upward from a1 for White, downward from h8 for Black): the board is read
// at once as sets of 64 bits by board_index, so that the empty squares
// between the men cost no branches, and the men come off the set by bit
// scans.
#pragma once

#include <cstdint>

#include "position/state.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// rank_men() is the set of files (bit 0 the a-file) of the given rank,
// 0 = first, that hold a man of Side. The on-board cells never hold the
// sentinel, so the sign alone tells the colour.
template <int Side>
inline unsigned rank_men(const Position& pos, int rank) {
    const int* row = &pos.board[21 + 10 * rank];
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 4));
    const __m128i ma = Side == WHITE ? _mm_cmpgt_epi32(a, zero) : _mm_cmpgt_epi32(zero, a);
    const __m128i mb = Side == WHITE ? _mm_cmpgt_epi32(b, zero) : _mm_cmpgt_epi32(zero, b);
    return static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(ma)) |
                                 _mm_movemask_ps(_mm_castsi128_ps(mb)) << 4);
#else
    unsigned bits = 0;
    for (int file = 0; file < 8; file++)
        bits |= static_cast<unsigned>(Side == WHITE ? row[file] > 0 : row[file] < 0) << file;
    return bits;
#endif
}

// packed_ranks() is the board's cells of two ranks, 0 = first and second
// ... 3 = seventh and eighth, one byte each (the codes fit a byte): the
// byte masks of a comparison are then sets of 16 bits in board_index order.
#if defined(__SSE2__)
inline __m128i packed_ranks(const Position& pos, int pair) {
    const int* row = &pos.board[21 + 20 * pair];
    const __m128i* cells = reinterpret_cast<const __m128i*>(row);
    const __m128i* next = reinterpret_cast<const __m128i*>(row + 10);
    const __m128i lower = _mm_packs_epi32(_mm_loadu_si128(cells), _mm_loadu_si128(cells + 1));
    const __m128i upper = _mm_packs_epi32(_mm_loadu_si128(next), _mm_loadu_si128(next + 1));
    return _mm_packs_epi16(lower, upper);
}

inline uint64_t byte_mask(__m128i m, int pair) {
    return uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(m))} << (16 * pair);
}
#endif

// men_set() is the set of Side's men by board index.
template <int Side>
inline uint64_t men_set(const Position& pos) {
    uint64_t own = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (int pair = 0; pair < 4; pair++) {
        const __m128i codes = packed_ranks(pos, pair);
        own |= byte_mask(Side == WHITE ? _mm_cmpgt_epi8(codes, zero) : _mm_cmpgt_epi8(zero, codes),
                         pair);
    }
#else
    for (int rank = 0; rank < 8; rank++) own |= uint64_t{rank_men<Side>(pos, rank)} << (8 * rank);
#endif
    return own;
}

// next_in_scan_order() takes the first board index of a set that is not
// empty off it, in scan order.
template <int Side>
inline int next_in_scan_order(uint64_t& set) {
    const int b = Side == WHITE ? __builtin_ctzll(set) : 63 - __builtin_clzll(set);
    set &= ~(uint64_t{1} << b);
    return b;
}

// CaptureScan holds, read from the board in one pass, the set of Side's
// men, the set of its pawns and the set of the enemy men worth taking:
// those of type min_type and above (the values rise with the type). For
// White the enemy is any black man, for Black a white man other than the
// king, as is_enemy() has it.
template <int Side>
struct CaptureScan {
    uint64_t own = 0, targets = 0, pawns = 0;

    CaptureScan(const Position& pos, int min_type) {
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        // White takes codes below 1 - min_type, Black codes from min_type
        // to the queen.
        const __m128i low =
            _mm_set1_epi8(static_cast<char>(Side == WHITE ? 1 - min_type : min_type - 1));
        const __m128i high = _mm_set1_epi8(QUEEN + 1);
        const __m128i pawn = _mm_set1_epi8(static_cast<char>(PAWN * Side));
        for (int pair = 0; pair < 4; pair++) {
            const __m128i codes = packed_ranks(pos, pair);
            __m128i men, taken;
            if constexpr (Side == WHITE) {
                men = _mm_cmpgt_epi8(codes, zero);
                taken = _mm_cmpgt_epi8(low, codes);
            } else {
                men = _mm_cmpgt_epi8(zero, codes);
                taken = _mm_and_si128(_mm_cmpgt_epi8(codes, low), _mm_cmpgt_epi8(high, codes));
            }
            own |= byte_mask(men, pair);
            pawns |= byte_mask(_mm_cmpeq_epi8(codes, pawn), pair);
            targets |= byte_mask(taken, pair);
        }
#else
        for (int rank = 0; rank < 8; rank++) {
            const int* row = &pos.board[21 + 10 * rank];
            for (int file = 0; file < 8; file++) {
                const int c = row[file];
                const bool mine = Side == WHITE ? c > 0 : c < 0;
                const bool taken = Side == WHITE ? c <= -min_type : c >= min_type && c <= QUEEN;
                own |= uint64_t{mine} << (8 * rank + file);
                pawns |= uint64_t{c == PAWN * Side} << (8 * rank + file);
                targets |= uint64_t{taken} << (8 * rank + file);
            }
        }
#endif
    }

    // next_man() takes the next man's board index off own, in scan order;
    // own must not be empty.
    int next_man() { return next_in_scan_order<Side>(own); }
};
