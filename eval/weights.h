// What the Linux and the Windows build score differently, in one place: the
// values of the terms that both builds share (one instance of EvalWeights
// per build, the two columns side by side) and the square tables that the
// Windows build has of its own (each next to its Linux version). The build
// switch selects them once, at the end of this header. Where the Windows
// build scores by another rule rather than another value, the term file
// has each build's rules in a class template on LinuxRules and
// WindowsRules (PawnRules, PieceRules, ShelterRules, OutpostRules,
// ScalingRules, StageRules), and the term takes BuildRules' one.
#pragma once

#include "eval/tables.h"
#include "platform/build.h"

// A bonus by a lead in piece material (knights, bishops, rooks, queens),
// from the largest lead down; when none applies, two minor pieces more.
struct ImbalanceBonus {
    int rook;      // a rook's worth or more
    int minor;     // a minor piece's worth or more
    int exchange;  // the exchange or more
    int minors;    // two minor pieces more, the material lead smaller
};

struct EvalWeights {
    // Driver.
    bool shelter_in_opening;  // the king shelter is also counted in the opening
    bool runners;             // the endgame rewards the pawn that queens first
    bool endgame_rook_pairs;  // the rook pairs are also counted in the endgame
    int imbalance_exchange;   // the lead that counts as the exchange
    ImbalanceBonus imbalance_middle_game, imbalance_endgame;
    int trading_down_per_piece;  // what the side ahead loses per piece on the board

    // Pieces.
    int trapped_rook;                             // a rook shut in by its own king
    int rook_open_file_near, rook_open_file_far;  // no own pawn on the file
    int rook_fully_open;                          // no pawn of either colour on it
    int queen_sortie_white, queen_sortie_black;   // an early queen sortie
    int attacked_pieces_excused;                  // pieces hit by pawns that cost nothing

    // King.
    int development_e2, development_d2;  // a centre pawn's first move
    int pawn_deficit;                    // fewer pawns in the opening
    int centre_pair;                     // both centre pawns on the fourth
    int castled_bonus, uncastled_penalty;

    // Endgame.
    int extra_pawn;             // the pawn more in a pure pawn ending
    int last_pawn, no_pawn;     // a side with one pawn or none, pieces left
    int opposition_max_pieces;  // the most pieces a side may have
    int opposition;             // the side to move loses twice this
    int lone_king_step, lone_king_bonus;
    bool kbnk_counts_material;  // the mating side's material, or kbnk_base
    int kbnk_base, kbnk_step;
    int rook_bishop_base, rook_knight_base;
    bool kbpkb_passer_value;  // the pawn by the passed-pawn table, or 20 per rank
};

namespace build_weights {

constexpr EvalWeights for_build(bool windows) {
    // both(the Linux value, the Windows value).
    auto both = [windows](int on_linux, int on_windows) { return windows ? on_windows : on_linux; };
    EvalWeights w{};
    // clang-format off
    //                                          Linux Windows
    w.shelter_in_opening               = both(    0,     1);
    w.runners                          = both(    1,     0);
    w.endgame_rook_pairs               = both(    0,     1);
    w.imbalance_exchange               = both(  185,   180);
    // With no tier for a rook's lead, the Windows build gives it the minor
    // piece's bonus.
    w.imbalance_middle_game.rook       = both(  160,    80);
    w.imbalance_middle_game.minor      = both(   70,    80);
    w.imbalance_middle_game.exchange   = both(   50,    60);
    w.imbalance_middle_game.minors     = both(   50,    60);
    w.imbalance_endgame.rook           = both(  160,    60);
    w.imbalance_endgame.minor          = both(   70,    60);
    w.imbalance_endgame.exchange       = both(   50,    30);
    w.imbalance_endgame.minors         = both(   50,    30);
    w.trading_down_per_piece           = both(    8,     3);

    w.trapped_rook                     = both(  -80,   -70);
    w.rook_open_file_near              = both(   20,    15);
    w.rook_open_file_far               = both(   10,    10);
    w.rook_fully_open                  = both(   40,    20);
    w.queen_sortie_white               = both(   20,    20);
    w.queen_sortie_black               = both(   20,    30);
    w.attacked_pieces_excused          = both(    0,     1);

    w.development_e2                   = both(    2,     0);
    w.development_d2                   = both(    1,     0);
    w.pawn_deficit                     = both(   90,     0);
    w.centre_pair                      = both(   10,     0);
    w.castled_bonus                    = both(   20,     0);
    w.uncastled_penalty                = both(   20,     0);

    w.extra_pawn                       = both(   90,     0);
    w.last_pawn                        = both(   50,     0);
    w.no_pawn                          = both(  100,     0);
    w.opposition_max_pieces            = both(    1,     0);
    w.opposition                       = both(   20,    30);
    w.lone_king_step                   = both(   12,    10);
    w.lone_king_bonus                  = both(  300,   500);
    w.kbnk_counts_material             = both(    1,     0);
    w.kbnk_base                        = both(    0,   700);
    w.kbnk_step                        = both(   12,    10);
    w.rook_bishop_base                 = both(  230,   200);
    w.rook_knight_base                 = both(  250,   200);
    w.kbpkb_passer_value               = both(    0,     1);
    // clang-format on
    return w;
}

}  // namespace build_weights

