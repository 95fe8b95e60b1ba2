// The Windows build's piece terms: its knight table read at the square
// itself, its bishop and rook tables, no centre-control sums, pieces that
// keep their terms when a pawn attacks them, trapped knights, its own
// trapped-bishop patterns for White, the rook's file terms in every phase,
// the early queen, the bishop pair, the rook pairs in both stages, the
// outpost's bishop-colour rule and the pawn-attack penalty for more than one
// attacked piece. Values worked out by hand from the Windows rules.
#include "unit/eval_fixture.h"

#if VERDALO_WINDOWS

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
    {"7k/8/8/4N3/8/8/8/K7 w - -", "e5", middle_game_knight, 31, 31,
     "table 15 (e4 for Black is 15 too), eight targets 16, no centre sum"},
    {"7k/8/8/8/8/8/1N6/K7 w - -", "b2", middle_game_knight, -2, 3,
     "four targets 8; the table is read at the square: b2 -10, b7 -5"},
    {"k7/8/8/8/3B4/8/7K/8 w - -", "d4", middle_game_bishop, 32, 32,
     "table 10, thirteen squares 22, no centre sum"},
    // Trapped bishops: White's a7/b8 corner has its own rule.
    {"7k/B7/1p6/8/8/8/8/7K w - -", "a7", middle_game_bishop, -15, -80,
     "White's a7 with b6 alone is free: table -10, one square -5; Black's a2 -80"},
    {"7k/B1p5/1p6/8/8/8/8/7K w - -", "a7", middle_game_bishop, -100, -120,
     "a7 behind b6 and c7: -100 for White, -120 for Black"},
    {"1B5k/2p5/1p6/8/8/8/8/7K w - -", "b8", middle_game_bishop, -100, -120, "b8 behind c7 and b6"},
    {"1B5k/2p5/8/8/8/8/8/7K w - -", "b8", middle_game_bishop, -15, -15,
     "b8 with c7 alone is free: table -10, one square -5"},
    {"7k/8/B7/1p6/8/8/8/K7 w - -", "a6", middle_game_bishop, -50, -50, "a6 behind b5"},
    {"k7/8/7B/6p1/8/8/8/K7 w - -", "h6", middle_game_bishop, -50, -50, "h6 behind g5"},
    {"k7/7B/6p1/8/8/8/8/K7 w - -", "h7", middle_game_bishop, -80, -80, "h7 behind g6"},
    {"k7/5p1B/6p1/8/8/8/8/K7 w - -", "h7", middle_game_bishop, -120, -120, "h7 behind g6, f7"},
    {"k5B1/5p2/6p1/8/8/8/8/K7 w - -", "g8", middle_game_bishop, -120, -120, "g8 behind f7, g6"},
    {"7k/1p6/B7/1p6/8/8/8/K7 w - -", "a6", middle_game_bishop, -20, -20,
     "a6 behind b5 but attacked by b7: no trap test, table -10, no square -10"},
    // Trapped knights.
    {"7k/Np6/p7/8/8/8/8/K7 w - -", "a7", middle_game_knight, -60, -60, "a7 behind b7 and a6"},
    {"7k/Np6/2p5/8/8/8/8/K7 w - -", "a7", middle_game_knight, -60, -60, "a7 behind b7 and c6"},
    {"7k/Np6/8/8/8/8/8/K7 w - -", "a7", middle_game_knight, -26, -26,
     "a7 with b7 alone is free: table -30, three targets 4"},
    {"7k/6pN/5p2/8/8/8/8/K7 w - -", "h7", middle_game_knight, -60, -60, "h7 behind g7 and f6"},
    {"7k/6pN/7p/8/8/8/8/K7 w - -", "h7", middle_game_knight, -60, -60, "h7 behind g7 and h6"},
    {"N6k/p7/8/8/8/8/8/K7 w - -", "a8", middle_game_knight, -50, -50, "a8 with a7"},
    {"N6k/2p5/8/8/8/8/8/K7 w - -", "a8", middle_game_knight, -50, -50, "a8 with c7"},
    {"k6N/6p1/8/8/8/8/8/K7 w - -", "h8", middle_game_knight, -50, -50, "h8 with g7"},
    {"k6N/7p/8/8/8/8/8/K7 w - -", "h8", middle_game_knight, -50, -50, "h8 with h7"},
    // Rooks: -70 when shut in, the file terms in every phase.
    {"k7/8/8/8/8/8/8/6KR w - -", "h1", middle_game_rook, -70, -70, "shut in by its king on g1"},
    {"7k/8/8/8/8/8/6R1/5K2 w - -", "g2", middle_game_rook, -70, -70, "g2 with the king on f1"},
    {"7k/8/8/8/8/7p/6R1/5K2 w - -", "g2", middle_game_rook, 59, 59,
     "attacked by h3: no trap test; table 0, fourteen squares 24, open file by the king +15+20"},
    {"7k/8/8/8/8/8/7K/7R w - -", "h1", middle_game_rook, 40, 40,
     "table -5, seven squares 10, open file by the king +15+20"},
    {"k7/3R4/8/8/8/8/8/7K w - -", "d7", middle_game_rook, 71, 71,
     "table 2 (d7 too), seventh +15, fourteen squares 24, open file far from the king +10+20"},
    {"k7/3p4/8/8/3R4/8/8/7K w - -", "d4", middle_game_rook, 32, 32,
     "table 2, twelve squares 20, an enemy pawn on the file: +10 only"},
    // Queens: table, mobility and the king distance in every phase.
    {"7k/8/8/8/8/8/4Q3/K7 w - -", "e2", middle_game_queen, 4, 4,
     "table 0, 23 squares 16, no centre sum, six steps from the king -12"},
    {"k7/8/3p4/4Q3/8/8/8/K7 w - -", "e5", middle_game_queen, 0, 0, "attacked by d6: nothing"},
};

