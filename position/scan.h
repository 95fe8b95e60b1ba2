// The generators' scan over the men of the side to move: rank by rank in
// the scan order (upward from a1 for White, downward from h8 for Black),
// each rank read at once as a set of eight bits, so that the empty squares
// between the men cost no branches.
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
inline unsigned rank_men(int rank) {
    const int* row = &board[21 + 10 * rank];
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

// MenInScanOrder hands out the squares of Side's men in scan order.
template <int Side>
class MenInScanOrder {
public:
    MenInScanOrder() : rank_(Side == WHITE ? 0 : 7), bits_(rank_men<Side>(rank_)) {}

    // next() is the next man's square, or 0 when there is none.
    int next() {
        while (bits_ == 0) {
            rank_ += Side;
            if (rank_ < 0 || rank_ > 7) return 0;
            bits_ = rank_men<Side>(rank_);
        }
        const int file = Side == WHITE ? __builtin_ctz(bits_) : 31 - __builtin_clz(bits_);
        bits_ &= ~(1u << file);
        return 21 + 10 * rank_ + file;
    }

private:
    int rank_;
    unsigned bits_;
};
