// King safety: opening development and castling, the pawn shelter of both
// wings for both colours, and the middle-game king term, with values worked
// out by hand from the rules, one column per build. The Windows build counts
// only the minor pieces as development, reads the shelter from the king's
// own square in every phase of the middle game (also for a king on the far
// edge, whose squares reach beyond the board's cells) and has no castling
// bonus in the king term.
#include "support/worker.h"
#include "unit/eval_fixture.h"

namespace {

using namespace eval_test;

TEST(EvalKing, DevelopmentInTheGame) {
    TestWorker worker;
    Worker& w = *worker;

    new_game_with_tables(w.pos);
    EXPECT_EQ(development_score(w.pos, WHITE), 0);
    EXPECT_EQ(development_score(w.pos, BLACK), 0);
    // 1.e4: a pawn stands on e4 (+10); on Linux e2 has been touched (+2).
    play(w, "e2e4");
    EXPECT_EQ(development_score(w.pos, WHITE), for_build(12, 10));
    EXPECT_EQ(development_score(w.pos, BLACK), 0);
    // 1...e5 2.Ke2: the king has moved, -15 and no readiness; Linux e2 +2,
    // e4 +10.
    play(w, "e7e5");
    play(w, "e1e2");
    EXPECT_EQ(development_score(w.pos, WHITE), for_build(-3, -5));
    // Black: a pawn on e5 +10; on Linux e7 touched +2.
    EXPECT_EQ(development_score(w.pos, BLACK), for_build(12, 10));
}

TEST(EvalKing, BothRooksMovedCostTheCastlingScore) {
    TestWorker worker;
    Worker& w = *worker;

    new_game_with_tables(w.pos);
    w.pos.touched[H1] = 1;
    EXPECT_EQ(development_score(w.pos, WHITE), 0);  // one rook still at home
    w.pos.touched[A1] = 1;
    EXPECT_EQ(development_score(w.pos, WHITE), -15);
    w.pos.touched[H8] = 1;
    w.pos.touched[A8] = 1;
    EXPECT_EQ(development_score(w.pos, BLACK), -15);
}

struct DevelopmentCase {
    const char* fen;
    int linux_white, linux_black, windows_white, windows_black;
    const char* why;
};

// A FEN set-up marks every square touched except the home squares of the
// castling rights and of knights and bishops still at home.
const DevelopmentCase development_cases[] = {
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", 3, 3, 0, 0,
     "set up from FEN: on Linux e2 +2 and d2 +1 count as touched; on Windows they do not count"},
    {"r1bq1rk1/pppp1ppp/2n2n2/2b1p3/2B1P3/2N2N2/PPPP1PPP/R1BQ1RK1 w - -", 19, 19, 16, 16,
     "castled: readiness 3, b1 1, f1 1, g1 1, centre pawn 10; Linux e2 2, d2 1"},
    {"rnbqk2r/pppp1ppp/5n2/2b1p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq -", 16, 16, 13, 13,
     "ready to castle: readiness 1, f1 1, g1 1, centre pawn 10; Linux e2 2, d2 1"},
    {"rnbqkbnr/pppppppp/8/8/3PP3/8/PPP2PPP/RNBQKBNR b KQkq -", 23, 3, 10, 0,
     "both centre pawns with no black pawn on d5 or e5: Linux +10 +10, Windows +10 once"},
    {"rnbqkbnr/ppp1pppp/8/8/3PP3/8/PPP2PPP/RNBQKBNR b KQkq -", 23, 3 - 90, 10, 0,
     "Black is a pawn short: -90 on Linux, no penalty on Windows"},
    {"rnbqkbnr/pppppppp/8/8/8/3B4/PPPPPPPP/RN1QKBNR w KQkq -", -16, 3, -19, 0,
     "d2 blocked by the bishop on d3 -20; c1 touched +1"},
};

TEST(EvalKing, DevelopmentFromFen) {
    TestWorker worker;
    Worker& w = *worker;

    for (const auto& c : development_cases) {
        load(w, c.fen);
        EXPECT_EQ(development_score(w.pos, WHITE), for_build(c.linux_white, c.windows_white))
            << c.fen << ": " << c.why;
        EXPECT_EQ(development_score(w.pos, BLACK), for_build(c.linux_black, c.windows_black))
            << c.fen << ": " << c.why;
    }
}

struct ShelterCase {
    const char* fen;
    // king_shelter(WHITE), and king_shelter(BLACK) on the mirrored board.
    int linux_white, linux_black, windows_white, windows_black;
    const char* why;
};