TEST(EvalWindowsPieces, MiddleGameTerms) {
    for (const auto& c : middle_game_cases) {
        prepare(c.fen);
        EXPECT_EQ(c.term(sq(c.square), WHITE), c.white) << c.fen << ": " << c.why;
        prepare(mirror_fen(c.fen));
        EXPECT_EQ(c.term(flip[sq(c.square)], BLACK), c.black)
            << mirror_fen(c.fen) << " (black): " << c.why;
    }
}

TEST(EvalWindowsPieces, EarlyQueenBeforeCastling) {
    // Queen on e3: table 0, 25 squares 16, five steps from the king -10.
    prepare("7k/8/8/8/8/4Q3/8/K7 w - -");
    opening_phase = 1;
    castled_white = 0;
    EXPECT_EQ(middle_game_queen(sq("e3"), WHITE), 6 - 20);
    castled_white = 1;
    EXPECT_EQ(middle_game_queen(sq("e3"), WHITE), 6);
    opening_phase = 0;
    castled_white = 0;
    EXPECT_EQ(middle_game_queen(sq("e3"), WHITE), 6);
    // Black's sortie costs 30.
    prepare(mirror_fen("7k/8/8/8/8/4Q3/8/K7 w - -"));
    opening_phase = 1;
    castled_black = 0;
    EXPECT_EQ(middle_game_queen(sq("e6"), BLACK), 6 - 30);
    // On the side's first two ranks there is no penalty.
    prepare("7k/8/8/8/8/8/4Q3/K7 w - -");
    opening_phase = 1;
    castled_white = 0;
    EXPECT_EQ(middle_game_queen(sq("e2"), WHITE), 4);
}

TEST(EvalWindowsPieces, RookInTheOpeningHasItsFileTerms) {
    prepare("k7/3R4/8/8/8/8/8/7K w - -");
    opening_phase = 1;
    EXPECT_EQ(middle_game_rook(sq("d7"), WHITE), 71);
}

