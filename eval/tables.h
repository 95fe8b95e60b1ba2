// The evaluation's constant tables. Square tables are written as the board
// looks from White's side (rank 8 on top, files a to h left to right) and
// turned into tables indexed by mailbox square at compile time, so that a
// value can be checked by eye and read with one lookup.
#pragma once

// clang-format off

#include <array>


using SquareTable = std::array<int, 120>;

namespace table_layout {

// board_from_rank8() places 64 values given rank 8 first (a8 ... h8, then
// a7 ... h7, down to a1 ... h1) on their mailbox squares; the border is 0.
constexpr SquareTable board_from_rank8(const int (&rows)[64]) {
    SquareTable t{};
    for (int rank = 8; rank >= 1; rank--)
        for (int file = 1; file <= 8; file++)
            t[10 * (rank + 1) + file] = rows[(8 - rank) * 8 + (file - 1)];
    return t;
}

// board_from_rank2_up() places the 48 values of ranks 2 to 7, rank 2 first,
// for the pawns, which never stand on the first or last rank.
constexpr SquareTable board_from_rank2_up(const int (&rows)[48]) {
    SquareTable t{};
    for (int rank = 2; rank <= 7; rank++)
        for (int file = 1; file <= 8; file++)
            t[10 * (rank + 1) + file] = rows[(rank - 2) * 8 + (file - 1)];
    return t;
}

constexpr SquareTable make_file_of() {
    SquareTable t{};
    for (int s = 20; s <= 99; s++) t[s] = s % 10;
    return t;
}

constexpr bool is_board_square(int s) { return s >= 21 && s <= 98 && s % 10 != 0 && s % 10 != 9; }

constexpr SquareTable make_rank_of() {
    SquareTable t{};
    for (int s = 0; s < 120; s++) t[s] = is_board_square(s) ? s / 10 - 1 : 0;
    return t;
}

constexpr SquareTable make_flip() {
    SquareTable t{};
    for (int s = 0; s < 120; s++) t[s] = (11 - s / 10) * 10 + s % 10;
    return t;
}

constexpr SquareTable make_dark_square() {
    SquareTable t{};
    for (int s = 0; s < 120; s++) t[s] = is_board_square(s) && (s / 10 + s % 10) % 2 == 1;
    return t;
}

}  // namespace table_layout

// File 1..8 of a square (0 and 9 in the border columns), rank 1..8 of a
// board square (0 off the board), the square mirrored between White's and
// Black's side (a1 <-> a8), and 1 on the dark squares (a1 is dark).
inline constexpr SquareTable file_of = table_layout::make_file_of();
inline constexpr SquareTable rank_of = table_layout::make_rank_of();
inline constexpr SquareTable flip = table_layout::make_flip();
inline constexpr SquareTable dark_square = table_layout::make_dark_square();

// ---------------------------------------------------------------------------
// Pawns. The pawn table and the passed-pawn table differ by build
// (weights.h).

// Penalties by file; files 0 and 9 are the border columns and never used.
//                                           a   b   c   d   e   f   g   h
inline constexpr int doubled_mg[10]       = {0,  8,  8,  8, 10, 10,  8,  8,  8, 0};
inline constexpr int isolated_mg[10]      = {0,  6,  8,  8, 10, 10,  8,  8,  6, 0};
inline constexpr int backward_penalty[10] = {0,  4,  8,  8, 10, 10,  8,  8,  4, 0};
inline constexpr int doubled_eg[10]       = {0, 16, 16, 16, 20, 20, 16, 16, 16, 0};
inline constexpr int isolated_eg[10]      = {0, 12, 16, 16, 20, 20, 16, 16, 12, 0};

// Pawns side by side, by relative rank (2 to 7; ranks 0 and 1 never occur).
//                                        -  -  2  3  4  5  6   7
inline constexpr int phalanx_bonus[8] = {0, 0, 2, 2, 4, 6, 8, 10};

