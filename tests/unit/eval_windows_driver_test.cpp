// The Windows build's evaluation driver: the stage test on whole material
// and piece counts, the opening flag without a move limit, the piece-material
// imbalance and whole evaluations worked out term by term with the Windows
// values.
#include "unit/eval_fixture.h"

#if VERDALO_WINDOWS

namespace {

using namespace eval_test;

struct Counters {
    int lazy = lazy_evals, full = full_evals;
    int lazy_added() const { return lazy_evals - lazy; }
    int full_added() const { return full_evals - full; }
};

// A window 200 below the balance: the middle-game stage (margin 150) answers
// lazily, the endgame stage (margin 315) evaluates in full.
TEST(EvalWindowsDriver, StageBoundary) {
    struct Case {
        const char* fen;
        int white_material;
        bool middle_game;
        const char* why;
    } cases[] = {
        {"3r2k1/ppp5/8/8/8/8/PPPP4/2BQ2K1 w - -", 1695, true, "queen, bishop, four pawns"},
        {"3r2k1/ppp5/8/8/8/8/PPP5/2BQ2K1 w - -", 1595, false, "queen, bishop, three pawns"},
        {"3r2k1/ppp5/8/8/8/8/PPP5/1BRR2K1 w - -", 1620, false, "1620 is not more than 1620"},
        {"3r2k1/ppp5/8/8/8/8/PPPP4/1BRR2K1 w - -", 1720, true, "two rooks, bishop, four pawns"},
        {"6k1/ppp5/8/8/8/8/8/BBNN2K1 w - -", 1270, true, "four pieces are more than three"},
        {"6k1/ppp5/8/8/8/8/8/1BNN2K1 w - -", 950, false, "three pieces"},
    };
    for (const auto& c : cases) {
        load(c.fen);
        ASSERT_EQ(white_material, c.white_material) << c.fen;
        const int m = white_material - black_material;
        const Counters before;
        evaluate(m - 201, m - 200);
        EXPECT_EQ(before.lazy_added(), c.middle_game ? 1 : 0) << c.fen << ": " << c.why;
        EXPECT_EQ(before.full_added(), c.middle_game ? 0 : 1) << c.fen << ": " << c.why;
    }
}

TEST(EvalWindowsDriver, OpeningFlag) {
    // The start position without two pawns, 7890: the opening, late in the
    // game as well.
    load("rnbqkbnr/ppp1pppp/8/8/8/8/PPP1PPPP/RNBQKBNR w KQkq -");
    evaluate(-32000, 32000);
    EXPECT_EQ(opening_phase, 1);
    clear_hash_tables();
    game_ply = 80;
    evaluate(-32000, 32000);
    EXPECT_EQ(opening_phase, 1);
    game_ply = 0;
    // Without three pawns, 7790: no longer.
    load("rnbqkbnr/ppp1pppp/8/8/8/8/PP2PPPP/RNBQKBNR w KQkq -");
    evaluate(-32000, 32000);
    EXPECT_EQ(opening_phase, 0);
}

TEST(EvalWindowsDriver, PieceImbalance) {
    struct Case {
        int white_pm, black_pm, white_minors, black_minors;
        int w, b;        // middle game
        int w_eg, b_eg;  // endgame
    } cases[] = {
        {1500, 990, 0, 0, 80, 0, 60, 0},   // d = 510: no tier above 315
        {1305, 990, 0, 0, 80, 0, 60, 0},   // d = 315
        {990, 1305, 0, 0, 0, 80, 0, 60},   // d = -315
        {1304, 990, 0, 0, 60, 0, 30, 0},   // d = 314
        {1170, 990, 0, 0, 60, 0, 30, 0},   // d = 180
        {990, 1170, 0, 0, 0, 60, 0, 30},   // d = -180
        {1169, 990, 0, 0, 0, 0, 0, 0},     // d = 179
        {1140, 1020, 2, 0, 60, 0, 30, 0},  // two minors against a rook
        {1020, 1140, 0, 2, 0, 60, 0, 30},
        {1140, 1020, 3, 2, 0, 0, 0, 0},  // one minor more is not enough
    };
    for (const auto& c : cases) {
        white_piece_material = c.white_pm;
        black_piece_material = c.black_pm;
        for (bool endgame : {false, true}) {
            reset_piece_counts();
            white_knights = c.white_minors;
            black_bishops = c.black_minors;
            int w = 0, b = 0;
            piece_imbalance(w, b, endgame);
            EXPECT_EQ(w, endgame ? c.w_eg : c.w)
                << c.white_pm << " " << c.black_pm << " " << endgame;
            EXPECT_EQ(b, endgame ? c.b_eg : c.b)
                << c.white_pm << " " << c.black_pm << " " << endgame;
        }
    }
}

// After 1.e4, Black to move, in the opening phase. White gains on the
// start position: development +10 (the e4 pawn; its move counts for
// nothing), the e-pawn 12 instead of -40, the f1 bishop five squares 4
// instead of -10, the g1 knight three targets 4 instead of 0, the queen four
// squares -2 instead of -10: 10 + 52 + 14 + 4 + 8 = 88.
TEST(EvalWindowsDriver, AfterOneE4) {
    new_game();
    play("e2e4");
    EXPECT_EQ(evaluate(-32000, 32000), -88);
    EXPECT_EQ(opening_phase, 1);
}

// A whole middle game, both kings at home behind three pawns, material
// equal, outside the opening phase:
//   White: Qd1 -5 +16 (17 squares) -14 (seven steps) = -3; Rf1 0 -6 (one
//   square), its file holds an own pawn = -6; Kg1 0 + shelter 30; f2 g2 h2
//   4 each; rook and three pawns +24; rook pair: the f-file holds a pawn.
//                                                         W = 57
//   Black: Qd8 the same -3; Ra8 -5 +14 (nine squares) +10 +20 (open file
//   far from the king) = 39; Kg8 30; f7 g7 h7 12; +24.    B = 102
TEST(EvalWindowsDriver, WholeMiddleGame) {
    load("r2q2k1/5ppp/8/8/8/8/5PPP/3Q1RK1 w - -");
    EXPECT_EQ(evaluate(-32000, 32000), -45);
    EXPECT_EQ(white_shelter, 30);
    EXPECT_EQ(black_shelter, 30);
    load("r2q2k1/5ppp/8/8/8/8/5PPP/3Q1RK1 b - -");
    EXPECT_EQ(evaluate(-32000, 32000), 45);
}

// A whole pawn ending, White g1, a2, b2 against Black g8, h7, White to
// move, m = 100:
//   White: king -20; a2 4+80 (P for no piece) +0 (kings six and six steps),
//   the first passer, five moves against six king steps: +150+30*2 = 294;
//   b2 4+80+8*(6-5), beside the first passer +8*2, caught, but files c and d
//   are empty +40 = 148.                                  W = 422
//   Black: h7 4-12 isolated +80 +8*(6-1), caught by the king next to h1,
//   files g and f empty +40 = 152; king -20.              B = 132
//   No runner bonus and no pawn-count terms; both sides can mate +100 each.
TEST(EvalWindowsDriver, WholePawnEnding) {
    load("6k1/7p/8/8/8/8/PP6/6K1 w - -");
    const Counters before;
    EXPECT_EQ(evaluate(-32000, 32000), 100 + 522 - 232);
    EXPECT_EQ(before.full_added(), 1);
    EXPECT_EQ(cache_entry().score, 390);
}

// A whole ending with opposite bishops and a rook each, White a pawn up:
//   White: Bc1 -20 +10 (seven squares) = -10; Re1 2 +12 (eight squares) +10
//   +20 (open file) = 44; Kg1 -20; a2 4-12+30 (P for two pieces) = 22, no
//   rook behind it; f2 g2 h2 4 each; rook with four pawns +12. W = 48+12+100
//   Black: the same pieces, -10, 44, -20; f7 g7 h7 12; rook with three pawns
//   +24.                                                  B = 26+24+100
//   The bishops of opposite colours halve m = 100 although rooks remain.
TEST(EvalWindowsDriver, WholeEndingWithOppositeBishops) {
    load("2b1r1k1/5ppp/8/8/8/8/P4PPP/2B1R1K1 w - -");
    EXPECT_EQ(evaluate(-32000, 32000), 50 + 160 - 150);
}

}  // namespace

#endif