TEST(EvalWindowsPieces, KnightAtHomeInTheInitialPosition) {
    new_game();
    prepare_evaluation();
    reset_piece_counts();
    opening_phase = 1;
    // Table -30, a3 and c3 its only empty targets: mobility 0, no centre.
    EXPECT_EQ(middle_game_knight(B1, WHITE), -30);
    EXPECT_EQ(middle_game_knight(B8, BLACK), -30);
}

const PieceCase endgame_cases[] = {
    {"7k/8/8/4N3/8/8/8/K7 w - -", "e5", endgame_knight, 31, 31, "table 15, mobility 16"},
    {"7k/8/8/8/8/8/1N6/K7 w - -", "b2", endgame_knight, -2, 3, "b2 -10 / b7 -5, mobility 8"},
    {"k7/8/8/8/3B4/8/7K/8 w - -", "d4", endgame_bishop, 32, 32, "table 10, mobility 22"},
    // Rook file terms, alike for both colours.
    {"4k3/8/8/8/3R4/8/8/7K b - -", "d4", endgame_rook, 56, 56,
     "open file beside the enemy king: table 2, fourteen squares 24, +10+20"},
    {"3k4/8/8/8/3R4/8/8/7K b - -", "d4", endgame_rook, 59, 59,
     "open file of the enemy king: table 2, thirteen squares 22, +15+20"},
    {"4k3/8/3p4/8/3R4/8/8/7K b - -", "d4", endgame_rook, 30, 30,
     "an enemy pawn on the file: table 2, eleven squares 18, +10"},
    {"7k/R7/8/8/8/8/8/1K6 b - -", "a7", endgame_rook, 64, 64,
     "seventh +15: table -5, fourteen squares 24, open file +10+20"},
    {"7k/8/3p4/4N3/8/8/8/K7 w - -", "e5", endgame_knight, 0, 0,
     "attacked by a pawn: no terms in the endgame"},
};

TEST(EvalWindowsPieces, EndgameTerms) {
    for (const auto& c : endgame_cases) {
        prepare(c.fen);
        EXPECT_EQ(c.term(sq(c.square), WHITE), c.white) << c.fen << ": " << c.why;
        prepare(mirror_fen(c.fen));
        EXPECT_EQ(c.term(flip[sq(c.square)], BLACK), c.black)
            << mirror_fen(c.fen) << " (black): " << c.why;
    }
}

TEST(EvalWindowsPieces, RookOnTheSeventhReadsTwoOnTheCentreFiles) {
    // The rook table has 2 on the d and e files of every rank, the seventh
    // included: White's e7 and Black's e2 alike.
    struct Case {
        const char* fen;
        const char* square;
        int colour;
        int value;
        const char* why;
    } cases[] = {
        {"8/4R3/7k/8/PP3P2/3p4/4p3/R3K3 b - -", "e7", WHITE, 47,
         "table 2, twelve squares 20, seventh +15, an enemy pawn on the file +10"},
        {"4k3/8/3p2p1/2R1pp2/5P2/3PP3/4r3/3K4 w - -", "e2", BLACK, 29,
         "table 2, eight squares 12, seventh +15, an own pawn on the file: nothing"},
    };
    for (const auto& c : cases) {
        prepare(c.fen);
        EXPECT_EQ(endgame_rook(sq(c.square), c.colour), c.value) << c.fen << ": " << c.why;
        prepare(mirror_fen(c.fen));
        EXPECT_EQ(endgame_rook(flip[sq(c.square)], -c.colour), c.value)
            << mirror_fen(c.fen) << " (mirrored): " << c.why;
    }
}

