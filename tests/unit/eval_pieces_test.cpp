// Piece terms: placement, mobility, centre control, trapped pieces, pieces
// attacked by pawns, outposts, the bishop pair and the rook pairs, with
// values worked out by hand from the rules.
#include "unit/eval_fixture.h"

namespace {

using namespace eval_test;

using Term = int (*)(int, int);

struct PieceCase {
    const char* fen;
    const char* square;
    Term term;
    int white;  // the value for the piece in the position as given
    int black;  // the value for the mirrored piece on the mirrored board
    const char* why;
};

const PieceCase middle_game_cases[] = {
    {"7k/8/8/4N3/8/8/8/K7 w - -", "e5", middle_game_knight, 39, 39,
     "table 15, eight empty targets 16, centre 2+2+2+2"},
    {"k7/8/8/8/3B4/8/7K/8 w - -", "d4", middle_game_bishop, 44, 44,
     "table 10, thirteen squares 22, centre 2+2+4+2+2"},
    {"7k/B1p5/1p6/8/8/8/8/7K w - -", "a7", middle_game_bishop, -120, -120, "a7 shut in by b6, c7"},
    {"7k/B7/1p6/8/8/8/8/7K w - -", "a7", middle_game_bishop, -80, -80, "a7 shut in by b6"},
    {"1B5k/2p5/1p6/8/8/8/8/7K w - -", "b8", middle_game_bishop, -120, -120, "b8 behind c7, b6"},
    {"1B5k/2p5/8/8/8/8/8/7K w - -", "b8", middle_game_bishop, -15, -15,
     "b8 with c7 alone is free: table -10, one square -5"},
    {"7k/8/B7/1p6/8/8/8/K7 w - -", "a6", middle_game_bishop, -50, -50, "a6 behind b5"},
    {"k7/8/7B/6p1/8/8/8/K7 w - -", "h6", middle_game_bishop, -50, -50, "h6 behind g5"},
    {"k7/5p1B/6p1/8/8/8/8/K7 w - -", "h7", middle_game_bishop, -120, -120, "h7 behind g6, f7"},
    {"k7/7B/6p1/8/8/8/8/K7 w - -", "h7", middle_game_bishop, -80, -80, "h7 behind g6"},
    {"k5B1/5p2/6p1/8/8/8/8/K7 w - -", "g8", middle_game_bishop, -120, -120, "g8 behind f7, g6"},
    {"k7/8/8/8/8/8/8/6KR w - -", "h1", middle_game_rook, -80, -80, "shut in by its king on g1"},
    {"7k/8/8/8/8/8/6R1/5K2 w - -", "g2", middle_game_rook, -80, -80, "g2 with the king on f1"},
    {"7k/8/8/8/8/8/8/RK6 w - -", "a1", middle_game_rook, -80, -80, "a1 with the king on b1"},
    {"7k/8/8/8/8/8/7K/7R w - -", "h1", middle_game_rook, 65, 65,
     "free: table -5, open file by the king +20+40, seven squares 10"},
    {"k7/3R4/8/8/8/8/8/7K w - -", "d7", middle_game_rook, 109, 109,
     "table 8, seventh +15, open file +10+40, fourteen squares 24, centre 12"},
    {"7k/8/8/8/8/8/4Q3/K7 w - -", "e2", middle_game_queen, 22, 22,
     "table 0, 23 squares 16, centre 18, six steps from the king -12"},
    {"7k/8/3p4/4N3/3P4/8/8/K7 w - -", "e5", middle_game_knight, 0, 0, "attacked by the d6 pawn"},
};

TEST(EvalPieces, MiddleGameTerms) {
    LINUX_FIGURES_ONLY();
    for (const auto& c : middle_game_cases) {
        prepare(c.fen);
        EXPECT_EQ(c.term(sq(c.square), WHITE), c.white) << c.fen << ": " << c.why;
        prepare(mirror_fen(c.fen));
        EXPECT_EQ(c.term(flip[sq(c.square)], BLACK), c.black)
            << mirror_fen(c.fen) << " (black): " << c.why;
    }
}

const PieceCase endgame_cases[] = {
    {"7k/8/8/4N3/8/8/8/K7 w - -", "e5", endgame_knight, 31, 31, "table 15, mobility 16"},
    {"k7/8/8/8/3B4/8/7K/8 w - -", "d4", endgame_bishop, 32, 32, "table 10, mobility 22"},
    // Rook file terms differ by colour.
    {"4k3/8/8/8/3R4/8/8/7K b - -", "d4", endgame_rook, 76, 66,
     "open file beside the enemy king: White +50, Black +40"},
    {"7k/8/8/8/R7/8/8/1K6 b - -", "a4", endgame_rook, 59, 29,
     "open file far from the king: White +40, Black +10"},
    {"4k3/8/3p4/8/3R4/8/8/7K b - -", "d4", endgame_rook, 40, 30,
     "enemy pawn on the file beside the king: White +20, Black +10"},
    {"7k/8/p7/8/R7/8/8/1K6 b - -", "a4", endgame_rook, 23, 23,
     "enemy pawn on the file, far from the king: +10"},
    {"7k/R7/8/8/8/8/8/1K6 b - -", "a7", endgame_rook, 74, 44,
     "seventh rank +15: table -5, fourteen squares 24, open file far +40 / +10"},
    // The queen table is read at the square itself by both colours: g2 is
    // 0, g7 is -5.
    {"7K/k7/8/8/8/8/6Q1/8 w - -", "g2", endgame_queen, -2, -7,
     "table, 23 squares 16, six steps from the king -18"},
};

TEST(EvalPieces, EndgameTerms) {
    LINUX_FIGURES_ONLY();
    for (const auto& c : endgame_cases) {
        prepare(c.fen);
        EXPECT_EQ(c.term(sq(c.square), WHITE), c.white) << c.fen << ": " << c.why;
        prepare(mirror_fen(c.fen));
        EXPECT_EQ(c.term(flip[sq(c.square)], BLACK), c.black)
            << mirror_fen(c.fen) << " (black): " << c.why;
    }
}

TEST(EvalPieces, KnightAtHomeInTheInitialPosition) {
    LINUX_FIGURES_ONLY();
    new_game();
    prepare_evaluation();
    reset_piece_counts();
    opening_phase = 1;
    // a3 and c3 are its only empty targets: mobility 0; c3 is worth 2.
    EXPECT_EQ(middle_game_knight(B1, WHITE), -20 + 0 + 2);
    EXPECT_EQ(white_slots.knight[0], B1);
    EXPECT_EQ(white_knights, 1);
}

TEST(EvalPieces, PieceAttackedByPawn) {
    LINUX_FIGURES_ONLY();
    prepare("7k/8/3p4/4N3/3P4/8/8/K7 w - -");
    EXPECT_EQ(middle_game_knight(sq("e5"), WHITE), 0);
    EXPECT_EQ(white_knights, 1);
    EXPECT_EQ(white_pawn_attacks, 3);
    EXPECT_EQ(white_slots.knight[0], 0);  // not an outpost candidate
    EXPECT_EQ(outposts(WHITE), 0);
    EXPECT_EQ(pawn_attack_penalty(WHITE), 9);

    // A queen is recorded even when attacked, and weighs 9.
    prepare("k7/8/3p4/4Q3/8/8/8/K7 w - -");
    EXPECT_EQ(middle_game_queen(sq("e5"), WHITE), 0);
    EXPECT_EQ(white_slots.queen, sq("e5"));
    EXPECT_EQ(pawn_attack_penalty(WHITE), 27);
}

TEST(EvalPieces, QueenInTheOpening) {
    LINUX_FIGURES_ONLY();
    prepare("7k/8/8/8/8/4Q3/8/K7 w - -");
    opening_phase = 1;
    EXPECT_EQ(middle_game_queen(sq("e3"), WHITE), -20);
    prepare("7k/8/8/8/8/8/4Q3/K7 w - -");
    opening_phase = 1;
    EXPECT_EQ(middle_game_queen(sq("e2"), WHITE), 0);
    EXPECT_EQ(white_slots.queen, sq("e2"));
}

TEST(EvalPieces, RookInTheOpeningHasOnlyItsTableValue) {
    LINUX_FIGURES_ONLY();
    prepare("k7/3R4/8/8/8/8/8/7K w - -");
    opening_phase = 1;
    EXPECT_EQ(middle_game_rook(sq("d7"), WHITE), 8);
    EXPECT_EQ(white_slots.rook[0], 0);
}

struct OutpostCase {
    const char* fen;
    const char* square;
    int white;
    int black;  // mirrored; the dark-square test reads the square itself
    const char* why;
};

const OutpostCase outpost_cases[] = {
    {"7k/8/8/4N3/3P4/8/8/K7 w - -", "e5", 40, 40, "protected, safe, no enemy minor: 16+16+8"},
    {"7k/8/b7/4N3/3P4/8/8/K7 w - -", "e5", 40, 24,
     "one enemy bishop, dark e5: still full (the mirrored e4 is light)"},
    {"7k/8/bb6/4N3/3P4/8/8/K7 w - -", "e5", 24, 24, "two enemy bishops: 16+8"},
    {"7k/8/n7/4N3/3P4/8/8/K7 w - -", "e5", 24, 24, "an enemy knight: 16+8"},
    {"7k/8/b7/3N4/4P3/8/8/K7 w - -", "d5", 24, 40,
     "one enemy bishop, light d5: 16+8 (the mirrored d4 is dark)"},
    {"7k/8/8/3N4/4P3/8/8/K7 w - -", "d5", 40, 40, "no enemy minor, light square: 16+16+8"},
    {"7k/5p2/8/4N3/3P4/8/8/K7 w - -", "e5", 24, 24, "f7 can still come: base 0, 16+8"},
    {"7k/8/4p3/4N3/8/8/8/K7 w - -", "e5", 40, 40, "an enemy pawn in front counts as support"},
    {"7k/8/8/4N3/8/8/8/K7 w - -", "e5", 16, 16, "safe but unsupported: 16"},
    {"7k/8/8/8/3N4/4P3/8/K7 w - -", "d4", 25, 25, "fourth rank: 10+10+5"},
    {"k7/8/8/4B3/3P4/8/8/K7 w - -", "e5", 40, 40, "bishops use the same table"},
    {"7k/8/8/8/8/2N5/8/K7 w - -", "c3", 0, 0, "no outpost value"},
};

TEST(EvalPieces, Outposts) {
    LINUX_FIGURES_ONLY();
    for (const auto& c : outpost_cases) {
        for (int colour : {WHITE, BLACK}) {
            prepare(colour == WHITE ? c.fen : mirror_fen(c.fen));
            man_loops(false);
            const int expected = colour == WHITE ? c.white : c.black;
            EXPECT_EQ(outposts(colour), expected)
                << c.fen << (colour == WHITE ? "" : " mirrored") << ": " << c.why;
            EXPECT_EQ(outpost_bonus(colour == WHITE ? sq(c.square) : flip[sq(c.square)], colour),
                      expected);
        }
    }
}

TEST(EvalPieces, FirstAndLastKnightsAreRecorded) {
    prepare("7k/8/8/8/8/8/8/NNNK4 w - -");
    man_loops(false);
    EXPECT_EQ(white_knights, 3);
    EXPECT_EQ(white_slots.knight[0], A1);
    EXPECT_EQ(white_slots.knight[1], C1);
}

TEST(EvalPieces, BishopPair) {
    LINUX_FIGURES_ONLY();
    struct Case {
        int enemy_knights, enemy_bishops, middle_game, endgame;
    } cases[] = {{0, 0, 50, 80}, {1, 0, 40, 60}, {2, 0, 40, 60}, {0, 1, 30, 40}, {1, 1, 30, 40}};
    for (const auto& c : cases) {
        reset_piece_counts();
        white_bishops = 2;
        black_knights = c.enemy_knights;
        black_bishops = c.enemy_bishops;
        EXPECT_EQ(bishop_pair(WHITE, false), c.middle_game);
        EXPECT_EQ(bishop_pair(WHITE, true), c.endgame);
        white_bishops = 1;
        EXPECT_EQ(bishop_pair(WHITE, false), 0);
    }
}

struct RookPairCase {
    const char* fen;
    int value;
    const char* why;
};

const RookPairCase rook_pair_cases[] = {
    {"6k1/8/8/8/8/8/3R4/3R2K1 w - -", 30, "doubled on an open file"},
    {"6k1/8/8/8/3P4/8/3R4/3R2K1 w - -", 0, "doubled behind a pawn"},
    {"6k1/2R1R3/8/8/8/8/8/6K1 w - -", 30, "both on the seventh, king at home"},
    {"8/2R1R3/6k1/8/8/8/8/6K1 w - -", 10, "both on the seventh, king out"},
    {"6k1/8/8/8/8/8/3Q4/3R2K1 w - -", 20, "rook and queen on an open file"},
    {"6k1/2Q1R3/8/8/8/8/8/6K1 w - -", 30, "rook and queen on the seventh"},
    {"6k1/8/8/8/8/8/8/3R2K1 w - -", 0, "a single rook"},
};

TEST(EvalPieces, RookPairs) {
    LINUX_FIGURES_ONLY();
    for (const auto& c : rook_pair_cases) {
        prepare(c.fen);
        man_loops(false);
        EXPECT_EQ(rook_pairs(WHITE, false), c.value) << c.fen << ": " << c.why;
        prepare(mirror_fen(c.fen));
        man_loops(false);
        EXPECT_EQ(rook_pairs(BLACK, false), c.value) << mirror_fen(c.fen) << ": " << c.why;
    }
    // In the opening phase rooks are not recorded.
    prepare("6k1/8/8/8/8/8/3R4/3R2K1 w - -");
    opening_phase = 1;
    man_loops(false);
    EXPECT_EQ(rook_pairs(WHITE, false), 0);
}

TEST(EvalPieces, PawnCountAdjustments) {
    // Two knights with five pawns: 0 each.
    prepare("7k/8/8/8/8/8/PPPPP3/1N4NK w - -");
    man_loops(false);
    EXPECT_EQ(pawn_count_adjustments(WHITE), 0);
    // A knight and a rook without pawns: -30 + 60.
    prepare("7k/8/8/8/8/8/8/1N3R1K w - -");
    man_loops(false);
    EXPECT_EQ(pawn_count_adjustments(WHITE), 30);
    // Eight pawns: knights +18, rooks -36, attacked or not.
    new_game();
    prepare_evaluation();
    reset_piece_counts();
    man_loops(false);
    EXPECT_EQ(pawn_count_adjustments(WHITE), 2 * 18 - 2 * 36);
    EXPECT_EQ(pawn_count_adjustments(BLACK), 2 * 18 - 2 * 36);
}

}  // namespace