// ---------------------------------------------------------------------------
// Pieces. The knight, bishop and rook tables differ by build (weights.h);
// both colours read the queen table at the queen's own square.

inline constexpr SquareTable queen_table = table_layout::board_from_rank8({
//    a    b    c    d    e    f    g    h
     -5,  -5,  -5,  -5,  -5,  -5,  -5,   0,   // 8
      0,   0,   0,   0,   0,   0,  -5,   0,   // 7
      0,   0,   0,   0,   0,   0,  -5,   0,   // 6
     -5,   0,   0,   0,   0,   0,   0,  -5,   // 5
     -5,   0,   0,   0,   0,   0,   0,  -5,   // 4
     -5,   0,   0,   0,   0,   0,   0,  -5,   // 3
     -5,   0,   0,   0,   0,   0,   0,  -5,   // 2
     -5,  -5,  -5,  -5,  -5,  -5,  -5,  -5,   // 1
});

// Outposts for knights and bishops, from White's side.
inline constexpr SquareTable outpost_table = table_layout::board_from_rank8({
//    a    b    c    d    e    f    g    h
      0,   0,   0,   0,   0,   0,   0,   0,   // 8
      0,   0,   0,   0,   0,   0,   0,   0,   // 7
      0,   0,  10,  16,  16,  10,   0,   0,   // 6
      0,   0,   8,  16,  16,   8,   0,   0,   // 5
      0,   0,   0,  10,  10,   0,   0,   0,   // 4
      0,   0,   0,   0,   0,   0,   0,   0,   // 3
      0,   0,   0,   0,   0,   0,   0,   0,   // 2
      0,   0,   0,   0,   0,   0,   0,   0,   // 1
});

// Centre control: the value of each square a middle-game piece reaches,
// the same for both colours; 0 off the board.
inline constexpr SquareTable centre_table = table_layout::board_from_rank8({
//    a    b    c    d    e    f    g    h
      0,   0,   0,   0,   0,   0,   0,   0,   // 8
      0,   0,   0,   0,   0,   0,   0,   0,   // 7
      0,   0,   2,   2,   2,   2,   0,   0,   // 6
      0,   0,   2,   4,   4,   2,   0,   0,   // 5
      0,   0,   2,   4,   4,   2,   0,   0,   // 4
      0,   0,   2,   2,   2,   2,   0,   0,   // 3
      0,   0,   0,   0,   0,   0,   0,   0,   // 2
      0,   0,   0,   0,   0,   0,   0,   0,   // 1
});

// Mobility by the number of squares reached. A knight reaches at most 8
// squares, a bishop 13, a rook 14, a queen 27.
inline constexpr int knight_mobility[9] = {-10, -5, 0, 4, 8, 10, 12, 14, 16};
inline constexpr int bishop_mobility[16] = {-10, -5, -2, 0, 2,  4,  8,  10,
                                            12,  14, 16, 18, 20, 22, 24, 26};
inline constexpr int rook_mobility[16] = {-10, -6, -4, 0,  2,  4,  8,  10,
                                          12,  14, 16, 18, 20, 22, 24, 26};
inline constexpr int queen_mobility[32] = {-10, -8, -6, -4, -2, 0,  2,  4,  6,  8,  10,
                                           12,  13, 14, 15, 16, 16, 16, 16, 16, 16, 16,
                                           16,  16, 16, 16, 16, 16, 16, 16, 16, 16};

// Per knight and per rook, by the side's own pawns (0 to 8): knights gain
// in closed positions, rooks in open ones.
//                                          0    1    2    3   4   5    6    7    8
inline constexpr int knight_pawn_adjust[9] = {-30, -24, -18, -12, -6, 0,   6,  12,  18};
inline constexpr int rook_pawn_adjust[9]   = { 60,  48,  36,  24, 12, 0, -12, -24, -36};

// ---------------------------------------------------------------------------
// Kings. A black king reads the mirror square of the middle-game table; the
// endgame table is the same seen from either side.