TEST(EvalWindowsPieces, PieceAttackedByPawn) {
    // The knight keeps its table and mobility and stays an outpost
    // candidate: not safe from d6, but supported by d4, 16/2 + 16.
    prepare("7k/8/3p4/4N3/3P4/8/8/K7 w - -");
    EXPECT_EQ(middle_game_knight(sq("e5"), WHITE), 31);
    EXPECT_EQ(white_pawn_attacks, 3);
    EXPECT_EQ(white_slots.knight[0], sq("e5"));
    EXPECT_EQ(outposts(WHITE), 24);
    // A single attacked piece costs nothing.
    EXPECT_EQ(pawn_attack_penalty(WHITE), 0);

    // Two attacked pieces cost 3 per weight point: knight 3, rook 5.
    prepare("7k/8/3p4/2R1N3/8/8/8/K7 w - -");
    man_loops(false);
    EXPECT_EQ(white_pawn_attacks, 8);
    EXPECT_EQ(pawn_attack_penalty(WHITE), 24);
    prepare(mirror_fen("7k/8/3p4/2R1N3/8/8/8/K7 w - -"));
    man_loops(false);
    EXPECT_EQ(pawn_attack_penalty(BLACK), 24);
    // The same in the endgame, where the pieces lose their terms.
    prepare("7k/8/3p4/2R1N3/8/8/8/K7 w - -");
    man_loops(true);
    EXPECT_EQ(pawn_attack_penalty(WHITE), 24);
    prepare("7k/8/3p4/4N3/8/8/8/K7 w - -");
    man_loops(true);
    EXPECT_EQ(white_pawn_attacks, 3);
    EXPECT_EQ(pawn_attack_penalty(WHITE), 0);

    // An attacked queen weighs 9 and is still recorded.
    prepare("k7/8/3p4/2N1Q3/8/8/8/K7 w - -");
    man_loops(false);
    EXPECT_EQ(white_slots.queen, sq("e5"));
    EXPECT_EQ(pawn_attack_penalty(WHITE), 3 * 12);
}

TEST(EvalWindowsPieces, BishopPair) {
    struct Case {
        int enemy_knights, enemy_bishops, value;
    } cases[] = {{0, 0, 30}, {2, 0, 30}, {0, 1, 10}, {1, 1, 10}, {0, 2, 0}};
    for (const auto& c : cases) {
        reset_piece_counts();
        white_bishops = 2;
        black_knights = c.enemy_knights;
        black_bishops = c.enemy_bishops;
        EXPECT_EQ(bishop_pair(WHITE, false), c.value);
        EXPECT_EQ(bishop_pair(WHITE, true), c.value);
        white_bishops = 1;
        EXPECT_EQ(bishop_pair(WHITE, false), 0);
    }
}

struct RookPairCase {
    const char* fen;
    int middle_game;
    int endgame;
    const char* why;
};

const RookPairCase rook_pair_cases[] = {
    {"6k1/8/8/8/8/8/3R4/3R2K1 w - -", 30, 30, "doubled on an open file"},
    {"6k1/8/8/8/3P4/8/3R4/3R2K1 w - -", 0, 30,
     "doubled behind an own pawn: only the endgame drops the file condition"},
    {"6k1/8/8/8/3p4/8/3R4/3R2K1 w - -", 30, 30, "an enemy pawn on the file does not matter"},
    {"6k1/8/8/8/8/2p5/3R4/3R2K1 w - -", 30, 30, "the rook attacked by c3 still counts"},
    {"6k1/2R1R3/8/8/8/8/8/6K1 w - -", 30, 30, "both on the seventh, king at home"},
    {"8/2R1R3/6k1/8/8/8/8/6K1 w - -", 30, 10, "both on the seventh, king out"},
    {"6k1/2R1R3/8/8/8/8/2P5/6K1 w - -", 0, 30, "the first rook's file holds an own pawn"},
    {"6k1/2R1R3/8/8/8/8/4P3/6K1 w - -", 30, 30, "an own pawn on the second rook's file only"},
    {"6k1/8/8/8/8/8/3Q4/3R2K1 w - -", 20, 20, "rook and queen on an open file"},
    {"6k1/8/8/8/3P4/8/3Q4/3R2K1 w - -", 0, 20, "rook and queen behind an own pawn"},
    {"6k1/2Q1R3/8/8/8/8/8/6K1 w - -", 30, 30, "rook and queen on the seventh, king at home"},
    {"8/2Q1R3/6k1/8/8/8/8/6K1 w - -", 30, 10, "rook and queen on the seventh, king out"},
    {"6k1/2Q1R3/8/8/8/8/4P3/6K1 w - -", 0, 30, "rook and queen, an own pawn on the rook's file"},
    {"6k1/8/8/8/8/8/8/3R2K1 w - -", 0, 0, "a single rook"},
};

