// The Windows build's pawn terms: its own pawn and passed-pawn tables, the
// backward pawn that an enemy pawn keeps from advancing, the middle game
// without phalanx, candidate, blockade or protection terms, and the endgame
// candidates, blockades, rooks right behind, pairs of passed pawns and the
// rule of the square. Values worked out by hand from the Windows rules; each
// case is also checked for the black pawn on the mirrored board.
#include "unit/eval_fixture.h"

#if VERDALO_WINDOWS

namespace {

using namespace eval_test;

struct PawnCase {
    const char* fen;
    const char* square;  // the white pawn to score
    int white;
    int black;  // the mirrored black pawn on the mirrored board
    const char* why;
};

// The pawn's value with the side's pawns scored in list order before it,
// as the man loop meets them.
int endgame_pawn_value(const char* square, int colour) {
    const int target = colour == WHITE ? sq(square) : flip[sq(square)];
    const int* list = colour == WHITE ? white_list : black_list;
    const int len = colour == WHITE ? white_list_len : black_list_len;
    int value = 0;
    for (int i = 0; i < len; i++) {
        if (board[list[i]] != colour * PAWN) continue;
        const int v = colour == WHITE ? endgame_white_pawn(list[i]) : endgame_black_pawn(list[i]);
        if (list[i] == target) value = v;
    }
    return value;
}

TEST(EvalWindowsPawns, PassedPawnTable) {
    EXPECT_EQ(passer_value(0, 2), 80);
    EXPECT_EQ(passer_value(0, 7), 250);
    EXPECT_EQ(passer_value(1, 7), 180);
    EXPECT_EQ(passer_value(4, 5), 80);
    EXPECT_EQ(passer_value(5, 5), 50);
    EXPECT_EQ(passer_value(7, 5), 50);
    // More enemy pieces than seven (after promotions) read the last row.
    EXPECT_EQ(passer_value(14, 5), 50);
    EXPECT_EQ(passer_value(14, 2), 20);
}

// Middle game. P is the Windows passed-pawn value for the enemy's pieces
// and the pawn's relative rank.
const PawnCase middle_game_cases[] = {
    {"7k/8/8/4P3/8/8/8/K7 w - -", "e5", 178, 178,
     "table 24, isolated -10 and -6 more, passed P=170, no +10 when isolated"},
    {"7k/8/4n3/4P3/8/8/8/K7 w - -", "e5", 108, 108, "a knight in front costs nothing: 24-10-6+100"},
    {"7k/8/8/8/8/4P3/8/K7 w - -", "e3", 99, 99, "third rank: passed at every rank, 5-10-6+110"},
    {"7k/8/8/8/8/8/4P3/K7 w - -", "e2", 24, 24, "second rank: -40-10-6+80"},
    {"7k/8/8/4P3/3P4/8/8/K7 w - -", "e5", 204, 204,
     "protected passer, no protection term: 24+170+10"},
    {"7k/8/8/4P3/3P4/8/8/K7 w - -", "d4", 162, 162,
     "behind its neighbour, d5 unguarded: not backward, 12+140+10"},
    {"7k/8/8/4p3/2P1P3/3P4/8/K7 w - -", "d3", -9, -9,
     "d4 guarded by e5: backward 5-10, -4 more on a clear file, not passed"},
    {"7k/8/8/8/2P1P3/3P4/8/K7 w - -", "d3", 125, 125,
     "the same without e5: not backward, passed 5+110+10"},
    {"7k/3p4/8/2P5/8/3P4/8/K7 w - -", "d3", 5, 5,
     "behind c5 with nothing on c4 or e4, but d4 unguarded: not backward"},
    {"7k/3p4/8/2P1p3/8/3P4/8/K7 w - -", "d3", -5, -5, "d4 guarded by e5: backward 5-10"},
    {"7k/8/8/8/4P3/4P3/8/K7 w - -", "e4", 126, 126, "doubled front pawn: 12-10-10-6+140"},
    {"7k/8/8/8/4P3/4P3/8/K7 w - -", "e3", 99, 99, "rear pawn: 5-10-6+110"},
    {"r6k/8/8/3PP3/8/8/8/1K6 w - -", "d5", 134, 134, "passed phalanx, no phalanx term: 24+100+10"},
    {"qqqqqqqk/qqqqqqq1/8/4P3/8/8/8/K7 w - -", "e5", 58, 58,
     "fourteen enemy pieces read the last row: 24-10-6+50"},
    {"7k/8/8/3p4/4P3/5P2/8/K7 w - -", "e4", 12, 12, "protected candidate: no candidate term"},
    {"7k/8/8/3p4/4P3/5P2/8/K7 w - -", "f3", 123, 123,
     "behind e4, f4 unguarded: not backward; passed 3+110+10"},
};

TEST(EvalWindowsPawns, MiddleGameTerm) {
    for (const auto& c : middle_game_cases) {
        prepare(c.fen);
        EXPECT_EQ(middle_game_pawn(sq(c.square), WHITE), c.white) << c.fen << ": " << c.why;
        prepare(mirror_fen(c.fen));
        EXPECT_EQ(middle_game_pawn(flip[sq(c.square)], BLACK), c.black)
            << mirror_fen(c.fen) << " (black): " << c.why;
    }
}

// Endgame. K is 8 * (the enemy king's distance to the pawn - the own
// king's), measured to the pawn's own square.
const PawnCase endgame_cases[] = {
    // The enemy has pieces.
    {"6k1/8/8/4P3/8/6K1/4R3/r7 w - -", "e5", 112, 112,
     "24-20 isolated +100, K = 8*(3-2); the rook on e2 is not right behind"},
    {"6k1/8/8/4P3/4R3/6K1/8/r7 w - -", "e5", 362, 362, "own rook right behind: +50*5"},
    {"6k1/8/8/4P3/4r3/6K1/8/R7 w - -", "e5", -138, -138,
     "enemy rook right behind while the side has a rook: -50*5"},
    {"6k1/8/8/4P3/4r3/6K1/8/8 w - -", "e5", 112, 112,
     "enemy rook right behind, the side has none: not looked at"},
    {"6k1/8/4n3/4P3/8/6K1/8/8 w - -", "e5", 62, 62, "blockading knight -50"},
    {"6k1/8/n7/P7/8/6K1/8/8 w - -", "a5", 41, 41,
     "a knight blockades a rook pawn too: 3-12+100+0-50"},
    {"6k1/8/4r3/4P3/8/6K1/8/8 w - -", "e5", 112, 112, "a rook in front is no blockade"},
    {"6k1/8/8/4P3/3P4/6K1/8/r7 w - -", "e5", 172, 172, "protected passer: 24+100+8+8*5"},
    {"6k1/8/8/3PP3/8/6K1/8/r7 w - -", "d5", 164, 164, "phalanx passer: 24+100+0+8*5"},
    {"6k1/8/8/4P3/8/3P2K1/8/r7 w - -", "e5", 142, 142, "neither: +10 when not isolated"},
    {"6k1/8/8/4P3/8/3P2K1/8/r7 w - -", "d3", 91, 91, "third rank, no guard on d4: 5+60+8*(5-3)+10"},
    // Candidates.
    {"7k/8/8/2p5/4P3/3P4/8/K7 w - -", "d3", -17, -17, "backward candidate: 5-10-4*3"},
    {"7k/8/5p2/8/3PP3/8/8/K7 w - -", "e4", 92, 92, "phalanx candidate: 12+20*4"},
    {"7k/8/8/3p4/4P3/5P2/8/K7 w - -", "e4", 52, 52, "protected candidate: 12+10*4"},
    {"7k/8/8/3p4/4P3/8/8/K7 w - -", "e4", -14, -14, "isolated candidate: 12-20-6"},
    {"7k/8/8/3p4/4P3/8/5P2/K7 w - -", "e4", 12, 12, "plain candidate: nothing"},
    // The enemy has only king and pawns: the rule of the square.
    {"8/8/8/8/8/K7/4P2k/8 w - -", "e2", 222, 222,
     "-40-20+80-8; five moves (one less on the second rank) against six: +150+30*2"},
    {"8/8/8/8/8/K7/4P2k/8 b - -", "e2", 12, 12, "Black to move: six moves, caught"},
    {"8/4k3/8/8/8/K7/4P3/8 w - -", "e2", 28, 28, "the king on the file: -40-20+80+8"},
    {"8/8/1k6/8/P7/8/8/K7 w - -", "a4", 162, 162,
     "caught, but files b and c are empty: 2-12+140-8+40"},
    {"8/8/1k6/8/P7/8/2P5/K7 w - -", "c2", 60, 80,
     "first passer for White; for Black the a-pawn comes first: 2*(2+8) more"},
    {"8/8/1k6/8/P7/8/2P5/K7 w - -", "a4", 146, 122,
     "two files from the first passer: 2*(4+8); for Black it is the first"},
    // Pairs of passed pawns scored against the first one met.
    {"7k/8/8/8/3PP3/8/8/K7 w - -", "d4", 160, 160, "the first passer: 12+140+8, not a runner"},
    {"7k/8/8/8/3PP3/8/8/K7 w - -", "e4", 184, 184, "beside the first one: 12+140+0+8*4"},
    {"7k/8/8/3P4/8/4P3/8/K7 w - -", "e3", 123, 134,
     "the first for White: 5+110+8; for Black second: 1*(3+8) more"},
    {"7k/8/8/3P4/8/4P3/8/K7 w - -", "d5", 507, 494,
     "two ranks from the first: 24+170+13, a runner +150+30*5; for Black the first"},
    {"8/8/8/8/4P3/4P3/8/K5k1 w - -", "e3", 319, 264,
     "5-20+110-16, e4 in the way yet a runner +240; for Black second: -110/2"},
    {"8/8/8/8/4P3/4P3/8/K5k1 w - -", "e4", 304, 374,
     "12-20-20+140-8, behind the first on its file -140/2, a runner +270"},
};

TEST(EvalWindowsPawns, EndgameTerm) {
    for (const auto& c : endgame_cases) {
        prepare(c.fen);
        EXPECT_EQ(endgame_pawn_value(c.square, WHITE), c.white) << c.fen << ": " << c.why;
        prepare(mirror_fen(c.fen));
        EXPECT_EQ(endgame_pawn_value(c.square, BLACK), c.black)
            << mirror_fen(c.fen) << " (black): " << c.why;
    }
}

// The Windows build has no runners: an unstoppable pawn earns its own
// bonus and the runner state stays as it was reset.
TEST(EvalWindowsPawns, NoRunners) {
    prepare("8/8/8/8/8/K7/4P2k/8 w - -");
    EXPECT_EQ(endgame_white_pawn(sq("e2")), 222);
    EXPECT_EQ(white_runners, 0);
    EXPECT_EQ(white_runner_moves, 8);
}

}  // namespace

#endif