inline constexpr EvalWeights linux_weights = build_weights::for_build(false);
inline constexpr EvalWeights windows_weights = build_weights::for_build(true);

// clang-format off

// ---------------------------------------------------------------------------
// Pawns, from White's side; a black pawn reads the mirror square.

inline constexpr SquareTable linux_pawn_table = table_layout::board_from_rank2_up({
//    a    b    c    d    e    f    g    h
      5,   5,   5, -20, -20,   5,   5,   5,   // rank 2
     -2,  -2,  -2,  10,  10,  -2,  -2,  -2,   // rank 3
      0,   0,   0,  25,  25,   0,   0,   0,   // rank 4
      2,   2,  12,  16,  16,  12,   2,   2,   // rank 5
      4,   4,  12,  16,  16,  12,   4,   4,   // rank 6
      4,   4,  12,  16,  16,  12,   4,   4,   // rank 7
});
inline constexpr SquareTable windows_pawn_table = table_layout::board_from_rank2_up({
//    a    b    c    d    e    f    g    h
      4,   4, -20, -40, -40,   4,   4,   4,   // rank 2
      1,   2,   3,   5,   5,   3,   2,   1,   // rank 3
      2,   4,  10,  12,  12,   4,   4,   2,   // rank 4
      3,  10,  15,  24,  24,  15,  10,   3,   // rank 5
      4,  10,  15,  24,  24,  15,  10,   4,   // rank 6
      5,  10,  15,  24,  24,  15,  10,   5,   // rank 7
});

// Passed pawns: [enemy pieces][relative rank - 2]. More than seven enemy
// pieces (only after promotions) read the last row.
inline constexpr int PASSER_ROWS = 8;
using PasserTable = std::array<std::array<int, 6>, PASSER_ROWS>;
inline constexpr PasserTable linux_passer_bonus = {{
//    q=2  q=3  q=4  q=5  q=6  q=7
    {{  0,  10, 100, 150, 200, 260}},  // no enemy piece
    {{  0,  10, 100, 150, 200, 250}},  // 1
    {{  0,  10,  80, 100, 150, 240}},  // 2
    {{  0,  10,  80, 100, 150, 200}},  // 3
    {{  0,   0,  60,  80, 130, 200}},  // 4
    {{  0,   0,  40,  60, 100, 140}},  // 5
    {{  0,   0,  40,  60, 100, 140}},  // 6
    {{  0,   0,  40,  60, 100, 140}},  // 7 or more
}};
inline constexpr PasserTable windows_passer_bonus = {{
//    q=2  q=3  q=4  q=5  q=6  q=7
    {{ 80, 110, 140, 170, 210, 250}},  // no enemy piece
    {{ 40,  60,  80, 100, 120, 180}},  // 1
    {{ 30,  50,  80, 100, 110, 150}},  // 2
    {{ 20,  40,  60,  80, 100, 130}},  // 3
    {{ 20,  40,  60,  80, 100, 130}},  // 4
    {{ 20,  30,  40,  50,  70, 100}},  // 5
    {{ 20,  30,  40,  50,  70, 100}},  // 6
    {{ 20,  30,  40,  50,  70, 100}},  // 7 or more
}};

// ---------------------------------------------------------------------------
// Knights, bishops and rooks, from White's side; Black reads the mirror
// square, except the Windows knight table, which both colours read at the
// square itself.

inline constexpr SquareTable linux_knight_table = table_layout::board_from_rank8({
//    a    b    c    d    e    f    g    h
   -140, -40, -20, -20, -20, -20, -40,-140,   // 8
    -40, -20, -10, -10, -10, -10, -20, -40,   // 7
    -15,  -5,   5,  10,  10,   5,  -5, -15,   // 6
    -15,  -5,  10,  15,  15,  10,  -5, -15,   // 5
    -10,  -5,  10,  15,  15,  10,  -5, -10,   // 4
    -10,  -5,  10,  10,  10,  10,  -5, -10,   // 3
    -20,  -5,  -5,  -5,  -5,  -5,  -5, -20,   // 2
    -40, -20, -10, -10, -10, -10, -20, -40,   // 1
});
inline constexpr SquareTable windows_knight_table = table_layout::board_from_rank8({
//    a    b    c    d    e    f    g    h
    -40, -30, -20, -20, -20, -20, -30, -40,   // 8
    -30,  -5,  -5,  -5,  -5,  -5,  -5, -30,   // 7
    -10,  -5,   5,  10,  10,   5,  -5, -10,   // 6
    -10,  -5,  10,  15,  15,  10,  -5, -10,   // 5
    -15,  -5,  10,  15,  15,  10,  -5, -15,   // 4
    -15,  -5,   5,  10,  10,   5,  -5, -15,   // 3
    -30, -10, -10, -10, -10, -10, -10, -30,   // 2
    -40, -30, -20, -20, -20, -20, -30, -40,   // 1
});