inline constexpr SquareTable king_mg_table = table_layout::board_from_rank8({
//    a    b    c    d    e    f    g    h
    -90, -90, -90, -90, -90, -90, -90, -90,   // 8
    -80, -80, -80, -80, -80, -80, -80, -80,   // 7
    -80, -80, -80, -80, -80, -80, -80, -80,   // 6
    -70, -80, -80, -80, -80, -80, -80, -70,   // 5
    -60, -60, -60, -60, -60, -60, -60, -60,   // 4
    -40, -40, -40, -40, -40, -40, -40, -40,   // 3
    -17, -17, -25, -30, -30, -25, -17, -17,   // 2
     -8,   0, -15, -20, -20, -15,   0,  -8,   // 1
});

inline constexpr SquareTable king_eg_table = table_layout::board_from_rank8({
//    a    b    c    d    e    f    g    h
    -30, -20, -10,  -5,  -5, -10, -20, -30,   // 8
    -20, -10,   0,  10,  10,   0, -10, -20,   // 7
    -10,   0,  10,  20,  20,  10,   0, -10,   // 6
      0,  10,  20,  30,  30,  20,  10,   0,   // 5
      0,  10,  20,  30,  30,  20,  10,   0,   // 4
    -10,   0,  10,  20,  20,  10,   0, -10,   // 3
    -20, -10,   0,  10,  10,   0, -10, -20,   // 2
    -30, -20, -10,  -5,  -5, -10, -20, -30,   // 1
});

// ---------------------------------------------------------------------------
// Endings. The value of the defending king's square when it faces mating
// material: high in the centre, 0 in the corners. Not symmetric: h7 is 4
// where a7 is 8.
inline constexpr SquareTable mate_table = table_layout::board_from_rank8({
//    a    b    c    d    e    f    g    h
      0,   4,   8,  16,  16,   8,   4,   0,   // 8
      8,  32,  40,  48,  48,  40,  32,   4,   // 7
      8,  40,  56,  64,  64,  56,  40,   8,   // 6
     16,  48,  64,  99,  99,  64,  48,  16,   // 5
     16,  48,  64,  99,  99,  64,  48,  16,   // 4
      8,  40,  56,  64,  64,  56,  40,   8,   // 3
      4,  32,  40,  48,  48,  40,  32,   4,   // 2
      0,   4,   8,  16,  16,   8,   4,   0,   // 1
});

// Bishop and knight mate only in a corner of the bishop's colour: the
// defending king's square is worth 0 there and 200 in the other corners.
inline constexpr SquareTable kbnk_light_table = table_layout::board_from_rank8({
//    a    b    c    d    e    f    g    h
      0,  10,  20,  30,  60, 100, 150, 200,   // 8
     10,  20,  30,  60, 100, 150, 200, 150,   // 7
     20,  60,  60, 100, 150, 200, 150, 100,   // 6
     60,  40, 100, 150, 200, 150, 100,  60,   // 5
     40, 100, 150, 200, 150, 100,  60,  30,   // 4
    100, 150, 200, 150, 100,  60,  30,  20,   // 3
    150, 200, 150, 100,  60,  30,  20,  10,   // 2
    200, 150, 100,  60,  30,  20,  10,   0,   // 1
});
inline constexpr SquareTable kbnk_dark_table = table_layout::board_from_rank8({
//    a    b    c    d    e    f    g    h
    200, 150, 100,  60,  30,  20,  10,   0,   // 8
    150, 200, 150, 100,  60,  30,  20,  10,   // 7
    100, 150, 200, 150, 100,  60,  30,  20,   // 6
     60, 100, 150, 200, 150, 100,  60,  30,   // 5
     30,  60, 100, 150, 200, 150, 100,  60,   // 4
     20,  30,  60, 100, 150, 200, 150, 100,   // 3
     10,  20,  30,  60, 100, 150, 200, 150,   // 2
      0,  10,  20,  30,  60, 100, 150, 200,   // 1
});

// clang-format on
