// The squares each kind of man reaches from each square of an empty board,
// as sets of 64 bits numbered by board_index (a1 = bit 0 ... h8 = bit 63).
// A generator asks them whether a man can take anything at all before it
// walks the man's lines: a line with no target on it yields no capture.
#pragma once

#include <cstdint>

#include "position/state.h"

struct ManReach {
    // By board index of the man's square.
    uint64_t knight[64];
    uint64_t king[64];
    // Each line's squares, in the order of bishop_dirs, rook_dirs and
    // queen_dirs, and the union of a man's lines.
    uint64_t bishop_line[64][4];
    uint64_t rook_line[64][4];
    uint64_t queen_line[64][8];
    uint64_t bishop[64];
    uint64_t rook[64];
    uint64_t queen[64];
    // The mailbox square of each board index.
    int8_t square_of[64];

    constexpr ManReach()
        : knight(),
          king(),
          bishop_line(),
          rook_line(),
          queen_line(),
          bishop(),
          rook(),
          queen(),
          square_of() {
        for (int b = 0; b < 64; b++) {
            const int s = square(b);
            square_of[b] = static_cast<int8_t>(s);
            for (int d : knight_dirs) knight[b] |= bit(s + d);
            for (int d : queen_dirs) king[b] |= bit(s + d);
            for (int k = 0; k < 4; k++) {
                bishop_line[b][k] = line(s, bishop_dirs[k]);
                rook_line[b][k] = line(s, rook_dirs[k]);
                bishop[b] |= bishop_line[b][k];
                rook[b] |= rook_line[b][k];
            }
            for (int k = 0; k < 8; k++) queen_line[b][k] = line(s, queen_dirs[k]);
            queen[b] = bishop[b] | rook[b];
        }
    }

    // square() is the mailbox square of a board index.
    static constexpr int square(int b) { return 21 + 10 * (b >> 3) + (b & 7); }

private:
    static constexpr bool inside(int s) { return s >= 21 && s <= 98 && s % 10 != 0 && s % 10 != 9; }
    static constexpr uint64_t bit(int s) {
        return inside(s) ? uint64_t{1} << (8 * (s / 10 - 2) + s % 10 - 1) : 0;
    }
    static constexpr uint64_t line(int s, int d) {
        uint64_t bits = 0;
        for (int t = s + d; inside(t); t += d) bits |= bit(t);
        return bits;
    }
};
inline constexpr ManReach man_reach;
