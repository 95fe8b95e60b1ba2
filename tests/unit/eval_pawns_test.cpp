// Pawn structure terms, checked one pawn at a time against values worked out
// by hand from the rules; every case is also checked on the mirrored board
// for the black pawn.
#include "unit/eval_fixture.h"

namespace {

using namespace eval_test;

struct PawnCase {
    const char* fen;
    const char* square;  // the white pawn to score
    int value;
    const char* why;
};

int mirrored_square(const char* name) { return flip[sq(name)]; }

// Middle game. P is passer_bonus for the number of enemy pieces and the
// pawn's relative rank.
const PawnCase middle_game_cases[] = {
    {"7k/8/8/4P3/8/8/8/K7 w - -", "e5", 148,
     "table 16, isolated -10 and -8 more, passed P=150, no +10 when isolated"},
    {"7k/8/4n3/4P3/8/8/8/K7 w - -", "e5", 73, "blocked by a knight: 16-10-8+150-75"},
    {"7k/8/8/4n3/4P3/8/8/K7 w - -", "e4", 57, "fourth rank, blocked: 25-10-8+100-50"},
    {"7k/8/8/8/4n3/4P3/8/K7 w - -", "e3", 0, "third rank: no passed-pawn terms, 10-10"},
    {"7k/8/8/3p4/4P3/5P2/8/K7 w - -", "e4", 50, "candidate protected by f3: 25+100/4"},
    {"7k/8/8/3p4/4P3/5P2/8/K7 w - -", "f3", -10,
     "behind its neighbour with a clear file: backward, -2-8"},
    {"7k/8/8/3p4/4P3/8/8/K7 w - -", "e4", 7, "isolated candidate: 25-10-8, nothing more"},
    {"7k/8/8/8/8/4P3/3PP3/K7 w - -", "e3", 0, "doubled: 10-10, third rank"},
    {"7k/8/8/8/8/4P3/3PP3/K7 w - -", "e2", -18, "rear pawn of the pair: -20 and phalanx +2"},
    {"r6k/8/8/3PP3/8/8/8/1K6 w - -", "d5", 247, "passed phalanx, one enemy piece: 16+6+150+75"},
    {"7k/8/8/4P3/3P4/8/8/K7 w - -", "e5", 203, "protected passer: 16+150+150/4"},
    {"7k/8/8/4P3/3P4/8/8/K7 w - -", "d4", 117,
     "backward on a clear file, yet passed: 25-10-8+100+10"},
    {"7k/8/8/3p4/2P1P3/3P4/8/K7 w - -", "d3", 10, "supported from c4, file closed: not backward"},
    {"7k/8/8/2PpP3/8/3P4/8/K7 w - -", "d3", 0, "nothing diagonally ahead: backward, 10-10"},
    {"7k/8/8/8/P7/8/8/K7 w - -", "a4", 86, "isolated rook pawn: 0-6-8+100"},
};

TEST(EvalPawns, MiddleGameTerm) {
    LINUX_FIGURES_ONLY();
    for (const auto& c : middle_game_cases) {
        prepare(c.fen);
        EXPECT_EQ(middle_game_pawn(sq(c.square), WHITE), c.value) << c.fen << ": " << c.why;
        prepare(mirror_fen(c.fen));
        EXPECT_EQ(middle_game_pawn(mirrored_square(c.square), BLACK), c.value)
            << mirror_fen(c.fen) << " (black): " << c.why;
    }
}

// More than seven enemy pieces (after promotions) read the last row of the
// passed-pawn table.
TEST(EvalPawns, PassedPawnFacingManyPieces) {
    LINUX_FIGURES_ONLY();
    prepare("qqqqqqqk/qqqqqqq1/8/4P3/8/8/8/K7 w - -");
    ASSERT_EQ(black_pieces, 14);
    EXPECT_EQ(passer_value(14, 5), 60);
    // 16 - 10 isolated - 8, passed P = 60.
    EXPECT_EQ(middle_game_pawn(sq("e5"), WHITE), 58);
}

// Endgame. A pawn is scored by endgame_white_pawn (and, mirrored, by
// endgame_black_pawn).
TEST(EvalPawns, EndgameRuleOfTheSquare) {
    LINUX_FIGURES_ONLY();
    // Pawn on e2, Black king on h2: six moves to queen, one less for the
    // double step; the king needs six steps to e8.
    prepare("8/8/8/8/8/K7/4P2k/8 w - -");
    EXPECT_EQ(endgame_white_pawn(sq("e2")), -48);
    EXPECT_EQ(white_runners, 1);
    EXPECT_EQ(white_runner_moves, 5);

    // With Black to move the pawn needs one move more and is caught.
    prepare("8/8/8/8/8/K7/4P2k/8 b - -");
    EXPECT_EQ(endgame_white_pawn(sq("e2")), -48);
    EXPECT_EQ(white_runners, 0);
    EXPECT_EQ(white_runner_moves, 8);

    // Mirrored, for Black's pawn.
    prepare(mirror_fen("8/8/8/8/8/K7/4P2k/8 w - -"));
    EXPECT_EQ(endgame_black_pawn(sq("e7")), -48);
    EXPECT_EQ(black_runners, 1);
    EXPECT_EQ(black_runner_moves, 5);

    // A man on the pawn's file counts as one more move.
    prepare("8/4k3/8/8/8/K7/4P3/8 w - -");
    EXPECT_EQ(white_runners, 0);
    // Pawn e2, king e7: 6 - 1 + 1 = 6 moves, king one step from e8.
    EXPECT_EQ(endgame_white_pawn(sq("e2")), -48);
    EXPECT_EQ(white_runners, 0);
}

const PawnCase endgame_value_cases[] = {
    // Kings g3 and g7 around e6, the square ahead: 8*5*(2-3) = -40.
    {"6k1/8/8/4P3/8/6K1/4R3/r7 w - -", "e5", 148, "16-20-8 +150 -40, own rook behind +50"},
    {"6k1/8/8/4P3/8/6K1/8/r3R3 w - -", "e5", 98, "a rook on the first rank is not behind"},
    {"6k1/8/8/4P3/8/6K1/4r3/8 w - -", "e5", 48, "enemy rook behind: -50"},
    {"6k1/8/4b3/4P3/8/6K1/8/8 w - -", "e5", 23, "16-20-8 +150 -40, blockading bishop -75"},
    {"r7/8/4k3/4P3/8/6K1/8/8 w - -", "e5", -32,
     "16-20-8 +150, kings 8*5*(0-3), the king in front with a rook on the board -P/3"},
    {"7k/8/5p2/8/3PP3/8/8/K7 w - -", "e4", 79, "candidate that can pass e5: 25+4+100/2"},
    {"7k/8/3p1p2/8/3PP3/8/8/K7 w - -", "e4", 29, "e5 attacked twice, defended once: 25+4"},
    {"7k/8/8/3PP3/8/8/8/K7 w - -", "e5", 202, "phalanx passer: 16+6+150+100+10, kings 8*5*(3-5)"},
    {"7k/8/8/3PP3/8/8/8/K7 w - -", "d5", 242, "its neighbour: kings 8*5*(4-5), a runner"},
    {"8/3K2k1/4P3/8/8/8/8/8 w - -", "e6", 736, "escorted by its king: 16-20-8+200+48+500"},
    {"8/K1k5/P7/8/8/8/8/8 w - -", "a6", 328, "rook pawn with the king in front: edge +48"},
    {"8/1K1k4/P7/8/8/8/8/8 b - -", "a6", 780, "rook pawn, king beside: +500"},
};

TEST(EvalPawns, EndgameTerm) {
    LINUX_FIGURES_ONLY();
    for (const auto& c : endgame_value_cases) {
        prepare(c.fen);
        EXPECT_EQ(endgame_white_pawn(sq(c.square)), c.value) << c.fen << ": " << c.why;
        prepare(mirror_fen(c.fen));
        EXPECT_EQ(endgame_black_pawn(mirrored_square(c.square)), c.value)
            << mirror_fen(c.fen) << " (black): " << c.why;
    }
}

TEST(EvalPawns, RunnersOfBothSides) {
    LINUX_FIGURES_ONLY();
    // d5 is a runner (three moves, the king four steps from d8); e5 is not.
    prepare("7k/8/8/3PP3/8/8/8/K7 w - -");
    endgame_white_pawn(sq("d5"));
    endgame_white_pawn(sq("e5"));
    EXPECT_EQ(white_runners, 1);
    EXPECT_EQ(white_runner_moves, 3);
}

struct RunnerCase {
    int white_runners, white_moves, black_runners, black_moves;
    int w, b;
};

TEST(EvalPawns, RunnerBonus) {
    const RunnerCase cases[] = {
        {1, 3, 0, 8, 420, 0},  // only White has a runner
        {0, 8, 2, 2, 0, 480},  // only Black
        {1, 3, 1, 3, 0, 0},    // equal races cancel
        {2, 4, 1, 5, 360, 0},  // White's queens first
        {1, 6, 1, 5, 0, 300},  // Black's queens first
    };
    for (const auto& c : cases) {
        white_runners = c.white_runners;
        white_runner_moves = c.white_moves;
        black_runners = c.black_runners;
        black_runner_moves = c.black_moves;
        int w = 0, b = 0;
        runner_bonus(w, b);
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(b, c.b);
    }
}

}  // namespace
