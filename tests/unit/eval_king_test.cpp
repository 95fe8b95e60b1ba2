// King safety: opening development and castling, the pawn shelter of both
// wings for both colours, and the middle-game king term, with values worked
// out by hand from the rules.
#include "unit/eval_fixture.h"

namespace {

using namespace eval_test;

TEST(EvalKing, DevelopmentAtTheStart) {
    LINUX_FIGURES_ONLY();
    new_game();
    EXPECT_EQ(development_score(WHITE), 0);
    EXPECT_EQ(development_score(BLACK), 0);
    // 1.e4: e2 has been touched (+2) and a pawn stands on e4 (+10).
    play("e2e4");
    EXPECT_EQ(development_score(WHITE), 12);
    EXPECT_EQ(development_score(BLACK), 0);
    // 1...e5 2.Ke2: the king has moved, -15 and no readiness; e2 +2, e4 +10.
    play("e7e5");
    play("e1e2");
    EXPECT_EQ(development_score(WHITE), -3);
    // Black: e7 touched +2, a pawn on e5 +10.
    EXPECT_EQ(development_score(BLACK), 12);
}

TEST(EvalKing, BothRooksMovedCostTheCastlingScore) {
    new_game();
    touched[H1] = 1;
    EXPECT_EQ(development_score(WHITE), 0);  // one rook still at home
    touched[A1] = 1;
    EXPECT_EQ(development_score(WHITE), -15);
    touched[H8] = 1;
    touched[A8] = 1;
    EXPECT_EQ(development_score(BLACK), -15);
}

struct DevelopmentCase {
    const char* fen;
    int white;
    int black;
    const char* why;
};

// A FEN set-up marks every square touched except the home squares of the
// castling rights and of knights and bishops still at home.
const DevelopmentCase development_cases[] = {
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", 3, 3,
     "set up from FEN: e2 +2 and d2 +1 count as touched"},
    {"r1bq1rk1/pppp1ppp/2n2n2/2b1p3/2B1P3/2N2N2/PPPP1PPP/R1BQ1RK1 w - -", 19, 19,
     "castled: readiness 3, e2 2, d2 1, b1 1, f1 1, g1 1, centre pawn 10"},
    {"rnbqk2r/pppp1ppp/5n2/2b1p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq -", 16, 16,
     "ready to castle: readiness 1, e2 2, d2 1, f1 1, g1 1, centre pawn 10"},
    {"rnbqkbnr/pppppppp/8/8/3PP3/8/PPP2PPP/RNBQKBNR b KQkq -", 23, 3,
     "both centre pawns with no black pawn on d5 or e5: +10 +10"},
    {"rnbqkbnr/ppp1pppp/8/8/3PP3/8/PPP2PPP/RNBQKBNR b KQkq -", 23, 3 - 90,
     "Black is a pawn short: -90"},
    {"rnbqkbnr/pppppppp/8/8/8/3B4/PPPPPPPP/RN1QKBNR w KQkq -", -16, 3,
     "d2 blocked by the bishop on d3 -20; c1 touched +1"},
};

TEST(EvalKing, DevelopmentFromFen) {
    LINUX_FIGURES_ONLY();
    for (const auto& c : development_cases) {
        load(c.fen);
        EXPECT_EQ(development_score(WHITE), c.white) << c.fen << ": " << c.why;
        EXPECT_EQ(development_score(BLACK), c.black) << c.fen << ": " << c.why;
    }
}

struct ShelterCase {
    const char* fen;
    int white;  // king_shelter(WHITE)
    int black;  // king_shelter(BLACK) on the mirrored board
    const char* why;
};