// Linux: a shelter count c by the wing recipes, 6 * c plus the open-file
// penalties. Windows, per file beside and in front of the king: own pawn on
// the first square +10, else on the second +4, else -25 (no own pawn on the
// file) or -20; then -15 with no enemy pawn on the file, else -10 or -5 for
// an enemy pawn on the second or third square.
const ShelterCase shelter_cases[] = {
    {"6k1/5ppp/8/8/8/8/5PPP/6K1 w - -", 66, 66, 30, 30,
     "castled, f2 g2 h2: Linux c = 2+2+4+3 = 11; Windows 10 each"},
    {"6k1/5ppp/8/8/8/6P1/5PBP/6K1 w - -", 90, 90, 32, 32,
     "fianchetto: Linux 2+2+8+3, no hole; Windows bishop +8, f 10, g3 4, h 10"},
    {"6k1/5ppp/8/8/8/6P1/5P1P/6K1 w - -", 48, 48, NA, NA, "g3 without bishop: 2+2+2+3, hole -1"},
    {"6k1/5ppp/8/8/8/1P6/PBP5/1K6 w - -", 44, 44, NA, NA,
     "queenside fianchetto: 1+2+6+3, hole -1, open files b -10, a -6, c -6"},
    {"2k5/8/8/7p/6p1/8/5PPP/6K1 w - -", 30, 30, NA, NA,
     "storm from the far wing: g4 -3, h5 -2, f -6"},
    {"6k1/8/8/8/8/6pp/5PPP/6K1 w - -", 36, 36, NA, NA, "enemy pawns on g3 and h3 -2 -2, f -6"},
    {"6k1/5pp1/8/8/8/8/5PP1/7K w - -", 16, 16, -70, -70,
     "no h-pawns: Linux 2+2+4-2, open h-file -20; Windows king h1: g 10, h -25-15, and the "
     "border column beside it counts as a file without pawns"},
    {"5k2/5ppp/8/8/8/8/5PPP/5K2 w - -", -10, 56, -20, -20,
     "Linux: a king on f1 has open-file penalties only (e -10), on f8 the kingside recipe; "
     "Windows king f1: e -25-15, f 10, g 10"},
    {"3k4/3p4/8/8/8/8/8/3K4 w - -", -20, -20, -30, -30,
     "king on d1: Linux c -10, e -10; Windows c and e hold no pawn, -15 each"},
    {"6k1/8/8/8/8/6p1/5PP1/6K1 w - -", NA, NA, -45, -45,
     "f 10-15, g 10 and the enemy on g3 -10, h -25-15"},
    {"6k1/8/8/8/6p1/6P1/5P1P/6K1 w - -", NA, NA, -11, -11,
     "f and h 10-15, g3 4 and the enemy on g4 -5"},
    {"4k3/8/8/8/8/8/3PPP2/4K3 w - -", NA, NA, 0, 0, "king e1: every file near it holds a pawn"},
    {"1k6/ppp5/8/8/8/8/PPP5/1K6 w - -", NA, NA, 30, 30, "queenside: a2 b2 c2, 10 each"},
    {"1k6/ppp5/8/8/8/1P6/PBP5/1K6 w - -", NA, NA, 24, 24,
     "queenside fianchetto: no bishop bonus, b3 4"},
    {"1k6/ppp5/8/8/8/8/PPP3B1/1K6 w - -", NA, NA, 30, 30,
     "a bishop on g2 does not help a queenside king"},
    // A king on the far edge: the squares ahead of it reach beyond the
    // board's 120 cells and hold no pawn.
    {"6K1/8/8/8/8/8/6p1/k7 w - -", NA, NA, -105, -105,
     "king g8: f and h -40, g -25 with the enemy pawn far"},
    {"7K/8/8/8/8/8/7p/k7 w - -", NA, NA, -105, -105, "king h8: g and the border -40, h -25"},
    {"8/6K1/8/8/8/8/6p1/k7 w - -", NA, NA, -105, -105, "king g7: the same"},
};

TEST(EvalKing, Shelter) {
    TestWorker worker;
    Worker& w = *worker;

    for (const auto& c : shelter_cases) {
        const int white = for_build(c.linux_white, c.windows_white);
        const int black = for_build(c.linux_black, c.windows_black);
        if (white == NA) continue;
        prepare(w, c.fen);
        EXPECT_EQ(king_shelter(w.pos, w.eval, WHITE), white) << c.fen << ": " << c.why;
        prepare(w, mirror_fen(c.fen));
        EXPECT_EQ(king_shelter(w.pos, w.eval, BLACK), black) << mirror_fen(c.fen) << ": " << c.why;
    }
}

TEST(EvalKing, WingRecipes) {
    TestWorker worker;
    Worker& w = *worker;

    LINUX_RULE_ONLY();
    prepare(w, "6k1/5ppp/8/8/8/8/5PPP/6K1 w - -");
    EXPECT_EQ(white_kingside_shelter(w.pos, w.eval, 7), 66);
    EXPECT_EQ(black_kingside_shelter(w.pos, w.eval, 7), 66);
    // Without castling the count starts at -1 instead of +2.
    w.pos.castled_white = 0;
    EXPECT_EQ(white_kingside_shelter(w.pos, w.eval, 7), 66 - 18);
    // The same pawns seen by the queenside recipe of a king on b1: nothing
    // on a2, b2, c2 (-1 -2 -2), a hole (-4), start -2: c = -11; the kings
    // are five files apart and no pawn storms. Open files b -20, a and c
    // -10 each.
    EXPECT_EQ(white_queenside_shelter(w.pos, w.eval, 2), -66 - 40);

    // Black's king on f8 uses the kingside recipe, White's on f1 does not.
    prepare(w, "5k2/5ppp/8/8/8/8/5PPP/5K2 w - -");
    EXPECT_EQ(king_shelter(w.pos, w.eval, BLACK), 56);
    EXPECT_EQ(black_kingside_shelter(w.pos, w.eval, 6), 56);
    EXPECT_EQ(king_shelter(w.pos, w.eval, WHITE), -10);
}