TEST(EvalWindowsPieces, RookPairs) {
    for (const auto& c : rook_pair_cases) {
        for (bool endgame : {false, true}) {
            const int expected = endgame ? c.endgame : c.middle_game;
            prepare(c.fen);
            man_loops(endgame);
            EXPECT_EQ(rook_pairs(WHITE, endgame), expected)
                << c.fen << (endgame ? " endgame: " : ": ") << c.why;
            prepare(mirror_fen(c.fen));
            man_loops(endgame);
            EXPECT_EQ(rook_pairs(BLACK, endgame), expected)
                << mirror_fen(c.fen) << (endgame ? " endgame: " : ": ") << c.why;
        }
    }
    // Of three rooks the first and the last in square order count: a1 and
    // a2 for White; on the mirrored board a7 and d8 for Black.
    prepare("6k1/8/8/8/8/8/R7/R2R2K1 w - -");
    man_loops(false);
    EXPECT_EQ(rook_pairs(WHITE, false), 30);
    prepare(mirror_fen("6k1/8/8/8/8/8/R7/R2R2K1 w - -"));
    man_loops(false);
    EXPECT_EQ(rook_pairs(BLACK, false), 0);
    // In the opening phase the rooks count as well.
    prepare("6k1/8/8/8/8/8/3R4/3R2K1 w - -");
    opening_phase = 1;
    man_loops(false);
    EXPECT_EQ(rook_pairs(WHITE, false), 30);
}

struct OutpostCase {
    const char* fen;
    const char* square;
    int value;  // the same for the mirrored black piece
    const char* why;
};

const OutpostCase outpost_cases[] = {
    {"7k/8/8/4N3/3P4/8/8/K7 w - -", "e5", 40, "protected, safe, no enemy minor: 16+16+8"},
    {"7k/8/b7/4N3/3P4/8/8/K7 w - -", "e5", 40,
     "the single enemy bishop on the other colour: still full"},
    {"7k/8/8/4N3/3P4/8/8/K5b1 w - -", "e5", 24,
     "the single enemy bishop on the outpost's colour: 16+8"},
    {"7k/8/b7/3N4/4P3/8/8/K7 w - -", "d5", 24, "d5 and a6 both light: 16+8"},
    {"7k/8/bb6/4N3/3P4/8/8/K7 w - -", "e5", 24, "two enemy bishops: 16+8"},
    {"7k/8/n7/4N3/3P4/8/8/K7 w - -", "e5", 24, "an enemy knight: 16+8"},
    {"7k/8/3p4/4N3/3P4/8/8/K7 w - -", "e5", 24, "attacked by d6, yet supported: 0+16+8"},
    {"k7/8/8/4B3/3P4/8/8/K7 w - -", "e5", 40, "bishops use the same table"},
};

TEST(EvalWindowsPieces, Outposts) {
    for (const auto& c : outpost_cases) {
        for (int colour : {WHITE, BLACK}) {
            prepare(colour == WHITE ? c.fen : mirror_fen(c.fen));
            man_loops(false);
            EXPECT_EQ(outposts(colour), c.value)
                << c.fen << (colour == WHITE ? "" : " mirrored") << ": " << c.why;
        }
    }
}

}  // namespace

#endif
