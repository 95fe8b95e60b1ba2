// Pawn structure terms, checked one pawn at a time against values worked out
// by hand from the rules, one column per build; every case is also checked
// on the mirrored board for the black pawn. The Windows build has its own
// pawn and passed-pawn tables, calls a pawn backward only when an enemy pawn
// guards the square in front, has no phalanx, candidate, blockade or
// protection terms in the middle game, scores pairs of passed pawns and has
// no runners.
#include "support/worker.h"
#include "unit/eval_fixture.h"

namespace {

using namespace eval_test;

struct PawnCase {
    const char* fen;
    const char* square;  // the white pawn to score
    // The white pawn as given and the black pawn on the mirrored board, on
    // Linux and on Windows; NA where a build has no such case.
    int linux_white, linux_black, windows_white, windows_black;
    const char* why;
};

TEST(EvalPawns, PassedPawnTable) {
    struct Case {
        int enemy_pieces, q, linux_value, windows_value;
    } cases[] = {
        {0, 2, 0, 80},
        {0, 7, 260, 250},
        {1, 7, 250, 180},
        {4, 5, 80, 80},
        {5, 5, 60, 50},
        {7, 5, 60, 50},
        // More enemy pieces than seven (after promotions) read the last row.
        {14, 5, 60, 50},
        {14, 2, 0, 20},
    };
    for (const auto& c : cases)
        EXPECT_EQ(passer_value(c.enemy_pieces, c.q), for_build(c.linux_value, c.windows_value))
            << c.enemy_pieces << " pieces, rank " << c.q;
}

// Middle game. P is the passed-pawn value for the number of enemy pieces
// and the pawn's relative rank.
const PawnCase middle_game_cases[] = {
    {"7k/8/8/4P3/8/8/8/K7 w - -", "e5", 148, 148, 178, 178,
     "isolated -10 and -8 more (Windows -6), passed P, no +10 when isolated: Linux table 16, "
     "P=150; Windows table 24, P=170"},
    {"7k/8/4n3/4P3/8/8/8/K7 w - -", "e5", 73, 73, 108, 108,
     "blocked by a knight: Linux 16-10-8+150-75; on Windows it costs nothing: 24-10-6+100"},
    {"7k/8/8/4n3/4P3/8/8/K7 w - -", "e4", 57, 57, NA, NA, "fourth rank, blocked: 25-10-8+100-50"},
    {"7k/8/8/8/4n3/4P3/8/K7 w - -", "e3", 0, 0, NA, NA, "third rank: no passed-pawn terms, 10-10"},
    {"7k/8/8/8/8/4P3/8/K7 w - -", "e3", NA, NA, 99, 99,
     "third rank: passed at every rank, 5-10-6+110"},
    {"7k/8/8/8/8/8/4P3/K7 w - -", "e2", NA, NA, 24, 24, "second rank: -40-10-6+80"},
    {"7k/8/8/3p4/4P3/5P2/8/K7 w - -", "e4", 50, 50, 12, 12,
     "candidate protected by f3: Linux 25+100/4; Windows has no candidate term"},
    {"7k/8/8/3p4/4P3/5P2/8/K7 w - -", "f3", -10, -10, 123, 123,
     "behind its neighbour with a clear file: Linux backward, -2-8; on Windows f4 is "
     "unguarded: not backward, passed 3+110+10"},
    {"7k/8/8/3p4/4P3/8/8/K7 w - -", "e4", 7, 7, NA, NA,
     "isolated candidate: 25-10-8, nothing more"},
    {"7k/8/8/8/8/4P3/3PP3/K7 w - -", "e3", 0, 0, NA, NA, "doubled: 10-10, third rank"},
    {"7k/8/8/8/8/4P3/3PP3/K7 w - -", "e2", -18, -18, NA, NA,
     "rear pawn of the pair: -20 and phalanx +2"},
    {"7k/8/8/8/4P3/4P3/8/K7 w - -", "e4", NA, NA, 126, 126, "doubled front pawn: 12-10-10-6+140"},
    {"7k/8/8/8/4P3/4P3/8/K7 w - -", "e3", NA, NA, 99, 99, "rear pawn: 5-10-6+110"},
    {"r6k/8/8/3PP3/8/8/8/1K6 w - -", "d5", 247, 247, 134, 134,
     "passed phalanx, one enemy piece: Linux 16+6+150+75; Windows no phalanx term, 24+100+10"},
    {"7k/8/8/4P3/3P4/8/8/K7 w - -", "e5", 203, 203, 204, 204,
     "protected passer: Linux 16+150+150/4; Windows no protection term, 24+170+10"},
    {"7k/8/8/4P3/3P4/8/8/K7 w - -", "d4", 117, 117, 162, 162,
     "behind its neighbour: Linux backward on a clear file, yet passed, 25-10-8+100+10; "
     "Windows d5 unguarded, not backward, 12+140+10"},
    {"7k/8/8/3p4/2P1P3/3P4/8/K7 w - -", "d3", 10, 10, NA, NA,
     "supported from c4, file closed: not backward"},
    {"7k/8/8/2PpP3/8/3P4/8/K7 w - -", "d3", 0, 0, NA, NA,
     "nothing diagonally ahead: backward, 10-10"},
    {"7k/8/8/4p3/2P1P3/3P4/8/K7 w - -", "d3", NA, NA, -9, -9,
     "d4 guarded by e5: backward 5-10, -4 more on a clear file, not passed"},
    {"7k/8/8/8/2P1P3/3P4/8/K7 w - -", "d3", NA, NA, 125, 125,
     "the same without e5: not backward, passed 5+110+10"},
    {"7k/3p4/8/2P5/8/3P4/8/K7 w - -", "d3", NA, NA, 5, 5,
     "behind c5 with nothing on c4 or e4, but d4 unguarded: not backward"},
    {"7k/3p4/8/2P1p3/8/3P4/8/K7 w - -", "d3", NA, NA, -5, -5, "d4 guarded by e5: backward 5-10"},
    {"7k/8/8/8/P7/8/8/K7 w - -", "a4", 86, 86, NA, NA, "isolated rook pawn: 0-6-8+100"},
    // More than seven enemy pieces (after promotions) read the last row of
    // the passed-pawn table.
    {"qqqqqqqk/qqqqqqq1/8/4P3/8/8/8/K7 w - -", "e5", 58, 58, 58, 58,
     "fourteen enemy pieces: Linux 16-10-8+60, Windows 24-10-6+50"},
};

TEST(EvalPawns, MiddleGameTerm) {
    TestWorker worker;
    Worker& w = *worker;

    for (const auto& c : middle_game_cases) {
        const int white = for_build(c.linux_white, c.windows_white);
        const int black = for_build(c.linux_black, c.windows_black);
        if (white == NA) continue;
        prepare(w, c.fen);
        EXPECT_EQ(middle_game_pawn(w.pos, w.eval, sq(c.square), WHITE), white)
            << c.fen << ": " << c.why;
        prepare(w, mirror_fen(c.fen));
        EXPECT_EQ(middle_game_pawn(w.pos, w.eval, flip[sq(c.square)], BLACK), black)
            << mirror_fen(c.fen) << " (black): " << c.why;
    }
}

// The pawn cache keeps what the pawns alone decide: the sums it gives are
// those of the single pawn terms, on a miss and on a hit, also when the
// pieces (the enemy's piece count, a man in front of a passed pawn) differ
// between two positions with the same pawns, which follow each other here.
TEST(EvalPawns, PawnCacheGivesTheSumsOfThePawnTerms) {
    TestWorker worker;
    Worker& w = *worker;

    const char* fens[] = {
        "r6k/8/8/3PP3/8/8/8/1K6 w - -",
        "rn5k/8/8/3PP3/8/8/8/1K6 w - -",
        "7k/8/4n3/4P3/8/8/8/K7 w - -",
        "7k/8/8/4P3/8/8/8/K7 w - -",
        "7k/8/8/3p4/4P3/5P2/8/K7 w - -",
        "7k/8/8/3pn3/4P3/5P2/8/K7 w - -",
        "7k/8/8/4P3/3P4/8/8/K7 w - -",
        "q6k/8/8/4P3/3P4/8/8/K7 w - -",
        "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq -",
        "8/p4k2/1p6/8/4P3/1P6/P4K2/8 b - -",
    };
    for (const char* given : fens) {
        for (const std::string& fen : {std::string(given), mirror_fen(given)}) {
            for (int pass = 0; pass < 2; pass++) {
                prepare(w, fen);
                int white = 0, black = 0;
                for (int s : squares_of(w.eval.white_men.type[PAWN]))
                    white += middle_game_pawn(w.pos, w.eval, s, WHITE);
                for (int s : squares_of(w.eval.black_men.type[PAWN]))
                    black += middle_game_pawn(w.pos, w.eval, s, BLACK);
                int white_score = 0, black_score = 0;
                middle_game_pawns(w.pos, w.eval, white_score, black_score);
                EXPECT_EQ(white_score, white) << fen << " pass " << pass;
                EXPECT_EQ(black_score, black) << fen << " pass " << pass;
            }
        }
    }
}

// The pawn's value with the side's pawns scored in list order before it,
// as the man loop meets them (on Windows a passed pawn is scored against
// the first one of its side).
int endgame_pawn_value(Worker& w, const char* square, int colour) {
    const int target = colour == WHITE ? sq(square) : flip[sq(square)];
    int value = 0;
    for (int s : squares_of(men_of(w.eval, colour).type[PAWN])) {
        const int v = colour == WHITE ? endgame_white_pawn(w.pos, w.eval, s)
                                      : endgame_black_pawn(w.pos, w.eval, s);
        if (s == target) value = v;
    }
    return value;
}

// Endgame. On Linux the kings are measured to the square ahead of the
// pawn; on Windows K is 8 * (the enemy king's distance to the pawn - the
// own king's), measured to the pawn's own square.
const PawnCase endgame_cases[] = {
    // The enemy has pieces.
    {"6k1/8/8/4P3/8/6K1/4R3/r7 w - -", "e5", 148, 148, 112, 112,
     "Linux 16-20-8 +150, kings g3 and g7 around e6 8*5*(2-3), own rook behind +50; Windows "
     "24-20 isolated +100, K = 8*(3-2), the rook on e2 is not right behind"},
    {"6k1/8/8/4P3/8/6K1/8/r3R3 w - -", "e5", 98, 98, NA, NA,
     "a rook on the first rank is not behind"},
    {"6k1/8/8/4P3/8/6K1/4r3/8 w - -", "e5", 48, 48, NA, NA, "enemy rook behind: -50"},
    {"6k1/8/8/4P3/4R3/6K1/8/r7 w - -", "e5", NA, NA, 362, 362, "own rook right behind: +50*5"},
    {"6k1/8/8/4P3/4r3/6K1/8/R7 w - -", "e5", NA, NA, -138, -138,
     "enemy rook right behind while the side has a rook: -50*5"},
    {"6k1/8/8/4P3/4r3/6K1/8/8 w - -", "e5", NA, NA, 112, 112,
     "enemy rook right behind, the side has none: not looked at"},
    {"6k1/8/4b3/4P3/8/6K1/8/8 w - -", "e5", 23, 23, NA, NA,
     "16-20-8 +150 -40, blockading bishop -75"},
    {"r7/8/4k3/4P3/8/6K1/8/8 w - -", "e5", -32, -32, NA, NA,
     "16-20-8 +150, kings 8*5*(0-3), the king in front with a rook on the board -P/3"},
    {"6k1/8/4n3/4P3/8/6K1/8/8 w - -", "e5", NA, NA, 62, 62, "blockading knight -50"},
    {"6k1/8/n7/P7/8/6K1/8/8 w - -", "a5", NA, NA, 41, 41,
     "a knight blockades a rook pawn too: 3-12+100+0-50"},
    {"6k1/8/4r3/4P3/8/6K1/8/8 w - -", "e5", NA, NA, 112, 112, "a rook in front is no blockade"},
    {"6k1/8/8/4P3/3P4/6K1/8/r7 w - -", "e5", NA, NA, 172, 172, "protected passer: 24+100+8+8*5"},
    {"6k1/8/8/3PP3/8/6K1/8/r7 w - -", "d5", NA, NA, 164, 164, "phalanx passer: 24+100+0+8*5"},
    {"6k1/8/8/4P3/8/3P2K1/8/r7 w - -", "e5", NA, NA, 142, 142, "neither: +10 when not isolated"},
    {"6k1/8/8/4P3/8/3P2K1/8/r7 w - -", "d3", NA, NA, 91, 91,
     "third rank, no guard on d4: 5+60+8*(5-3)+10"},
    // Candidates.
    {"7k/8/5p2/8/3PP3/8/8/K7 w - -", "e4", 79, 79, 92, 92,
     "candidate: Linux can pass e5, 25+4+100/2; Windows phalanx, 12+20*4"},
    {"7k/8/3p1p2/8/3PP3/8/8/K7 w - -", "e4", 29, 29, NA, NA,
     "e5 attacked twice, defended once: 25+4"},
    {"7k/8/8/2p5/4P3/3P4/8/K7 w - -", "d3", NA, NA, -17, -17, "backward candidate: 5-10-4*3"},
    {"7k/8/8/3p4/4P3/5P2/8/K7 w - -", "e4", NA, NA, 52, 52, "protected candidate: 12+10*4"},
    {"7k/8/8/3p4/4P3/8/8/K7 w - -", "e4", NA, NA, -14, -14, "isolated candidate: 12-20-6"},
    {"7k/8/8/3p4/4P3/8/5P2/K7 w - -", "e4", NA, NA, 12, 12, "plain candidate: nothing"},
    // The enemy has only king and pawns: passed pawns and the rule of the
    // square.
    {"7k/8/8/3PP3/8/8/8/K7 w - -", "e5", 202, 202, NA, NA,
     "phalanx passer: 16+6+150+100+10, kings 8*5*(3-5)"},
    {"7k/8/8/3PP3/8/8/8/K7 w - -", "d5", 242, 242, NA, NA,
     "its neighbour: kings 8*5*(4-5), a runner"},
    {"8/3K2k1/4P3/8/8/8/8/8 w - -", "e6", 736, 736, NA, NA,
     "escorted by its king: 16-20-8+200+48+500"},
    {"8/K1k5/P7/8/8/8/8/8 w - -", "a6", 328, 328, NA, NA,
     "rook pawn with the king in front: edge +48"},
    {"8/1K1k4/P7/8/8/8/8/8 b - -", "a6", 780, 780, NA, NA, "rook pawn, king beside: +500"},
    // Pawn on e2, Black king on h2: six moves to queen, one less for the
    // double step, against six king steps to e8. Linux: -20-20-8, a runner;
    // Windows: -40-20+80-8, +150+30*2.
    {"8/8/8/8/8/K7/4P2k/8 w - -", "e2", -48, -48, 222, 222, "a runner with White to move"},
    {"8/8/8/8/8/K7/4P2k/8 b - -", "e2", -48, -48, 12, 12, "Black to move: six moves, caught"},
    {"8/4k3/8/8/8/K7/4P3/8 w - -", "e2", -48, -48, 28, 28,
     "the king on the file, a move more: caught; Windows -40-20+80+8"},
    {"8/8/1k6/8/P7/8/8/K7 w - -", "a4", NA, NA, 162, 162,
     "caught, but files b and c are empty: 2-12+140-8+40"},
    {"8/8/1k6/8/P7/8/2P5/K7 w - -", "c2", NA, NA, 60, 80,
     "first passer for White; for Black the a-pawn comes first: 2*(2+8) more"},
    {"8/8/1k6/8/P7/8/2P5/K7 w - -", "a4", NA, NA, 146, 122,
     "two files from the first passer: 2*(4+8); for Black it is the first"},
    // Windows: pairs of passed pawns scored against the first one met.
    {"7k/8/8/8/3PP3/8/8/K7 w - -", "d4", NA, NA, 160, 160,
     "the first passer: 12+140+8, not a runner"},
    {"7k/8/8/8/3PP3/8/8/K7 w - -", "e4", NA, NA, 184, 184, "beside the first one: 12+140+0+8*4"},
    {"7k/8/8/3P4/8/4P3/8/K7 w - -", "e3", NA, NA, 123, 134,
     "the first for White: 5+110+8; for Black second: 1*(3+8) more"},
    {"7k/8/8/3P4/8/4P3/8/K7 w - -", "d5", NA, NA, 507, 494,
     "two ranks from the first: 24+170+13, a runner +150+30*5; for Black the first"},
    {"8/8/8/8/4P3/4P3/8/K5k1 w - -", "e3", NA, NA, 319, 264,
     "5-20+110-16, e4 in the way yet a runner +240; for Black second: -110/2"},
    {"8/8/8/8/4P3/4P3/8/K5k1 w - -", "e4", NA, NA, 304, 374,
     "12-20-20+140-8, behind the first on its file -140/2, a runner +270"},
};

TEST(EvalPawns, EndgameTerm) {
    TestWorker worker;
    Worker& w = *worker;

    for (const auto& c : endgame_cases) {
        const int white = for_build(c.linux_white, c.windows_white);
        const int black = for_build(c.linux_black, c.windows_black);
        if (white == NA) continue;
        prepare(w, c.fen);
        EXPECT_EQ(endgame_pawn_value(w, c.square, WHITE), white) << c.fen << ": " << c.why;
        prepare(w, mirror_fen(c.fen));
        EXPECT_EQ(endgame_pawn_value(w, c.square, BLACK), black)
            << mirror_fen(c.fen) << " (black): " << c.why;
    }
}

// Linux: a pawn that the lone king cannot catch is a runner; the bonus
// goes to the side whose runner queens first. The Windows build has no
// runners: an unstoppable pawn earns its own bonus and the runner state
// stays as it was reset.
TEST(EvalPawns, Runners) {
    TestWorker worker;
    Worker& w = *worker;

    // Pawn on e2, Black king on h2: five moves with the double step, the
    // king needs six.
    prepare(w, "8/8/8/8/8/K7/4P2k/8 w - -");
    EXPECT_EQ(endgame_white_pawn(w.pos, w.eval, sq("e2")), for_build(-48, 222));
    EXPECT_EQ(w.eval.white_runners, for_build(1, 0));
    EXPECT_EQ(w.eval.white_runner_moves, for_build(5, 8));

    // Mirrored, for Black's pawn.
    prepare(w, mirror_fen("8/8/8/8/8/K7/4P2k/8 w - -"));
    EXPECT_EQ(endgame_black_pawn(w.pos, w.eval, sq("e7")), for_build(-48, 222));
    EXPECT_EQ(w.eval.black_runners, for_build(1, 0));
    EXPECT_EQ(w.eval.black_runner_moves, for_build(5, 8));

    // With Black to move the pawn needs one move more and is caught; a man
    // on the pawn's file counts as one more move.
    for (const char* fen : {"8/8/8/8/8/K7/4P2k/8 b - -", "8/4k3/8/8/8/K7/4P3/8 w - -"}) {
        prepare(w, fen);
        endgame_white_pawn(w.pos, w.eval, sq("e2"));
        EXPECT_EQ(w.eval.white_runners, 0) << fen;
        EXPECT_EQ(w.eval.white_runner_moves, 8) << fen;
    }
}

TEST(EvalPawns, RunnersOfBothSides) {
    TestWorker worker;
    Worker& w = *worker;

    LINUX_RULE_ONLY();
    // d5 is a runner (three moves, the king four steps from d8); e5 is not.
    prepare(w, "7k/8/8/3PP3/8/8/8/K7 w - -");
    endgame_white_pawn(w.pos, w.eval, sq("d5"));
    endgame_white_pawn(w.pos, w.eval, sq("e5"));
    EXPECT_EQ(w.eval.white_runners, 1);
    EXPECT_EQ(w.eval.white_runner_moves, 3);
}

struct RunnerCase {
    int white_runners, white_moves, black_runners, black_moves;
    int w, b;
};

TEST(EvalPawns, RunnerBonus) {
    TestWorker worker;
    Worker& w = *worker;

    const RunnerCase cases[] = {
        {1, 3, 0, 8, 420, 0},  // only White has a runner
        {0, 8, 2, 2, 0, 480},  // only Black
        {1, 3, 1, 3, 0, 0},    // equal races cancel
        {2, 4, 1, 5, 360, 0},  // White's queens first
        {1, 6, 1, 5, 0, 300},  // Black's queens first
    };
    for (const auto& c : cases) {
        w.eval.white_runners = c.white_runners;
        w.eval.white_runner_moves = c.white_moves;
        w.eval.black_runners = c.black_runners;
        w.eval.black_runner_moves = c.black_moves;
        int white_score = 0, black_score = 0;
        runner_bonus(w.eval, white_score, black_score);
        EXPECT_EQ(white_score, c.w);
        EXPECT_EQ(black_score, c.b);
    }
}

}  // namespace