TEST(EvalKing, WindowsFileShelter) {
    TestWorker worker;
    Worker& w = *worker;

    WINDOWS_RULE_ONLY();
    prepare(w, "6k1/8/8/8/6p1/6P1/5P1P/6K1 w - -");
    EXPECT_EQ(file_shelter(w.pos, w.eval, WHITE, G1, -1), 10 - 15);
    EXPECT_EQ(file_shelter(w.pos, w.eval, WHITE, G1, 0), 4 - 5);
    EXPECT_EQ(file_shelter(w.pos, w.eval, WHITE, G1, 1), 10 - 15);
    // An own pawn further up the file: -20 instead of -25.
    prepare(w, "6k1/8/8/8/7P/8/5PP1/6K1 w - -");
    EXPECT_EQ(file_shelter(w.pos, w.eval, WHITE, G1, 1), -20 - 15);
}

TEST(EvalKing, MiddleGameKingTerm) {
    TestWorker worker;
    Worker& w = *worker;

    prepare(w, "6k1/5ppp/8/8/8/8/5PPP/6K1 w - -");
    w.eval.white_shelter = king_shelter(w.pos, w.eval, WHITE);
    const int shelter = for_build(66, 30);
    ASSERT_EQ(w.eval.white_shelter, shelter);
    // Linux: castled while the enemy keeps more than 2009 of pieces: +20.
    // Windows: no castling bonus or penalty, whatever the enemy's pieces.
    w.eval.black_piece_material = 2010;
    EXPECT_EQ(middle_game_king(w.pos, w.eval, G1, WHITE), for_build(20, 0) + shelter);
    w.eval.black_piece_material = 2009;
    EXPECT_EQ(middle_game_king(w.pos, w.eval, G1, WHITE), 0 + shelter);
    // Linux: not castled and the king's square touched: -20.
    w.eval.black_piece_material = 2010;
    w.pos.castled_white = 0;
    w.pos.touched[E1] = 1;
    EXPECT_EQ(middle_game_king(w.pos, w.eval, G1, WHITE), for_build(-20, 0) + shelter);
    // Not castled, king's square untouched and one rook square untouched.
    w.pos.touched[E1] = 0;
    w.pos.touched[H1] = 0;
    EXPECT_EQ(middle_game_king(w.pos, w.eval, G1, WHITE), shelter);
    w.pos.touched[A1] = 0;
    w.pos.touched[H1] = 1;
    EXPECT_EQ(middle_game_king(w.pos, w.eval, G1, WHITE), shelter);
    // In the opening phase neither castling nor (on Linux) shelter counts.
    w.eval.opening_phase = 1;
    w.eval.white_shelter = 0;
    EXPECT_EQ(middle_game_king(w.pos, w.eval, G1, WHITE), 0);
    // A black king reads the mirror square: g8 is White's g1, e7 is e2;
    // the king table is the same in both builds.
    w.eval.opening_phase = 0;
    EXPECT_EQ(middle_game_king(w.pos, w.eval, G8, BLACK), 0);
    EXPECT_EQ(king_mg_table[flip[sq("e7")]], -30);
    EXPECT_EQ(middle_game_king(w.pos, w.eval, sq("e2"), WHITE), -30);
}

// In the opening phase the Linux build counts no shelter; the Windows build
// does: castled with a fianchetto, 8 + 10 + 4 + 10; the black king on e8
// has pawns on d, e, f.
TEST(EvalKing, ShelterInTheOpening) {
    TestWorker worker;
    Worker& w = *worker;

    load(w, "rnbqkbnr/pppppppp/8/8/8/5NP1/PPPPPPBP/RNBQ1RK1 w kq -");
    evaluate(w.pos, w.eval, -32000, 32000);
    EXPECT_EQ(w.eval.opening_phase, 1);
    EXPECT_EQ(w.eval.white_shelter, for_build(0, 32));
    EXPECT_EQ(w.eval.black_shelter, 0);
}

TEST(EvalKing, EndgameKingTable) {
    TestWorker worker;
    Worker& w = *worker;

    prepare(w, "8/8/8/8/3k4/8/8/4K3 w - -");
    // d4 is worth 30 for both colours; no opposition (not two apart).
    EXPECT_EQ(endgame_king(w.pos, sq("d4"), BLACK), 30);
    EXPECT_EQ(endgame_king(w.pos, E1, WHITE), -5);
}

}  // namespace
