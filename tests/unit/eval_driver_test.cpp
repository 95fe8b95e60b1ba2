// The evaluation driver: whole scores, the stage choice, the lazy exits and
// their counters, the evaluation cache, the material terms of the driver,
// and the symmetry between the colours, one column per build where the
// figures differ. The Windows build chooses the stage by whole material and
// piece counts, has an opening flag without a move limit and its own
// piece-material imbalance.
#include <algorithm>
#include <vector>

#include "support/worker.h"
#include "unit/eval_fixture.h"

namespace {

using namespace eval_test;

// The evaluation counters of a worker, and what they have added since.
struct Counters {
    explicit Counters(const EvalState& e) : ev(&e), lazy(e.lazy_evals), full(e.full_evals) {}
    int lazy_added() const { return ev->lazy_evals - lazy; }
    int full_added() const { return ev->full_evals - full; }

    const EvalState* ev;
    int lazy, full;
};

// The middle game of WholeMiddleGame below with White to move.
const char* const MIDDLE_GAME_FEN = "r2q2k1/5ppp/8/8/8/8/5PPP/3Q1RK1 w - -";
constexpr int MIDDLE_GAME_SCORE = for_build(-65, -45);

TEST(EvalDriver, InitialPosition) {
    TestWorker worker;
    Worker& w = *worker;

    new_game_with_tables(w.pos);
    const Counters before(w.eval);
    EXPECT_EQ(evaluate(w.pos, w.eval, -32000, 32000), 0);
    EXPECT_EQ(before.full_added(), 1);
    EXPECT_EQ(before.lazy_added(), 0);
    EXPECT_EQ(w.eval.opening_phase, 1);
}

// After 1.e4, Black to move, in the opening phase. White gains on the
// start position.
// Linux: the development score 12, the e-pawn 25 instead of -20 +2
// (phalanx), the f1 bishop -2 instead of -20 (five squares and 4 of
// centre), the g1 knight -14 instead of -18 (e2 free): 12 + 43 + 18 + 4.
// Windows: development +10 (the e4 pawn; its move counts for nothing), the
// e-pawn 12 instead of -40, the f1 bishop five squares 4 instead of -10,
// the g1 knight three targets 4 instead of 0, the queen four squares -2
// instead of -10: 10 + 52 + 14 + 4 + 8.
TEST(EvalDriver, AfterOneE4) {
    TestWorker worker;
    Worker& w = *worker;

    new_game_with_tables(w.pos);
    play(w, "e2e4");
    EXPECT_EQ(evaluate(w.pos, w.eval, -32000, 32000),
              for_build(-(12 + 43 + 18 + 4), -(10 + 52 + 14 + 4 + 8)));
    EXPECT_EQ(w.eval.opening_phase, 1);
}

// A whole middle-game evaluation worked out term by term (White to move,
// both sides castled, material equal, outside the opening phase).
// Linux:
//   White: Qd1 -5 +16 (17 squares) +14 centre -14 (seven steps) = 11;
//   Rf1 0 -6 (one square), no file terms behind its pawn = -6; Kg1 0 +66
//   shelter; f2 g2 h2 7 each; rook and three pawns +24.   W = 116
//   Black: Qd8 the same 11; Ra8 -5 +10 +40 (open file far from the king)
//   +14 (nine squares) = 59; Kg8 66; f7 g7 h7 21; +24.   B = 181
// Windows:
//   White: Qd1 -5 +16 (17 squares) -14 (seven steps) = -3; Rf1 0 -6 (one
//   square), its file holds an own pawn = -6; Kg1 0 + shelter 30; f2 g2 h2
//   4 each; rook and three pawns +24; rook pair: the f-file holds a pawn.
//                                                         W = 57
//   Black: Qd8 the same -3; Ra8 -5 +14 (nine squares) +10 +20 (open file
//   far from the king) = 39; Kg8 30; f7 g7 h7 12; +24.    B = 102
TEST(EvalDriver, WholeMiddleGame) {
    TestWorker worker;
    Worker& w = *worker;

    load(w, "r2q2k1/5ppp/8/8/8/8/5PPP/3Q1RK1 w - -");
    EXPECT_EQ(evaluate(w.pos, w.eval, -32000, 32000), for_build(116 - 181, 57 - 102));
    EXPECT_EQ(w.eval.opening_phase, 0);
    EXPECT_EQ(w.eval.white_shelter, for_build(66, 30));
    EXPECT_EQ(w.eval.black_shelter, for_build(66, 30));
    // Black to move: the same terms seen from the other side.
    load(w, "r2q2k1/5ppp/8/8/8/8/5PPP/3Q1RK1 b - -");
    EXPECT_EQ(evaluate(w.pos, w.eval, -32000, 32000), for_build(65, 45));
}

// A window 200 below the balance: the middle-game stage (margin 150) answers
// lazily, the endgame stage (margin 315) evaluates in full. Linux: the
// middle game while a side has more than a queen and a bishop (1315) of
// pieces. Windows: while a side has more than 1620 of material with its
// pawns, or more than three pieces.
TEST(EvalDriver, StageBoundary) {
    TestWorker worker;
    Worker& w = *worker;

    struct Case {
        const char* fen;
        int linux_material;
        bool linux_middle_game;
        int windows_material;
        bool windows_middle_game;
        const char* why;
    } cases[] = {
        {"3r2k1/ppp5/8/8/8/8/PPPP4/2BQ2K1 w - -", 1715, false, 1695, true,
         "queen, bishop, four pawns: pieces 1315 is not more than 1315"},
        {"3r2k1/ppp5/8/8/8/8/PPP5/2BQ2K1 w - -", 1615, false, 1595, false,
         "queen, bishop, three pawns"},
        {"3r2k1/ppp5/8/8/8/8/PPP5/1BRR2K1 w - -", 1645, true, 1620, false,
         "two rooks and a bishop; on Windows 1620 is not more than 1620"},
        {"3r2k1/ppp5/8/8/8/8/PPPP4/1BRR2K1 w - -", 1745, true, 1720, true,
         "two rooks, bishop, four pawns"},
        {"3r2k1/ppp5/8/8/8/2N5/PPP5/3RR1K1 w - -", 1635, true, 1615, false,
         "two rooks and a knight, 1335 of pieces"},
        {"6k1/ppp5/8/8/8/8/8/BBNN2K1 w - -", 1280, false, 1270, true,
         "four pieces are more than three"},
        {"6k1/ppp5/8/8/8/8/8/1BNN2K1 w - -", 955, false, 950, false, "three pieces"},
    };
    for (const auto& c : cases) {
        load(w, c.fen);
        ASSERT_EQ(w.pos.white_material, for_build(c.linux_material, c.windows_material)) << c.fen;
        const bool middle_game = windows_build ? c.windows_middle_game : c.linux_middle_game;
        const int m = w.pos.white_material - w.pos.black_material;
        const Counters before(w.eval);
        evaluate(w.pos, w.eval, m - 201, m - 200);
        EXPECT_EQ(before.lazy_added(), middle_game ? 1 : 0) << c.fen << ": " << c.why;
        EXPECT_EQ(before.full_added(), middle_game ? 0 : 1) << c.fen << ": " << c.why;
    }
}

// Linux: the first 17 moves of the game with more than 7930 of material;
// Windows: more than 7860 of material, however late in the game.
TEST(EvalDriver, OpeningFlag) {
    TestWorker worker;
    Worker& w = *worker;

    // The start position without two pawns.
    load(w, "rnbqkbnr/ppp1pppp/8/8/8/8/PPP1PPPP/RNBQKBNR w KQkq -");
    evaluate(w.pos, w.eval, -32000, 32000);
    EXPECT_EQ(w.eval.opening_phase, 1);
    clear_hash_tables();
    w.pos.game_ply = 80;
    evaluate(w.pos, w.eval, -32000, 32000);
    EXPECT_EQ(w.eval.opening_phase, for_build(0, 1));
    w.pos.game_ply = 0;
    // Without three pawns: no longer.
    load(w, "rnbqkbnr/ppp1pppp/8/8/8/8/PP2PPPP/RNBQKBNR w KQkq -");
    evaluate(w.pos, w.eval, -32000, 32000);
    EXPECT_EQ(w.eval.opening_phase, 0);
}

TEST(EvalDriver, MiddleGameLazyMargin) {
    TestWorker worker;
    Worker& w = *worker;

    // The start position without Black's b8 knight: m = 315 for White.
    const char* fen = "r1bqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -";
    load(w, fen);
    const int m = 315;
    Counters before(w.eval);
    EXPECT_EQ(evaluate(w.pos, w.eval, -32000, m - 151), m);  // m = beta + 151
    EXPECT_EQ(evaluate(w.pos, w.eval, m + 151, 32000), m);   // m = alpha - 151
    EXPECT_EQ(before.lazy_added(), 2);
    EXPECT_EQ(before.full_added(), 0);
    EXPECT_EQ(cache_entry(w).side, 0);  // a lazy answer is not stored

    before = Counters(w.eval);
    const int full = evaluate(w.pos, w.eval, -32000, m - 150);  // m = beta + 150: full
    EXPECT_EQ(before.full_added(), 1);
    EXPECT_EQ(before.lazy_added(), 0);
    EXPECT_NE(full, m);
    clear_hash_tables();
    before = Counters(w.eval);
    EXPECT_EQ(evaluate(w.pos, w.eval, m + 150, 32000), full);  // m = alpha - 150: full
    EXPECT_EQ(before.full_added(), 1);
}

TEST(EvalDriver, EndgameLazyMargin) {
    TestWorker worker;
    Worker& w = *worker;

    // A rook and three pawns against three pawns: m is a rook for White.
    load(w, "6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - -");
    const int m = piece_value[ROOK];
    Counters before(w.eval);
    EXPECT_EQ(evaluate(w.pos, w.eval, m + 316, 32000), m);   // m = alpha - 316
    EXPECT_EQ(evaluate(w.pos, w.eval, -32000, m - 316), m);  // m = beta + 316
    EXPECT_EQ(before.lazy_added(), 2);
    before = Counters(w.eval);
    const int full = evaluate(w.pos, w.eval, m + 315, 32000);  // m = alpha - 315: full
    EXPECT_EQ(before.full_added(), 1);
    EXPECT_NE(full, m);
}

TEST(EvalDriver, CacheHitIgnoresTheWindow) {
    TestWorker worker;
    Worker& w = *worker;

    load(w, "r2q2k1/5ppp/8/8/8/8/5PPP/3Q1RK1 w - -");
    const int score = evaluate(w.pos, w.eval, -32000, 32000);
    Counters before(w.eval);
    EXPECT_EQ(evaluate(w.pos, w.eval, score + 1000, score + 2000), score);
    EXPECT_EQ(evaluate(w.pos, w.eval, -32000, 32000), score);
    EXPECT_EQ(before.lazy_added(), 0);
    EXPECT_EQ(before.full_added(), 0);
}

TEST(EvalDriver, CacheSlotAndStore) {
    TestWorker worker;
    Worker& w = *worker;

    load(w, "r2q2k1/5ppp/8/8/8/8/5PPP/3Q1RK1 w - -");
    const int score = evaluate(w.pos, w.eval, -32000, 32000);
    // With 65536 entries the slot is the low 16 bits of key_lo; the
    // Windows build's 524288 entries take 19 bits.
    const uint32_t slot_mask = windows_build ? 0x7FFFF : 0xFFFF;
    ASSERT_EQ(static_cast<uint32_t>(eval_cache_entries), slot_mask + 1);
    const EvalCacheEntry& e = eval_cache[w.pos.key_lo & slot_mask];
    EXPECT_EQ(contents(e).key_lo, w.pos.key_lo);
    EXPECT_EQ(contents(e).key_hi, w.pos.key_hi);
    EXPECT_EQ(contents(e).score, score);
    EXPECT_EQ(contents(e).side, WHITE);

    store_eval(w.pos, 1234, BLACK);
    EXPECT_EQ(contents(e).score, 1234);
    EXPECT_EQ(contents(e).side, BLACK);
}

TEST(EvalDriver, CacheKeepsTheSidesApart) {
    TestWorker worker;
    Worker& w = *worker;

    // The same key with the other side to move (as the console's side
    // switch leaves it) is a different entry.
    load(w, MIDDLE_GAME_FEN);
    EXPECT_EQ(evaluate(w.pos, w.eval, -32000, 32000), MIDDLE_GAME_SCORE);
    w.pos.side = BLACK;
    Counters before(w.eval);
    EXPECT_EQ(evaluate(w.pos, w.eval, -32000, 32000), -MIDDLE_GAME_SCORE);
    EXPECT_EQ(before.full_added(), 1);
    w.pos.side = WHITE;
    EXPECT_EQ(evaluate(w.pos, w.eval, -32000, 32000), MIDDLE_GAME_SCORE);
    EXPECT_EQ(before.full_added(), 2);
}

// The score shown between searches is the whole-window score, and the
// cache slot it would fill keeps what it held: nothing, another
// position's entry, or this position's own.
TEST(EvalDriver, EvaluationWithoutStoringLeavesTheCacheAlone) {
    TestWorker worker;
    Worker& w = *worker;

    load(w, MIDDLE_GAME_FEN);
    clear_hash_tables();
    Counters before(w.eval);
    EXPECT_EQ(evaluate_without_storing(w.pos, w.eval), MIDDLE_GAME_SCORE);
    EXPECT_EQ(before.full_added(), 1);
    EXPECT_EQ(cache_entry(w).side, 0);
    EXPECT_EQ(cache_entry(w).score, 0);

    EvalCacheEntry& e = eval_cache_entry(w.pos);
    e.slot.store(uint64_t{0x5678} << 32 | 0x1234, pack_eval(77, BLACK));
    EXPECT_EQ(evaluate_without_storing(w.pos, w.eval), MIDDLE_GAME_SCORE);
    EXPECT_EQ(contents(e).key_lo, 0x1234u);
    EXPECT_EQ(contents(e).key_hi, 0x5678u);
    EXPECT_EQ(contents(e).score, 77);
    EXPECT_EQ(contents(e).side, BLACK);

    // A stored score of the position is the one shown, as evaluate()
    // answers from the cache.
    store_eval(w.pos, MIDDLE_GAME_SCORE + 5, WHITE);
    EXPECT_EQ(evaluate_without_storing(w.pos, w.eval), MIDDLE_GAME_SCORE + 5);
    EXPECT_EQ(contents(e).score, MIDDLE_GAME_SCORE + 5);
}

TEST(EvalDriver, EmptyScoreMarksAnEmptyEntry) {
    TestWorker worker;
    Worker& w = *worker;

    load(w, MIDDLE_GAME_FEN);
    store_eval(w.pos, -32000, WHITE);
    Counters before(w.eval);
    EXPECT_EQ(evaluate(w.pos, w.eval, -32000, 32000), MIDDLE_GAME_SCORE);
    EXPECT_EQ(before.full_added(), 1);
}

// The preparation pass: each side's men, the same men by type, the empty
// squares and the rear pawn of every file, as a plain walk over the board
// finds them, when the pawn cache is asked for the structure the first
// time and again when it answers from its entry.
TEST(EvalDriver, PreparationPassListsEveryMan) {
    TestWorker worker;
    Worker& w = *worker;

    const char* fens[] = {
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -",
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -",
        "QQQQQQQK/QQQQQQQ1/8/8/8/8/8/k7 b - -",
        "7k/8/8/8/8/8/8/K7 w - -",
        "4k3/PPP3PP/8/8/8/8/ppp3pp/4K3 w - -",
    };
    for (int pass = 0; pass < 2; pass++) {
        for (const char* fen : fens) {
            prepare(w, fen);
            for (int colour : {WHITE, BLACK}) {
                const MenSets& men = men_of(w.eval, colour);
                std::vector<int> expected_list, expected_type[7];
                int rear[10];
                for (int f = 0; f < 10; f++) rear[f] = colour == WHITE ? 8 : 1;
                for (int s = 21; s <= 98; s++) {
                    if (w.pos.board[s] == EMPTY || w.pos.board[s] == OFF_BOARD ||
                        w.pos.board[s] * colour < 0)
                        continue;
                    expected_list.push_back(s);
                    expected_type[w.pos.board[s] * colour].push_back(s);
                    if (w.pos.board[s] * colour != PAWN) continue;
                    const int f = file_of[s], r = rank_of[s];
                    rear[f] = colour == WHITE ? std::min(rear[f], r) : std::max(rear[f], r);
                }
                EXPECT_EQ(squares_of(men.all), expected_list) << fen;
                for (int t = PAWN; t <= KING; t++)
                    EXPECT_EQ(squares_of(men.type[t]), expected_type[t]) << fen << " type " << t;
                for (int f = 0; f < 10; f++)
                    EXPECT_EQ(
                        colour == WHITE ? w.eval.white_rear_pawn[f] : w.eval.black_rear_pawn[f],
                        rear[f])
                        << fen << " file " << f << " pass " << pass;
            }
            std::vector<int> expected_empty;
            for (int s = 21; s <= 98; s++)
                if (w.pos.board[s] == EMPTY) expected_empty.push_back(s);
            EXPECT_EQ(squares_of(w.eval.empty_squares), expected_empty) << fen;
        }
    }
}

TEST(EvalDriver, WorkingStateIsResetEvenOnACacheHit) {
    TestWorker worker;
    Worker& w = *worker;

    load(w, "r2q2k1/5ppp/8/8/8/8/5PPP/3Q1RK1 w - -");
    evaluate(w.pos, w.eval, -32000, 32000);
    w.eval.white_runners = 3;
    w.eval.white_runner_moves = 2;
    w.eval.white_shelter = 99;
    evaluate(w.pos, w.eval, -32000, 32000);
    EXPECT_EQ(w.eval.white_runners, 0);
    EXPECT_EQ(w.eval.white_runner_moves, 8);
    EXPECT_EQ(w.eval.white_shelter, 0);
}

TEST(EvalDriver, PieceImbalance) {
    TestWorker worker;
    Worker& w = *worker;

    // Linux: 160, 70 and 50 for a lead of 510, 315 and 185, or two minor
    // pieces more, in both stages. Windows: no tier above 315; 80 and 60
    // for a lead of 315 and 180 or two minor pieces more in the middle
    // game, 60 and 30 in the endgame.
    struct Case {
        int white_pm, black_pm, white_minors, black_minors;
        int linux_w, linux_b;
        int windows_w, windows_b, windows_w_eg, windows_b_eg;
    } cases[] = {
        {1500, 990, 0, 0, 160, 0, 80, 0, 60, 0},  // d = 510
        {990, 1500, 0, 0, 0, 160, 0, 80, 0, 60},  // d = -510
        {1305, 990, 0, 0, 70, 0, 80, 0, 60, 0},   // d = 315
        {990, 1305, 0, 0, 0, 70, 0, 80, 0, 60},   // d = -315
        {1304, 990, 0, 0, 50, 0, 60, 0, 30, 0},   // d = 314
        {1175, 990, 0, 0, 50, 0, 60, 0, 30, 0},   // d = 185
        {1174, 990, 0, 0, 0, 0, 60, 0, 30, 0},    // d = 184
        {990, 1175, 0, 0, 0, 50, 0, 60, 0, 30},   // d = -185
        {1170, 990, 0, 0, 0, 0, 60, 0, 30, 0},    // d = 180
        {990, 1170, 0, 0, 0, 0, 0, 60, 0, 30},    // d = -180
        {1169, 990, 0, 0, 0, 0, 0, 0, 0, 0},      // d = 179
        {1140, 1020, 2, 0, 50, 0, 60, 0, 30, 0},  // two minors against a rook: d = 120
        {1020, 1140, 0, 2, 0, 50, 0, 60, 0, 30},
        {1140, 1020, 3, 2, 0, 0, 0, 0, 0, 0},  // one minor more is not enough
    };
    for (const auto& c : cases) {
        w.eval.white_piece_material = c.white_pm;
        w.eval.black_piece_material = c.black_pm;
        for (bool endgame : {false, true}) {
            reset_piece_counts(w.eval);
            w.eval.white_knights = c.white_minors;
            w.eval.black_bishops = c.black_minors;
            int white_score = 0, black_score = 0;
            piece_imbalance(w.eval, white_score, black_score, endgame);
            EXPECT_EQ(white_score, for_build(c.linux_w, endgame ? c.windows_w_eg : c.windows_w))
                << c.white_pm << " " << c.black_pm << " " << endgame;
            EXPECT_EQ(black_score, for_build(c.linux_b, endgame ? c.windows_b_eg : c.windows_b))
                << c.white_pm << " " << c.black_pm << " " << endgame;
        }
    }
}

TEST(EvalDriver, TradingDown) {
    TestWorker worker;
    Worker& w = *worker;

    // 200 ahead or more: eight per piece on the board (three on Windows).
    const int per_piece = for_build(8, 3);
    load(w, "3r2k1/8/8/8/8/8/PP6/3RR1K1 w - -");
    int white_score = 0, black_score = 0;
    trading_down(w.pos, white_score, black_score);
    EXPECT_EQ(white_score, -3 * per_piece);
    EXPECT_EQ(black_score, 0);
    load(w, "3rr1k1/8/8/8/8/8/6PP/4R1K1 w - -");
    white_score = black_score = 0;
    trading_down(w.pos, white_score, black_score);
    EXPECT_EQ(white_score, 0);
    EXPECT_EQ(black_score, -3 * per_piece);
    load(w, "3r2k1/8/8/8/8/8/P7/3R2K1 w - -");
    white_score = black_score = 0;
    trading_down(w.pos, white_score, black_score);
    EXPECT_EQ(white_score, 0);
    EXPECT_EQ(black_score, 0);
}

// A whole ending with opposite bishops and a rook each, White a pawn up:
//   White: Bc1 -20 +10 (seven squares) = -10; Re1 2 +12 (eight squares) +10
//   +20 (open file) = 44; Kg1 -20; a2 4-12+30 (P for two pieces) = 22, no
//   rook behind it; f2 g2 h2 4 each; rook with four pawns +12. W = 48+12+100
//   Black: the same pieces, -10, 44, -20; f7 g7 h7 12; rook with three pawns
//   +24.                                                  B = 26+24+100
//   The bishops of opposite colours halve m = 100 although rooks remain.
TEST(EvalDriver, WindowsWholeEndingWithOppositeBishops) {
    TestWorker worker;
    Worker& w = *worker;

    WINDOWS_RULE_ONLY();
    load(w, "2b1r1k1/5ppp/8/8/8/8/P4PPP/2B1R1K1 w - -");
    EXPECT_EQ(evaluate(w.pos, w.eval, -32000, 32000), 50 + 160 - 150);
}

// Positions whose terms are all mirror images of each other score the same
// for the side to move when the board is mirrored. (The queen table, the
// endgame rook file terms, the dark-square outposts and some endings treat
// the colours differently on purpose, so these positions avoid them.)
TEST(EvalDriver, MirroredPositionsScoreAlike) {
    TestWorker worker;
    Worker& w = *worker;

    const char* fens[] = {
        "r1b2rk1/pppp1ppp/2n2n2/2b1p3/2B1P3/2N2N2/PPPP1PPP/R1B2RK1 w - -",
        "r4rk1/pp3ppp/2n1b3/2bpp3/4P3/1BN2N2/PPP2PPP/R4RK1 w - -",
        "6k1/1p3ppp/p3b3/3p4/3P4/P1N1P3/1P3PPP/6K1 b - -",
        "8/5pk1/6p1/8/3N4/6P1/5PK1/8 w - -",
        "8/p4k2/1p6/8/4P3/1P6/P4K2/8 b - -",
        "6k1/5ppp/8/3b4/8/2N5/5PPP/6K1 w - -",
        "8/8/3k4/3p4/8/2PK4/8/8 w - -",
        "4k3/8/8/8/8/8/PPP5/4K3 w - -",
    };
    for (const char* fen : fens) {
        load(w, fen);
        const int score = evaluate(w.pos, w.eval, -32000, 32000);
        load(w, mirror_fen(fen));
        EXPECT_EQ(evaluate(w.pos, w.eval, -32000, 32000), score) << fen << " / " << mirror_fen(fen);
    }
}

// In the middle game no term depends on the side to move: the other side
// to move sees the negated score.
TEST(EvalDriver, SideToMoveOnlyFlipsTheView) {
    TestWorker worker;
    Worker& w = *worker;

    const char* fens[] = {
        "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq -",
        "r2q1rk1/pp2bppp/2n1pn2/3p4/3P4/2NBPN2/PP3PPP/R2Q1RK1 w - -",
    };
    for (const char* fen : fens) {
        std::string text = fen;
        load(w, text);
        const int white = evaluate(w.pos, w.eval, -32000, 32000);
        text.replace(text.find(" w "), 3, " b ");
        load(w, text);
        EXPECT_EQ(evaluate(w.pos, w.eval, -32000, 32000), -white) << fen;
    }
}

}  // namespace
