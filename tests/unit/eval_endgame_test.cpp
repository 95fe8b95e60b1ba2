// Endgame knowledge: mating material, the special evaluators with their
// cache rules, the scaling rules, the pawn-count terms and the opposition,
// with values worked out by hand from the rules.
#include "unit/eval_fixture.h"

namespace {

using namespace eval_test;

struct ScoreCase {
    const char* fen;
    int score;  // evaluate(-32000, 32000), from the side to move's view
    const char* why;
};

// The cache slot holds this score for the side to move afterwards.
void expect_stored(int score) {
    EXPECT_EQ(cache_entry().score, score);
    EXPECT_EQ(cache_entry().side, side);
    EXPECT_EQ(static_cast<uint32_t>(cache_entry().key_lo), key_lo);
    EXPECT_EQ(static_cast<uint32_t>(cache_entry().key_hi), key_hi);
}

// Nothing was stored: set-up leaves the cache zeroed.
void expect_not_stored() { EXPECT_EQ(cache_entry().side, 0); }

const ScoreCase stored_cases[] = {
    // Bare king against mating material.
    {"7R/8/8/8/8/8/2K5/k7 w - -", 786, "KRK, king in the corner two steps away: 510-0-24+300"},
    {"7R/8/8/8/8/8/2K5/k7 b - -", -786, "the same with the defender to move"},
    {"K7/2k5/8/8/8/8/8/7r b - -", 786, "Black's rook, Black to move"},
    {"8/7Q/8/8/8/8/2K5/k7 w - -", 990 - 0 - 24 + 300, "KQK"},
    {"8/8/8/8/3N4/2K5/8/k1B5 w - -", 616, "KBNK, dark bishop, king on a1: 640-0-24"},
    {"8/8/8/8/3N4/5K2/8/2B4k w - -", 416, "KBNK, dark bishop, king on h1: 640-200-24"},
    {"8/8/8/8/3N4/2K5/8/k2B4 w - -", 416, "KBNK, light bishop, king on a1: 640-200-24"},
    // One piece each.
    {"k7/8/8/8/8/4K3/7Q/r7 w - -", 520, "queen against rook: 500-0+10*(7-5)"},
    {"k7/8/8/8/8/4K3/7R/b7 w - -", 110, "rook against dark bishop, king on light a8: 230-10*(7+5)"},
    {"k7/8/8/8/8/4K3/7R/1b6 w - -", 60, "rook against light bishop: a further -50"},
    {"k7/8/8/8/8/4K3/7R/n7 w - -", 270, "rook against knight: 250+10*(7-5)"},
    {"k7/8/8/8/8/4K3/7Q/b7 w - -", 615, "queen against bishop: 665-0-10*5"},
    {"k7/8/8/8/8/4K3/7Q/b7 b - -", -615, "the same, Black to move"},
    // Queen against pawn.
    {"6K1/8/8/8/7Q/8/1kp5/8 w - -", 0, "c-pawn on the seventh with its king beside it"},
    {"6K1/8/8/8/7Q/8/1k1p4/8 w - -", 730, "d-pawn: 850-20*6"},
    {"6K1/8/8/8/7Q/8/1k1p4/8 b - -", -730, "d-pawn, Black to move"},
    // Bishop and pawn against king.
    {"1k6/8/P7/8/8/4K3/8/2B5 w - -", 0, "the wrong rook pawn"},
    {"1k6/8/P7/8/8/4K3/8/3B4 w - -", 520, "the right bishop: 400+20*6"},
    // Bishop and pawn against bishop.
    {"7k/b7/8/4P3/8/2B5/8/7K w - -", 180, "same bishops: 5*(3-7)+100+100"},
    {"7k/8/8/2b1P3/8/2B5/8/7K w - -", 80, "the defending bishop sees e7: -100"},
    {"8/8/4k3/4P3/8/2B5/8/b6K w - -", 0, "the king in front on a light square"},
    {"2b4k/8/8/4P3/8/2B5/8/7K w - -", 5, "opposite bishops, e6 covered: q"},
    {"7k/8/8/4P3/8/2B5/8/1b5K w - -", 0, "opposite bishops, nothing on the way covered"},
    {"8/4P1b1/8/8/8/7k/8/1KB5 w - -", 130,
     "pawn on the seventh: the cell beyond e8 is seen from g7; 5*(5-7)+140+100-100"},
};

TEST(EvalEndgame, SpecialEvaluatorsStoreTheirResult) {
    LINUX_FIGURES_ONLY();
    for (const auto& c : stored_cases) {
        load(c.fen);
        const int lazy = lazy_evals, full = full_evals;
        EXPECT_EQ(evaluate(-32000, 32000), c.score) << c.fen << ": " << c.why;
        expect_stored(c.score);
        EXPECT_EQ(lazy_evals, lazy);
        EXPECT_EQ(full_evals, full) << "a special evaluator is not a full evaluation";
    }
}

const ScoreCase unstored_cases[] = {
    // King and pawn against king.
    {"8/8/8/4k3/8/4K3/4P3/8 w - -", 0, "e2/e3 against e5, White to move: the defender faces"},
    {"8/8/8/4k3/8/4K3/4P3/8 b - -", -440, "the same, Black to move: White wins"},
    {"8/8/4P3/8/8/8/8/k6K w - -", 520, "the pawn outruns the king"},
    {"8/8/4P3/8/8/8/8/k6K b - -", -520, "even with the king to move"},
    {"k7/8/8/8/P7/1K6/8/8 w - -", 0, "rook pawn, the defender in the corner"},
    {"8/8/1K2k3/8/P7/8/8/8 w - -", 190, "rook pawn: 80+100+5*(4-2)"},
    {"8/8/1K2k3/8/P7/8/8/8 b - -", -190, "the same, Black to move"},
    {"2k5/8/1K6/8/P7/8/8/8 w - -", 0, "rook pawn, the defender near the corner on rank 8"},
    {"k7/8/4K3/8/4P3/8/8/8 w - -", 480, "king two ranks in front of its pawn"},
    {"k7/8/4K3/8/4P3/8/8/8 b - -", -480, "the same, Black to move"},
    {"4k3/8/3K4/4P3/8/8/8/8 w - -", 500, "king on the sixth, one rank in front"},
    {"4k3/8/3K4/4P3/8/8/8/8 b - -", -500, "the same, Black to move"},
    {"8/8/8/4k3/8/3K4/4P3/8 w - -", 440, "one rank in front, the defender not facing"},
    {"8/8/8/6k1/3KP3/8/8/8 w - -", 480, "king beside the pawn, the defender one rank up"},
    {"8/8/8/6k1/3KP3/8/8/8 b - -", 0, "the same, Black to move"},
    {"8/8/4k3/8/3KP3/8/8/8 w - -", 0, "king beside the pawn, the defender two ranks up"},
    {"4k3/8/3KP3/8/8/8/8/8 w - -", 520, "sixth rank, king beside: win if to move"},
    {"4k3/8/3KP3/8/8/8/8/8 b - -", 0, "the same, Black to move"},
    {"3k4/8/3KP3/8/8/8/8/8 w - -", 0, "sixth rank, the defender faces the king"},
    {"4k3/4P3/4K3/8/8/8/8/8 w - -", 0, "white pawn on the seventh, the defender on e8"},
    {"8/8/8/8/8/4k3/4p3/4K3 b - -", 540, "black pawn on the seventh, king behind it"},
    {"8/8/8/8/8/4k3/4p3/4K3 w - -", 0, "the same, White to move"},
    // Rook against rook: only the kings' centralisation.
    {"k7/r7/8/8/4K3/8/7R/8 w - -", 99, "mate_table e4 99 against a8 0"},
    {"k7/r7/8/8/4K3/8/7R/8 b - -", -99, "the same, Black to move"},
    // Nobody can mate.
    {"8/8/8/4k3/8/8/8/4K3 w - -", 0, "two bare kings"},
    {"k7/8/8/8/8/4K3/8/NN6 w - -", 0, "two knights"},
    {"k7/8/8/8/8/4K3/8/b1B5 w - -", 0, "bishop against bishop"},
};

TEST(EvalEndgame, UnstoredResults) {
    for (const auto& c : unstored_cases) {
        load(c.fen);
        const int lazy = lazy_evals, full = full_evals;
        EXPECT_EQ(evaluate(-32000, 32000), c.score) << c.fen << ": " << c.why;
        expect_not_stored();
        EXPECT_EQ(lazy_evals, lazy);
        EXPECT_EQ(full_evals, full);
    }
}

TEST(EvalEndgame, BishopAttacks) {
    load("8/4P1b1/8/8/8/7k/8/1KB5 w - -");
    EXPECT_TRUE(bishop_attacks(sq("f8"), BLACK));
    EXPECT_FALSE(bishop_attacks(sq("g7"), BLACK));  // its own square is not looked at
    EXPECT_FALSE(bishop_attacks(sq("e8"), BLACK));
    EXPECT_TRUE(bishop_attacks(sq("e8") + 10, BLACK));  // beyond the board
    EXPECT_FALSE(bishop_attacks(sq("e8") + 10, WHITE));
    EXPECT_TRUE(bishop_attacks(sq("h6"), WHITE));
    EXPECT_FALSE(bishop_attacks(sq("d2"), BLACK));
    // Below the first rank as well.
    load("8/8/8/8/7k/8/1K2p1B1/8 b - -");
    EXPECT_TRUE(bishop_attacks(sq("e2") - 20, WHITE));
}

TEST(EvalEndgame, MatingMaterial) {
    struct Case {
        const char* fen;
        bool white, black;
    } cases[] = {
        {"k7/8/8/8/8/4K3/8/NN6 w - -", false, false}, {"k7/8/8/8/8/4K3/8/B7 w - -", false, false},
        {"7k/8/8/8/8/4K3/7p/R7 w - -", true, true},   {"k7/8/8/8/8/4K3/8/BN6 w - -", true, false},
        {"k7/8/8/8/8/4K3/8/BB6 w - -", true, false},  {"k7/8/8/8/8/4K3/8/NNN5 w - -", true, false},
    };
    for (const auto& c : cases) {
        prepare(c.fen);
        EXPECT_EQ(has_mating_material(WHITE), c.white) << c.fen;
        EXPECT_EQ(has_mating_material(BLACK), c.black) << c.fen;
    }
    int w = 0, b = 0;
    prepare("7k/8/8/8/8/4K3/7p/R7 w - -");
    mating_material_adjustment(w, b);
    EXPECT_EQ(w, 100);
    EXPECT_EQ(b, 100);
    w = b = 0;
    prepare("k7/8/8/8/8/4K3/8/BN6 w - -");
    mating_material_adjustment(w, b);
    EXPECT_EQ(w, 100);
    EXPECT_EQ(b, -50);
}

TEST(EvalEndgame, PawnlessScaling) {
    struct Case {
        const char* fen;
        int m, scaled;
    } cases[] = {
        {"7k/8/8/8/8/4K3/8/Rbn5 w - -", -130, -43},  // rook against bishop and knight
        {"7k/8/8/8/8/7K/8/RBbn4 w - -", 195, 65},    // rook and bishop against two minors
        {"6k1/8/8/8/8/7K/8/BBr5 w - -", 140, 46},    // two bishops against a rook
        {"6k1/8/8/8/8/7K/8/BNn5 w - -", 325, 108},   // two minors against a knight
        {"6k1/8/8/8/8/7K/8/QRr5 w - -", 990, 990},   // queen and rook against rook
        {"6k1/8/8/8/8/7K/8/RRn5 w - -", 705, 705},   // two rooks: 1020 is out of range
    };
    for (const auto& c : cases) {
        prepare(c.fen);
        EXPECT_EQ(pawnless_scaling(c.m), c.scaled) << c.fen;
    }
}

TEST(EvalEndgame, OppositeBishops) {
    // A dark bishop on c1 against a light one on c8.
    prepare("2b3k1/5ppp/8/8/8/8/5PPP/2B3K1 w - -");
    man_loops(true);
    EXPECT_EQ(opposite_bishops_scaling(101), 50);
    EXPECT_EQ(opposite_bishops_scaling(-101), -50);  // toward zero
    // Bishops of one colour: unchanged.
    prepare("1b4k1/5ppp/8/8/8/8/5PPP/2B3K1 w - -");
    man_loops(true);
    EXPECT_EQ(opposite_bishops_scaling(101), 101);
    // A bishop and a knight: unchanged.
    prepare("2n3k1/5ppp/8/8/8/8/5PPP/2B3K1 w - -");
    man_loops(true);
    EXPECT_EQ(opposite_bishops_scaling(101), 101);
}

TEST(EvalEndgame, PawnCountTerms) {
    LINUX_FIGURES_ONLY();
    struct Case {
        const char* fen;
        EndingShape shape;
        int w, b;
    } cases[] = {
        {"6k1/6pp/8/8/8/8/5PPP/6K1 w - -", EndingShape::pawn_ending, 90, 0},
        {"6k1/5ppp/8/8/8/8/6PP/6K1 w - -", EndingShape::pawn_ending, 0, 90},
        {"6k1/5ppp/8/8/8/8/5PPP/6K1 w - -", EndingShape::pawn_ending, 0, 0},
        {"r5k1/8/8/8/8/8/7P/R5K1 w - -", EndingShape::ordinary, -50, -100},
        {"r5k1/5ppp/8/8/8/8/6PP/R5K1 w - -", EndingShape::ordinary, 0, 0},
    };
    for (const auto& c : cases) {
        prepare(c.fen);
        int w = 0, b = 0;
        pawn_count_terms(c.shape, w, b);
        EXPECT_EQ(w, c.w) << c.fen;
        EXPECT_EQ(b, c.b) << c.fen;
    }
}

TEST(EvalEndgame, Opposition) {
    LINUX_FIGURES_ONLY();
    prepare("8/8/4k3/8/4K3/8/8/8 w - -");
    EXPECT_EQ(opposition(WHITE), -20);
    EXPECT_EQ(opposition(BLACK), 20);
    prepare("8/8/4k3/8/4K3/8/8/8 b - -");
    EXPECT_EQ(opposition(WHITE), 20);
    EXPECT_EQ(opposition(BLACK), -20);
    prepare("8/8/8/8/2k1K3/8/8/8 w - -");
    EXPECT_EQ(opposition(WHITE), -20);
    // With the kings in the endgame table: e4 30 - 20, e6 20 + 20.
    EXPECT_EQ(endgame_king(sq("e4"), WHITE), 10);
    prepare("8/8/4k3/8/4K3/8/8/8 w - -");
    EXPECT_EQ(endgame_king(sq("e6"), BLACK), 40);
    // One piece each still counts; two do not.
    prepare("8/8/4k3/8/4K3/8/8/N6n w - -");
    EXPECT_EQ(opposition(WHITE), -20);
    prepare("8/8/4k3/8/4K3/8/8/NN5n w - -");
    EXPECT_EQ(opposition(WHITE), 0);
    // Not two apart, or on a diagonal.
    prepare("8/4k3/8/8/4K3/8/8/8 w - -");
    EXPECT_EQ(opposition(WHITE), 0);
    prepare("8/8/5k2/8/3K4/8/8/8 w - -");
    EXPECT_EQ(opposition(WHITE), 0);
}

// A whole endgame evaluation worked out term by term: White g1, a2, b2
// against Black g8, h7, White to move, m = 100.
//   White: king g1 -20; a2 5+2 phalanx +10 passed (P=0), a runner in five
//   moves against six king steps; b2 5+2+10, not a runner (five against
//   five), edge passer with an empty c-file +16.       W = -20+17+33 = 30
//   Black: h7 5-12-8 isolated passer (P=0), edge +16 = 1; king g8 -20.
//                                                      B = -19
//   runner +600-300, pawn ending +90 for the extra pawn, both sides can
//   mate +100: W = 520, B = 81. Score = 100 + 520 - 81.
TEST(EvalEndgame, WholePawnEnding) {
    LINUX_FIGURES_ONLY();
    load("6k1/7p/8/8/8/8/PP6/6K1 w - -");
    const int full = full_evals;
    EXPECT_EQ(evaluate(-32000, 32000), 539);
    EXPECT_EQ(full_evals, full + 1);
    expect_stored(539);
}

}  // namespace