const ShelterCase shelter_cases[] = {
    {"6k1/5ppp/8/8/8/8/5PPP/6K1 w - -", 66, 66, "castled, f2 g2 h2: c = 2+2+4+3 = 11"},
    {"6k1/5ppp/8/8/8/6P1/5PBP/6K1 w - -", 90, 90, "fianchetto: 2+2+8+3, no hole"},
    {"6k1/5ppp/8/8/8/6P1/5P1P/6K1 w - -", 48, 48, "g3 without bishop: 2+2+2+3, hole -1"},
    {"6k1/5ppp/8/8/8/1P6/PBP5/1K6 w - -", 44, 44,
     "queenside fianchetto: 1+2+6+3, hole -1, open files b -10, a -6, c -6"},
    {"2k5/8/8/7p/6p1/8/5PPP/6K1 w - -", 30, 30, "storm from the far wing: g4 -3, h5 -2, f -6"},
    {"6k1/8/8/8/8/6pp/5PPP/6K1 w - -", 36, 36, "enemy pawns on g3 and h3 -2 -2, f -6"},
    {"6k1/5pp1/8/8/8/8/5PP1/7K w - -", 16, 16, "no h-pawns: 2+2+4-2, open h-file -20"},
    {"5k2/5ppp/8/8/8/8/5PPP/5K2 w - -", -10, 56,
     "a king on f1 has open-file penalties only (e -10); on f8 the kingside recipe"},
    {"3k4/3p4/8/8/8/8/8/3K4 w - -", -20, -20, "king on d1: c -10, e -10"},
};

TEST(EvalKing, Shelter) {
    LINUX_FIGURES_ONLY();
    for (const auto& c : shelter_cases) {
        prepare(c.fen);
        EXPECT_EQ(king_shelter(WHITE), c.white) << c.fen << ": " << c.why;
        prepare(mirror_fen(c.fen));
        EXPECT_EQ(king_shelter(BLACK), c.black) << mirror_fen(c.fen) << ": " << c.why;
    }
}

TEST(EvalKing, WingRecipes) {
    LINUX_FIGURES_ONLY();
    prepare("6k1/5ppp/8/8/8/8/5PPP/6K1 w - -");
    EXPECT_EQ(white_kingside_shelter(7), 66);
    EXPECT_EQ(black_kingside_shelter(7), 66);
    // Without castling the count starts at -1 instead of +2.
    castled_white = 0;
    EXPECT_EQ(white_kingside_shelter(7), 66 - 18);
    // The same pawns seen by the queenside recipe of a king on b1: nothing
    // on a2, b2, c2 (-1 -2 -2), a hole (-4), start -2: c = -11; the kings
    // are five files apart and no pawn storms. Open files b -20, a and c
    // -10 each.
    EXPECT_EQ(white_queenside_shelter(2), -66 - 40);

    // Black's king on f8 uses the kingside recipe, White's on f1 does not.
    prepare("5k2/5ppp/8/8/8/8/5PPP/5K2 w - -");
    EXPECT_EQ(king_shelter(BLACK), 56);
    EXPECT_EQ(black_kingside_shelter(6), 56);
    EXPECT_EQ(king_shelter(WHITE), -10);
}

TEST(EvalKing, MiddleGameKingTerm) {
    LINUX_FIGURES_ONLY();
    prepare("6k1/5ppp/8/8/8/8/5PPP/6K1 w - -");
    white_shelter = king_shelter(WHITE);
    ASSERT_EQ(white_shelter, 66);
    // Castled while the enemy keeps more than 2009 of pieces: +20.
    black_piece_material = 2010;
    EXPECT_EQ(middle_game_king(G1, WHITE), 0 + 20 + 66);
    black_piece_material = 2009;
    EXPECT_EQ(middle_game_king(G1, WHITE), 0 + 66);
    // Not castled and the king's square touched: -20.
    black_piece_material = 2010;
    castled_white = 0;
    EXPECT_EQ(middle_game_king(G1, WHITE), -20 + 66);
    // Not castled, king's square untouched and one rook square untouched.
    touched[E1] = 0;
    touched[H1] = 0;
    EXPECT_EQ(middle_game_king(G1, WHITE), 66);
    touched[A1] = 0;
    touched[H1] = 1;
    EXPECT_EQ(middle_game_king(G1, WHITE), 66);
    // In the opening phase neither castling nor shelter counts.
    opening_phase = 1;
    white_shelter = 0;
    EXPECT_EQ(middle_game_king(G1, WHITE), 0);
    // A black king reads the mirror square: g8 is White's g1, e7 is e2.
    opening_phase = 0;
    EXPECT_EQ(middle_game_king(G8, BLACK), 0);
    EXPECT_EQ(king_mg_table[flip[sq("e7")]], -30);
}

TEST(EvalKing, EndgameKingTable) {
    prepare("8/8/8/8/3k4/8/8/4K3 w - -");
    // d4 is worth 30 for both colours; no opposition (not two apart).
    EXPECT_EQ(endgame_king(sq("d4"), BLACK), 30);
    EXPECT_EQ(endgame_king(E1, WHITE), -5);
}

}  // namespace
