// The Windows build's endgame knowledge: mating material from 500, the
// dispatch by its piece values, its mating and one-piece-each figures, the
// bishop and pawn against bishop with the passed-pawn table, its pawnless
// scaling, the halving of a queen each or of opposite bishops among other
// pieces, no pawn-count terms, and the opposition of pawn endings. Values
// worked out by hand from the Windows rules.
#include "unit/eval_fixture.h"

#if VERDALO_WINDOWS

namespace {

using namespace eval_test;

struct ScoreCase {
    const char* fen;
    int score;  // evaluate(-32000, 32000), from the side to move's view
    const char* why;
};

const ScoreCase stored_cases[] = {
    // Bare king against mating material: material - mate_table - 10*dist + 500.
    {"7R/8/8/8/8/8/2K5/k7 w - -", 980, "KRK, king in the corner two steps away: 500-0-20+500"},
    {"7R/8/8/8/8/8/2K5/k7 b - -", -980, "the same with the defender to move"},
    {"K7/2k5/8/8/8/8/8/7r b - -", 980, "Black's rook, Black to move"},
    {"8/7Q/8/8/8/8/2K5/k7 w - -", 1455, "KQK: 975-0-20+500"},
    {"8/8/8/8/8/2K5/8/k1BB4 w - -", 1120, "two bishops, 640: 640-0-20+500"},
    // Bishop and knight, 635: 700 - T - 10*dist.
    {"8/8/8/8/3N4/2K5/8/k1B5 w - -", 680, "dark bishop, king on a1: 700-0-20"},
    {"8/8/8/8/3N4/5K2/8/2B4k w - -", 480, "dark bishop, king on h1: 700-200-20"},
    {"8/8/8/8/3N4/2K5/8/k2B4 w - -", 480, "light bishop, king on a1: 700-200-20"},
    // One piece each.
    {"k7/8/8/8/8/4K3/7Q/r7 w - -", 520, "queen against rook: 500-0+10*(7-5)"},
    {"k7/8/8/8/8/4K3/7R/b7 w - -", 80, "rook against dark bishop: 200-10*(7+5)"},
    {"k7/8/8/8/8/4K3/7R/1b6 w - -", 30, "rook against light bishop, king on light a8: -50 more"},
    {"k7/8/8/8/8/4K3/7R/n7 w - -", 220, "rook against knight: 200+10*(7-5)"},
    {"k7/8/8/8/8/4K3/7Q/b7 w - -", 605, "queen against bishop: 655-0-10*5"},
    {"k7/8/8/8/8/4K3/7Q/b7 b - -", -605, "the same, Black to move"},
    // Queen against pawn, 975 against 100.
    {"6K1/8/8/8/7Q/8/1kp5/8 w - -", 0, "c-pawn on the seventh with its king beside it"},
    {"6K1/8/8/8/7Q/8/1k1p4/8 w - -", 730, "d-pawn: 850-20*6"},
    // Bishop and pawn against king, 420 against 0.
    {"1k6/8/P7/8/8/4K3/8/2B5 w - -", 0, "the wrong rook pawn"},
    {"1k6/8/P7/8/8/4K3/8/3B4 w - -", 520, "the right bishop: 400+20*6"},
    // Bishop and pawn against bishop, 420 against 320: P for one piece.
    {"7k/b7/8/4P3/8/2B5/8/7K w - -", 180, "same bishops: 100+5*(3-7)+100"},
    {"7k/8/8/2b1P3/8/2B5/8/7K w - -", 80, "the defending bishop sees e7: -100"},
    {"8/4P1b1/8/8/8/7k/8/1KB5 w - -", 170,
     "pawn on the seventh: 180+5*(5-7)+100, the cell beyond e8 seen from g7 -100"},
    {"8/8/4k3/4P3/8/2B5/8/b6K w - -", 0, "the king in front on a light square"},
    {"2b4k/8/8/4P3/8/2B5/8/7K w - -", 5, "opposite bishops, e6 covered: q"},
};

TEST(EvalWindowsEndgame, SpecialEvaluatorsStoreTheirResult) {
    for (const auto& c : stored_cases) {
        load(c.fen);
        const int lazy = lazy_evals, full = full_evals;
        EXPECT_EQ(evaluate(-32000, 32000), c.score) << c.fen << ": " << c.why;
        EXPECT_EQ(cache_entry().score, c.score) << c.fen;
        EXPECT_EQ(cache_entry().side, side) << c.fen;
        EXPECT_EQ(lazy_evals, lazy);
        EXPECT_EQ(full_evals, full) << "a special evaluator is not a full evaluation";
    }
}

TEST(EvalWindowsEndgame, MatingMaterial) {
    struct Case {
        const char* fen;
        bool white;
    } cases[] = {
        {"k7/8/8/8/8/4K3/8/1R6 w - -", true},   // a rook, 500
        {"k7/8/8/8/8/4K3/8/NN6 w - -", false},  // two knights, 630
        {"k7/8/8/8/8/4K3/8/BN6 w - -", true},   // 635
        {"k7/8/8/8/8/4K3/8/B7 w - -", false},   // 320
        {"k7/8/8/8/8/4K3/8/NNN5 w - -", true},  // 945
        {"k7/8/8/8/8/4K3/P7/8 w - -", true},    // a pawn
    };
    for (const auto& c : cases) {
        prepare(c.fen);
        EXPECT_EQ(has_mating_material(WHITE), c.white) << c.fen;
        EXPECT_FALSE(has_mating_material(BLACK)) << c.fen;
    }
    // King and rook against king goes to its evaluator, not to the draw.
    load("k7/8/8/8/8/4K3/8/1R6 w - -");
    EXPECT_EQ(evaluate(-32000, 32000), 500 - 0 - 10 * 5 + 500);
}

TEST(EvalWindowsEndgame, PawnlessScaling) {
    struct Case {
        const char* fen;
        int m, scaled;
    } cases[] = {
        {"7k/8/8/8/8/4K3/8/Rbn5 w - -", -135, -45},  // rook against bishop and knight
        {"7k/8/8/8/8/7K/8/RBbn4 w - -", 185, 61},    // 820 against 635
        {"7k/8/8/8/8/7K/8/RNr5 w - -", 315, 105},    // 815 against 500
        {"6k1/8/8/8/8/7K/8/BBn5 w - -", 325, 108},   // two bishops against a knight
        {"6k1/8/8/8/8/7K/8/BNb5 w - -", 315, 105},   // 635 against a bishop
        {"6k1/8/8/8/8/7K/8/RRr5 w - -", 500, 500},   // 1000 is out of range
        {"6k1/8/8/8/8/7K/8/Qr6 w - -", 475, 475},    // queen against rook
        {"6k1/8/8/8/8/7K/8/RNn5 w - -", 500, 500},   // 815 against 315
    };
    for (const auto& c : cases) {
        prepare(c.fen);
        EXPECT_EQ(pawnless_scaling(c.m), c.scaled) << c.fen;
    }
}

TEST(EvalWindowsEndgame, Halving) {
    struct Case {
        const char* fen;
        int m, halved;
        const char* why;
    } cases[] = {
        {"6k1/5ppp/8/3q4/3Q4/8/5PPP/6K1 w - -", 101, 50, "a queen each"},
        {"6k1/5ppp/8/3q4/3Q4/8/5PPP/6K1 w - -", -101, -50, "toward zero"},
        {"4r1k1/5ppp/8/3q4/3Q4/8/5PPP/4R1K1 w - -", 101, 101, "a queen and a rook each"},
        {"6k1/5ppp/8/3r4/3Q4/8/5PPP/6K1 w - -", 101, 101, "queen against rook"},
        {"2b3k1/5ppp/8/8/8/8/5PPP/2B3K1 w - -", 101, 50, "opposite bishops alone"},
        {"2b1r1k1/5ppp/8/8/8/8/5PPP/2B1R1K1 w - -", 101, 50, "opposite bishops with a rook each"},
        {"2bnr1k1/5ppp/8/8/8/8/5PPP/2B1R1K1 w - -", 101, 50, "and a knight more"},
        {"1b2r1k1/5ppp/8/8/8/8/5PPP/2B1R1K1 w - -", 101, 101, "bishops of one colour"},
        {"1bb1r1k1/5ppp/8/8/8/8/5PPP/2B1R1K1 w - -", 101, 101, "two bishops against one"},
    };
    for (const auto& c : cases) {
        prepare(c.fen);
        man_loops(true);
        EXPECT_EQ(opposite_bishops_scaling(c.m), c.halved) << c.fen << ": " << c.why;
    }
}

TEST(EvalWindowsEndgame, NoPawnCountTerms) {
    for (const char* fen : {"6k1/6pp/8/8/8/8/5PPP/6K1 w - -", "r5k1/8/8/8/8/8/7P/R5K1 w - -"}) {
        prepare(fen);
        int w = 0, b = 0;
        pawn_count_terms(EndingShape::pawn_ending, w, b);
        pawn_count_terms(EndingShape::ordinary, w, b);
        EXPECT_EQ(w, 0) << fen;
        EXPECT_EQ(b, 0) << fen;
    }
}

TEST(EvalWindowsEndgame, OppositionInPawnEndings) {
    prepare("8/8/4k3/8/4K3/8/P7/8 w - -");
    EXPECT_EQ(opposition(WHITE), -30);
    EXPECT_EQ(opposition(BLACK), 30);
    // With the endgame king table: e4 30 - 30, e6 20 + 30.
    EXPECT_EQ(endgame_king(sq("e4"), WHITE), 0);
    EXPECT_EQ(endgame_king(sq("e6"), BLACK), 50);
    prepare("8/8/4k3/8/4K3/8/P7/8 b - -");
    EXPECT_EQ(opposition(WHITE), 30);
    EXPECT_EQ(opposition(BLACK), -30);
    prepare("8/8/8/8/2k1K3/8/P7/8 w - -");
    EXPECT_EQ(opposition(WHITE), -30);
    // Any piece on the board ends it.
    prepare("8/8/4k3/8/4K3/8/P7/7n w - -");
    EXPECT_EQ(opposition(WHITE), 0);
    prepare("8/8/4k3/8/4K3/8/P7/N6n w - -");
    EXPECT_EQ(opposition(WHITE), 0);
    // Not two apart, or on a diagonal.
    prepare("8/4k3/8/8/4K3/8/P7/8 w - -");
    EXPECT_EQ(opposition(WHITE), 0);
    prepare("8/8/5k2/8/3K4/8/P7/8 w - -");
    EXPECT_EQ(opposition(WHITE), 0);
}

}  // namespace

#endif
