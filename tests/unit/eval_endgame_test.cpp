// Endgame knowledge: mating material, the special evaluators with their
// cache rules, the scaling rules, the pawn-count terms and the opposition,
// with values worked out by hand from the rules, one column per build. The
// Windows build has mating material from 500, dispatches by its piece
// values, has its own mating and one-piece-each figures, scores bishop and
// pawn against bishop with its passed-pawn table, halves a queen each or
// opposite bishops among other pieces, has no pawn-count terms and counts
// the opposition in pawn endings only.
#include "support/worker.h"
#include "unit/eval_fixture.h"

namespace {

using namespace eval_test;

struct ScoreCase {
    const char* fen;
    int score;  // evaluate(-32000, 32000), from the side to move's view
    const char* why;
};

// The cache slot holds this score for the side to move afterwards.
void expect_stored(Worker& w, int score) {
    EXPECT_EQ(cache_entry(w).score, score);
    EXPECT_EQ(cache_entry(w).side, w.pos.side);
    EXPECT_EQ(cache_entry(w).key_lo, w.pos.key_lo);
    EXPECT_EQ(cache_entry(w).key_hi, w.pos.key_hi);
}

// Nothing was stored: set-up leaves the cache zeroed.
void expect_not_stored(Worker& w) { EXPECT_EQ(cache_entry(w).side, 0); }

struct StoredCase {
    const char* fen;
    // evaluate(-32000, 32000), from the side to move's view.
    int linux_score, windows_score;
    const char* why;
};

const StoredCase stored_cases[] = {
    // Bare king against mating material: material - mate_table - 12*dist +
    // 300 (Windows - 10*dist + 500).
    {"7R/8/8/8/8/8/2K5/k7 w - -", 786, 980,
     "KRK, king in the corner two steps away: 510-0-24+300, Windows 500-0-20+500"},
    {"7R/8/8/8/8/8/2K5/k7 b - -", -786, -980, "the same with the defender to move"},
    {"K7/2k5/8/8/8/8/8/7r b - -", 786, 980, "Black's rook, Black to move"},
    {"8/7Q/8/8/8/8/2K5/k7 w - -", 990 - 0 - 24 + 300, 975 - 0 - 20 + 500, "KQK"},
    {"8/8/8/8/8/2K5/8/k1BB4 w - -", 650 - 0 - 24 + 300, 640 - 0 - 20 + 500, "two bishops"},
    // Bishop and knight: 640 (Windows 700) - T - 12*dist (Windows 10*dist).
    {"8/8/8/8/3N4/2K5/8/k1B5 w - -", 616, 680, "KBNK, dark bishop, king on a1: T = 0"},
    {"8/8/8/8/3N4/5K2/8/2B4k w - -", 416, 480, "KBNK, dark bishop, king on h1: T = 200"},
    {"8/8/8/8/3N4/2K5/8/k2B4 w - -", 416, 480, "KBNK, light bishop, king on a1: T = 200"},
    // One piece each.
    {"k7/8/8/8/8/4K3/7Q/r7 w - -", 520, 520, "queen against rook: 500-0+10*(7-5)"},
    {"k7/8/8/8/8/4K3/7R/b7 w - -", 110, 80,
     "rook against dark bishop, king on light a8: 230 (Windows 200) -10*(7+5)"},
    {"k7/8/8/8/8/4K3/7R/1b6 w - -", 60, 30, "rook against light bishop: a further -50"},
    {"k7/8/8/8/8/4K3/7R/n7 w - -", 270, 220, "rook against knight: 250 (Windows 200) +10*(7-5)"},
    {"k7/8/8/8/8/4K3/7Q/b7 w - -", 615, 605,
     "queen against bishop: 665-0-10*5, Windows 655-0-10*5"},
    {"k7/8/8/8/8/4K3/7Q/b7 b - -", -615, -605, "the same, Black to move"},
    // Queen against pawn.
    {"6K1/8/8/8/7Q/8/1kp5/8 w - -", 0, 0, "c-pawn on the seventh with its king beside it"},
    {"6K1/8/8/8/7Q/8/1k1p4/8 w - -", 730, 730, "d-pawn: 850-20*6"},
    {"6K1/8/8/8/7Q/8/1k1p4/8 b - -", -730, -730, "d-pawn, Black to move"},
    // Bishop and pawn against king.
    {"1k6/8/P7/8/8/4K3/8/2B5 w - -", 0, 0, "the wrong rook pawn"},
    {"1k6/8/P7/8/8/4K3/8/3B4 w - -", 520, 520, "the right bishop: 400+20*6"},
    // Bishop and pawn against bishop; the Windows pawn term is P for one
    // piece instead of 20*q.
    {"7k/b7/8/4P3/8/2B5/8/7K w - -", 180, 180, "same bishops: 5*(3-7)+100+100, Windows P = 100"},
    {"7k/8/8/2b1P3/8/2B5/8/7K w - -", 80, 80, "the defending bishop sees e7: -100"},
    {"8/8/4k3/4P3/8/2B5/8/b6K w - -", 0, 0, "the king in front on a light square"},
    {"2b4k/8/8/4P3/8/2B5/8/7K w - -", 5, 5, "opposite bishops, e6 covered: q"},
    {"7k/8/8/4P3/8/2B5/8/1b5K w - -", 0, 0, "opposite bishops, nothing on the way covered"},
    {"8/4P1b1/8/8/8/7k/8/1KB5 w - -", 130, 170,
     "pawn on the seventh: the cell beyond e8 is seen from g7; 5*(5-7)+140+100-100, Windows "
     "P = 180"},
};

TEST(EvalEndgame, SpecialEvaluatorsStoreTheirResult) {
    TestWorker worker;
    Worker& w = *worker;

    for (const auto& c : stored_cases) {
        load(w, c.fen);
        const int score = for_build(c.linux_score, c.windows_score);
        const int lazy = w.eval.lazy_evals, full = w.eval.full_evals;
        EXPECT_EQ(evaluate(w.pos, w.eval, -32000, 32000), score) << c.fen << ": " << c.why;
        expect_stored(w, score);
        EXPECT_EQ(w.eval.lazy_evals, lazy);
        EXPECT_EQ(w.eval.full_evals, full) << "a special evaluator is not a full evaluation";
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
    TestWorker worker;
    Worker& w = *worker;

    for (const auto& c : unstored_cases) {
        load(w, c.fen);
        const int lazy = w.eval.lazy_evals, full = w.eval.full_evals;
        EXPECT_EQ(evaluate(w.pos, w.eval, -32000, 32000), c.score) << c.fen << ": " << c.why;
        expect_not_stored(w);
        EXPECT_EQ(w.eval.lazy_evals, lazy);
        EXPECT_EQ(w.eval.full_evals, full);
    }
}

TEST(EvalEndgame, BishopAttacks) {
    TestWorker worker;
    Worker& w = *worker;

    load(w, "8/4P1b1/8/8/8/7k/8/1KB5 w - -");
    EXPECT_TRUE(bishop_attacks(w.pos, sq("f8"), BLACK));
    EXPECT_FALSE(bishop_attacks(w.pos, sq("g7"), BLACK));  // its own square is not looked at
    EXPECT_FALSE(bishop_attacks(w.pos, sq("e8"), BLACK));
    EXPECT_TRUE(bishop_attacks(w.pos, sq("e8") + 10, BLACK));  // beyond the board
    EXPECT_FALSE(bishop_attacks(w.pos, sq("e8") + 10, WHITE));
    EXPECT_TRUE(bishop_attacks(w.pos, sq("h6"), WHITE));
    EXPECT_FALSE(bishop_attacks(w.pos, sq("d2"), BLACK));
    // Below the first rank as well.
    load(w, "8/8/8/8/7k/8/1K2p1B1/8 b - -");
    EXPECT_TRUE(bishop_attacks(w.pos, sq("e2") - 20, WHITE));
}

TEST(EvalEndgame, MatingMaterial) {
    TestWorker worker;
    Worker& w = *worker;

    struct Case {
        const char* fen;
        bool white, black;
    } cases[] = {
        {"k7/8/8/8/8/4K3/8/NN6 w - -", false, false}, {"k7/8/8/8/8/4K3/8/B7 w - -", false, false},
        {"7k/8/8/8/8/4K3/7p/R7 w - -", true, true},   {"k7/8/8/8/8/4K3/8/BN6 w - -", true, false},
        {"k7/8/8/8/8/4K3/8/BB6 w - -", true, false},  {"k7/8/8/8/8/4K3/8/NNN5 w - -", true, false},
        {"k7/8/8/8/8/4K3/8/1R6 w - -", true, false},  {"k7/8/8/8/8/4K3/P7/8 w - -", true, false},
    };
    for (const auto& c : cases) {
        prepare(w, c.fen);
        EXPECT_EQ(has_mating_material(w.pos, w.eval, WHITE), c.white) << c.fen;
        EXPECT_EQ(has_mating_material(w.pos, w.eval, BLACK), c.black) << c.fen;
    }
    int white_score = 0, black_score = 0;
    prepare(w, "7k/8/8/8/8/4K3/7p/R7 w - -");
    mating_material_adjustment(w.pos, w.eval, white_score, black_score);
    EXPECT_EQ(white_score, 100);
    EXPECT_EQ(black_score, 100);
    white_score = black_score = 0;
    prepare(w, "k7/8/8/8/8/4K3/8/BN6 w - -");
    mating_material_adjustment(w.pos, w.eval, white_score, black_score);
    EXPECT_EQ(white_score, 100);
    EXPECT_EQ(black_score, -50);
    // King and rook against king (a rook is 500 on Windows) goes to its
    // evaluator, not to the draw.
    load(w, "k7/8/8/8/8/4K3/8/1R6 w - -");
    EXPECT_EQ(evaluate(w.pos, w.eval, -32000, 32000),
              for_build(510 - 0 - 12 * 5 + 300, 500 - 0 - 10 * 5 + 500));
}

// The balance m is given; the material that decides is each build's own
// (Windows: rook 500, bishop 320, queen 975).
TEST(EvalEndgame, PawnlessScaling) {
    TestWorker worker;
    Worker& w = *worker;

    struct Case {
        const char* fen;
        int m, scaled;
    } cases[] = {
        {"7k/8/8/8/8/4K3/8/Rbn5 w - -", -130, -43},  // rook against bishop and knight
        {"7k/8/8/8/8/7K/8/RBbn4 w - -", 195, 65},    // rook and bishop against two minors
        {"6k1/8/8/8/8/7K/8/BBr5 w - -", 140, 46},    // two bishops against a rook
        {"6k1/8/8/8/8/7K/8/BNn5 w - -", 325, 108},   // two minors against a knight
        {"6k1/8/8/8/8/7K/8/QRr5 w - -", 990, 990},   // queen and rook against rook
        {"6k1/8/8/8/8/7K/8/RRn5 w - -", 705, 705},   // two rooks: out of range
        {"7k/8/8/8/8/4K3/8/Rbn5 w - -", -135, -45},  // rook against bishop and knight
        {"7k/8/8/8/8/7K/8/RNr5 w - -", 315, 105},    // rook and knight against rook
        {"6k1/8/8/8/8/7K/8/BBn5 w - -", 325, 108},   // two bishops against a knight
        {"6k1/8/8/8/8/7K/8/BNb5 w - -", 315, 105},   // bishop and knight against a bishop
        {"6k1/8/8/8/8/7K/8/RRr5 w - -", 500, 500},   // two rooks against one: out of range
        {"6k1/8/8/8/8/7K/8/Qr6 w - -", 475, 475},    // queen against rook
        {"6k1/8/8/8/8/7K/8/RNn5 w - -", 500, 500},   // rook and knight against a knight
    };
    for (const auto& c : cases) {
        prepare(w, c.fen);
        EXPECT_EQ(pawnless_scaling(w.pos, c.m), c.scaled) << c.fen;
    }
}

TEST(EvalEndgame, Halving) {
    TestWorker worker;
    Worker& w = *worker;

    // Linux halves opposite bishops alone; Windows also a queen each, and
    // opposite bishops whatever else is on the board.
    struct Case {
        const char* fen;
        int m, linux_value, windows_value;
        const char* why;
    } cases[] = {
        {"2b3k1/5ppp/8/8/8/8/5PPP/2B3K1 w - -", 101, 50, 50, "opposite bishops alone, c1 and c8"},
        {"2b3k1/5ppp/8/8/8/8/5PPP/2B3K1 w - -", -101, -50, -50, "toward zero"},
        {"1b4k1/5ppp/8/8/8/8/5PPP/2B3K1 w - -", 101, 101, 101, "bishops of one colour alone"},
        {"2n3k1/5ppp/8/8/8/8/5PPP/2B3K1 w - -", 101, 101, 101, "a bishop and a knight"},
        {"6k1/5ppp/8/3q4/3Q4/8/5PPP/6K1 w - -", 101, 101, 50, "a queen each"},
        {"6k1/5ppp/8/3q4/3Q4/8/5PPP/6K1 w - -", -101, -101, -50, "a queen each, toward zero"},
        {"4r1k1/5ppp/8/3q4/3Q4/8/5PPP/4R1K1 w - -", 101, 101, 101, "a queen and a rook each"},
        {"6k1/5ppp/8/3r4/3Q4/8/5PPP/6K1 w - -", 101, 101, 101, "queen against rook"},
        {"2b1r1k1/5ppp/8/8/8/8/5PPP/2B1R1K1 w - -", 101, 101, 50,
         "opposite bishops with a rook each"},
        {"2bnr1k1/5ppp/8/8/8/8/5PPP/2B1R1K1 w - -", 101, 101, 50, "and a knight more"},
        {"1b2r1k1/5ppp/8/8/8/8/5PPP/2B1R1K1 w - -", 101, 101, 101,
         "bishops of one colour, a rook each"},
        {"1bb1r1k1/5ppp/8/8/8/8/5PPP/2B1R1K1 w - -", 101, 101, 101, "two bishops against one"},
    };
    for (const auto& c : cases) {
        prepare(w, c.fen);
        man_loops(w, true);
        EXPECT_EQ(opposite_bishops_scaling(w.pos, w.eval, c.m),
                  for_build(c.linux_value, c.windows_value))
            << c.fen << ": " << c.why;
    }
}

TEST(EvalEndgame, PawnCountTerms) {
    TestWorker worker;
    Worker& w = *worker;

    // Linux: in a pawn ending +90 for the extra pawn; otherwise -50 for a
    // single pawn, -100 for none. Windows: no pawn-count terms.
    struct Case {
        const char* fen;
        EndingShape shape;
        int linux_w, linux_b;
    } cases[] = {
        {"6k1/6pp/8/8/8/8/5PPP/6K1 w - -", EndingShape::pawn_ending, 90, 0},
        {"6k1/6pp/8/8/8/8/5PPP/6K1 w - -", EndingShape::ordinary, 0, 0},
        {"6k1/5ppp/8/8/8/8/6PP/6K1 w - -", EndingShape::pawn_ending, 0, 90},
        {"6k1/5ppp/8/8/8/8/5PPP/6K1 w - -", EndingShape::pawn_ending, 0, 0},
        {"r5k1/8/8/8/8/8/7P/R5K1 w - -", EndingShape::ordinary, -50, -100},
        {"r5k1/8/8/8/8/8/7P/R5K1 w - -", EndingShape::pawn_ending, 90, 0},
        {"r5k1/5ppp/8/8/8/8/6PP/R5K1 w - -", EndingShape::ordinary, 0, 0},
    };
    for (const auto& c : cases) {
        prepare(w, c.fen);
        int white_score = 0, black_score = 0;
        pawn_count_terms(w.pos, c.shape, white_score, black_score);
        EXPECT_EQ(white_score, for_build(c.linux_w, 0)) << c.fen;
        EXPECT_EQ(black_score, for_build(c.linux_b, 0)) << c.fen;
    }
}

TEST(EvalEndgame, Opposition) {
    TestWorker worker;
    Worker& w = *worker;

    // Linux: 20 per king with at most one piece each; Windows: 30 per king,
    // in pawn endings only.
    struct Case {
        const char* fen;
        int colour;
        int linux_value, windows_value;
        const char* why;
    } cases[] = {
        {"8/8/4k3/8/4K3/8/8/8 w - -", WHITE, -20, -30, "on one file, White to move"},
        {"8/8/4k3/8/4K3/8/8/8 w - -", BLACK, 20, 30, "on one file, White to move"},
        {"8/8/4k3/8/4K3/8/8/8 b - -", WHITE, 20, 30, "on one file, Black to move"},
        {"8/8/4k3/8/4K3/8/8/8 b - -", BLACK, -20, -30, "on one file, Black to move"},
        {"8/8/8/8/2k1K3/8/8/8 w - -", WHITE, -20, -30, "on one rank"},
        {"8/8/4k3/8/4K3/8/P7/8 w - -", WHITE, -20, -30, "a pawn ending"},
        {"8/8/4k3/8/4K3/8/P7/8 w - -", BLACK, 20, 30, "a pawn ending"},
        {"8/8/4k3/8/4K3/8/P7/8 b - -", WHITE, 20, 30, "a pawn ending, Black to move"},
        {"8/8/4k3/8/4K3/8/P7/8 b - -", BLACK, -20, -30, "a pawn ending, Black to move"},
        {"8/8/8/8/2k1K3/8/P7/8 w - -", WHITE, -20, -30, "a pawn ending, on one rank"},
        {"8/8/4k3/8/4K3/8/8/N6n w - -", WHITE, -20, 0, "one piece each"},
        {"8/8/4k3/8/4K3/8/P7/7n w - -", WHITE, -20, 0, "a piece on one side"},
        {"8/8/4k3/8/4K3/8/P7/N6n w - -", WHITE, -20, 0, "a pawn and one piece each"},
        {"8/8/4k3/8/4K3/8/8/NN5n w - -", WHITE, 0, 0, "two pieces"},
        {"8/4k3/8/8/4K3/8/8/8 w - -", WHITE, 0, 0, "three ranks apart"},
        {"8/8/5k2/8/3K4/8/8/8 w - -", WHITE, 0, 0, "on a diagonal"},
        {"8/4k3/8/8/4K3/8/P7/8 w - -", WHITE, 0, 0, "a pawn ending, three ranks apart"},
        {"8/8/5k2/8/3K4/8/P7/8 w - -", WHITE, 0, 0, "a pawn ending, on a diagonal"},
    };
    for (const auto& c : cases) {
        prepare(w, c.fen);
        EXPECT_EQ(opposition(w.pos, c.colour), for_build(c.linux_value, c.windows_value))
            << c.fen << (c.colour == WHITE ? " white: " : " black: ") << c.why;
    }
    // With the kings in the endgame table: e4 30 - 20 (Windows - 30), e6
    // 20 + 20 (Windows + 30).
    prepare(w, "8/8/8/8/2k1K3/8/8/8 w - -");
    EXPECT_EQ(endgame_king(w.pos, sq("e4"), WHITE), for_build(10, 0));
    prepare(w, "8/8/4k3/8/4K3/8/8/8 w - -");
    EXPECT_EQ(endgame_king(w.pos, sq("e6"), BLACK), for_build(40, 50));
    prepare(w, "8/8/4k3/8/4K3/8/P7/8 w - -");
    EXPECT_EQ(endgame_king(w.pos, sq("e4"), WHITE), for_build(10, 0));
    EXPECT_EQ(endgame_king(w.pos, sq("e6"), BLACK), for_build(40, 50));
}

// A whole pawn ending worked out term by term: White g1, a2, b2 against
// Black g8, h7, White to move, m = 100.
// Linux:
//   White: king g1 -20; a2 5+2 phalanx +10 passed (P=0), a runner in five
//   moves against six king steps; b2 5+2+10, not a runner (five against
//   five), edge passer with an empty c-file +16.       W = -20+17+33 = 30
//   Black: h7 5-12-8 isolated passer (P=0), edge +16 = 1; king g8 -20.
//                                                      B = -19
//   runner +600-300, pawn ending +90 for the extra pawn, both sides can
//   mate +100: W = 520, B = 81. Score = 100 + 520 - 81.
// Windows:
//   White: king -20; a2 4+80 (P for no piece) +0 (kings six and six steps),
//   the first passer, five moves against six king steps: +150+30*2 = 294;
//   b2 4+80+8*(6-5), beside the first passer +8*2, caught, but files c and d
//   are empty +40 = 148.                                  W = 422
//   Black: h7 4-12 isolated +80 +8*(6-1), caught by the king next to h1,
//   files g and f empty +40 = 152; king -20.              B = 132
//   No runner bonus and no pawn-count terms; both sides can mate +100 each.
//   Score = 100 + 522 - 232.
TEST(EvalEndgame, WholePawnEnding) {
    TestWorker worker;
    Worker& w = *worker;

    load(w, "6k1/7p/8/8/8/8/PP6/6K1 w - -");
    const int full = w.eval.full_evals;
    const int score = for_build(100 + 520 - 81, 100 + 522 - 232);
    EXPECT_EQ(evaluate(w.pos, w.eval, -32000, 32000), score);
    EXPECT_EQ(w.eval.full_evals, full + 1);
    expect_stored(w, score);
}

}  // namespace