// Linux: not symmetric, h5 is -15 where a5 is -10, and b2 is 5 where g2 is 10.
inline constexpr SquareTable linux_bishop_table = table_layout::board_from_rank8({
//    a    b    c    d    e    f    g    h
    -15, -10, -10, -10, -10, -10, -10, -15,   // 8
    -10, -10,  -5,  -5,  -5,  -5, -10, -10,   // 7
    -10,  -5,   5,   0,   0,   5,  -5, -10,   // 6
    -10,  -2,   0,  10,  10,   0,  -2, -15,   // 5
    -10,  -2,   0,  10,  10,   0,  -2, -10,   // 4
    -10,  -5,   5,   0,   0,   5,  -5, -10,   // 3
     -5,   5,  -5,  -5,  -5,  -5,  10,  -5,   // 2
    -10, -10, -10, -10, -10, -10, -10, -10,   // 1
});
inline constexpr SquareTable windows_bishop_table = table_layout::board_from_rank8({
//    a    b    c    d    e    f    g    h
    -10, -10, -10, -10, -10, -10, -10, -10,   // 8
    -10, -10,  -5,  -5,  -5,  -5, -10, -10,   // 7
    -10,  -5,   5,   0,   0,   5,  -5, -10,   // 6
    -15,  -5,   0,  10,  10,   0,  -5, -15,   // 5
    -10,  -5,   0,  10,  10,   0,  -5, -10,   // 4
    -10,  -5,   5,   0,   0,   5,  -5, -10,   // 3
    -10,   0,  -5,  -5,  -5,  -5,   0, -10,   // 2
    -15, -20, -20, -20, -20, -20, -20, -15,   // 1
});

inline constexpr SquareTable linux_rook_table = table_layout::board_from_rank8({
//    a    b    c    d    e    f    g    h
     -5,   0,   0,   2,   2,   0,   0,  -5,   // 8
     -5,   0,   4,   8,   8,   4,   0,  -5,   // 7
     -5,   0,   0,   2,   2,   0,   0,  -5,   // 6
     -5,   0,   0,   2,   2,   0,   0,  -5,   // 5
     -5,   0,   0,   2,   2,   0,   0,  -5,   // 4
     -5,   0,   0,   2,   2,   0,   0,  -5,   // 3
     -5,   0,   0,   4,   4,   0,   0,  -5,   // 2
     -5,   0,   0,   4,   4,   0,   0,  -5,   // 1
});
// Windows: 2 on the d and e files of every rank, the seventh included.
inline constexpr SquareTable windows_rook_table = table_layout::board_from_rank8({
//    a    b    c    d    e    f    g    h
     -5,   0,   0,   2,   2,   0,   0,  -5,   // 8
     -5,   0,   4,   2,   2,   4,   0,  -5,   // 7
     -5,   0,   0,   2,   2,   0,   0,  -5,   // 6
     -5,   0,   0,   2,   2,   0,   0,  -5,   // 5
     -5,   0,   0,   2,   2,   0,   0,  -5,   // 4
     -5,   0,   0,   2,   2,   0,   0,  -5,   // 3
     -5,   0,   0,   2,   2,   0,   0,  -5,   // 2
     -5,   0,   0,   2,   2,   0,   0,  -5,   // 1
});

// clang-format on

// ---------------------------------------------------------------------------
// The build's choice, made here once.

inline constexpr const EvalWeights& weights = build_choice(linux_weights, windows_weights);
inline constexpr const SquareTable& pawn_table = build_choice(linux_pawn_table, windows_pawn_table);
inline constexpr const PasserTable& passer_bonus =
    build_choice(linux_passer_bonus, windows_passer_bonus);
inline constexpr const SquareTable& knight_table =
    build_choice(linux_knight_table, windows_knight_table);
inline constexpr bool knight_table_mirrored = build_choice(true, false);
inline constexpr const SquareTable& bishop_table =
    build_choice(linux_bishop_table, windows_bishop_table);
inline constexpr const SquareTable& rook_table = build_choice(linux_rook_table, windows_rook_table);

// passer_value() is the passed-pawn bonus of a pawn on relative rank q
// (2..7) facing enemy_pieces knights, bishops, rooks and queens.
constexpr int passer_value(int enemy_pieces, int q) {
    return passer_bonus[enemy_pieces < PASSER_ROWS - 1 ? enemy_pieces : PASSER_ROWS - 1][q - 2];
}
