// The Windows build's king terms: development counting only the minor
// pieces, the shelter read from the king's own square in every phase of the
// middle game (also for a king on the far edge, whose squares reach beyond
// the board's cells), and the king term without castling bonus. Values
// worked out by hand from the Windows rules.
#include "unit/eval_fixture.h"

#if VERDALO_WINDOWS

namespace {

using namespace eval_test;

TEST(EvalWindowsKing, DevelopmentInTheGame) {
    new_game();
    EXPECT_EQ(development_score(WHITE), 0);
    EXPECT_EQ(development_score(BLACK), 0);
    // 1.e4: the pawn on e4 +10; its move is no development.
    play("e2e4");
    EXPECT_EQ(development_score(WHITE), 10);
    // 1...e5 2.Ke2: the king has moved, -15 and no readiness.
    play("e7e5");
    play("e1e2");
    EXPECT_EQ(development_score(WHITE), -5);
    EXPECT_EQ(development_score(BLACK), 10);
}

struct DevelopmentCase {
    const char* fen;
    int white;
    int black;
    const char* why;
};

const DevelopmentCase development_cases[] = {
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", 0, 0,
     "set up from FEN: the touched e2 and d2 do not count"},
    {"r1bq1rk1/pppp1ppp/2n2n2/2b1p3/2B1P3/2N2N2/PPPP1PPP/R1BQ1RK1 w - -", 16, 16,
     "castled: readiness 3, b1 1, f1 1, g1 1, centre pawn 10"},
    {"rnbqk2r/pppp1ppp/5n2/2b1p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq -", 13, 13,
     "ready to castle: readiness 1, f1 1, g1 1, centre pawn 10"},
    {"rnbqkbnr/pppppppp/8/8/3PP3/8/PPP2PPP/RNBQKBNR b KQkq -", 10, 0,
     "both centre pawns: +10 once"},
    {"rnbqkbnr/ppp1pppp/8/8/3PP3/8/PPP2PPP/RNBQKBNR b KQkq -", 10, 0, "a pawn short: no penalty"},
    {"rnbqkbnr/pppppppp/8/8/8/3B4/PPPPPPPP/RN1QKBNR w KQkq -", -19, 0,
     "d2 blocked by the bishop on d3 -20; c1 touched +1"},
};

TEST(EvalWindowsKing, DevelopmentFromFen) {
    for (const auto& c : development_cases) {
        load(c.fen);
        EXPECT_EQ(development_score(WHITE), c.white) << c.fen << ": " << c.why;
        EXPECT_EQ(development_score(BLACK), c.black) << c.fen << ": " << c.why;
    }
}

struct ShelterCase {
    const char* fen;
    int value;  // king_shelter(WHITE), and king_shelter(BLACK) on the mirrored board
    const char* why;
};

// Per file beside and in front of the king: own pawn on the first square
// +10, else on the second +4, else -25 (no own pawn on the file) or -20;
// then -15 with no enemy pawn on the file, else -10 or -5 for an enemy pawn
// on the second or third square.
const ShelterCase shelter_cases[] = {
    {"6k1/5ppp/8/8/8/8/5PPP/6K1 w - -", 30, "f2 g2 h2: 10 each"},
    {"6k1/5ppp/8/8/8/6P1/5PBP/6K1 w - -", 32, "fianchetto: bishop +8, f 10, g3 4, h 10"},
    {"6k1/8/8/8/8/6p1/5PP1/6K1 w - -", -45, "f 10-15, g 10 and the enemy on g3 -10, h -25-15"},
    {"6k1/8/8/8/6p1/6P1/5P1P/6K1 w - -", -11, "f and h 10-15, g3 4 and the enemy on g4 -5"},
    {"6k1/5pp1/8/8/8/8/5PP1/7K w - -", -70,
     "king h1: g 10, h -25-15, and the border column beside it counts as a file without pawns"},
    {"5k2/5ppp/8/8/8/8/5PPP/5K2 w - -", -20, "king f1: e -25-15, f 10, g 10"},
    {"3k4/3p4/8/8/8/8/8/3K4 w - -", -30, "king d1: c and e hold no pawn, -15 each"},
    {"4k3/8/8/8/8/8/3PPP2/4K3 w - -", 0, "king e1: every file near it holds a pawn"},
    {"1k6/ppp5/8/8/8/8/PPP5/1K6 w - -", 30, "queenside: a2 b2 c2, 10 each"},
    {"1k6/ppp5/8/8/8/1P6/PBP5/1K6 w - -", 24, "queenside fianchetto: no bishop bonus, b3 4"},
    {"1k6/ppp5/8/8/8/8/PPP3B1/1K6 w - -", 30, "a bishop on g2 does not help a queenside king"},
    // A king on the far edge: the squares ahead of it reach beyond the
    // board's 120 cells and hold no pawn.
    {"6K1/8/8/8/8/8/6p1/k7 w - -", -105, "king g8: f and h -40, g -25 with the enemy pawn far"},
    {"7K/8/8/8/8/8/7p/k7 w - -", -105, "king h8: g and the border -40, h -25"},
    {"8/6K1/8/8/8/8/6p1/k7 w - -", -105, "king g7: the same"},
};

TEST(EvalWindowsKing, Shelter) {
    for (const auto& c : shelter_cases) {
        prepare(c.fen);
        EXPECT_EQ(king_shelter(WHITE), c.value) << c.fen << ": " << c.why;
        prepare(mirror_fen(c.fen));
        EXPECT_EQ(king_shelter(BLACK), c.value) << mirror_fen(c.fen) << ": " << c.why;
    }
}

TEST(EvalWindowsKing, FileShelter) {
    prepare("6k1/8/8/8/6p1/6P1/5P1P/6K1 w - -");
    EXPECT_EQ(file_shelter(WHITE, G1, -1), 10 - 15);
    EXPECT_EQ(file_shelter(WHITE, G1, 0), 4 - 5);
    EXPECT_EQ(file_shelter(WHITE, G1, 1), 10 - 15);
    // An own pawn further up the file: -20 instead of -25.
    prepare("6k1/8/8/8/7P/8/5PP1/6K1 w - -");
    EXPECT_EQ(file_shelter(WHITE, G1, 1), -20 - 15);
}

TEST(EvalWindowsKing, MiddleGameKingTerm) {
    prepare("6k1/5ppp/8/8/8/8/5PPP/6K1 w - -");
    white_shelter = king_shelter(WHITE);
    ASSERT_EQ(white_shelter, 30);
    // No castling bonus or penalty, whatever the enemy's pieces.
    black_piece_material = 2010;
    EXPECT_EQ(middle_game_king(G1, WHITE), 30);
    castled_white = 0;
    touched[E1] = 1;
    EXPECT_EQ(middle_game_king(G1, WHITE), 30);
    // The king table is the Linux one: e2 is -30 for White, e7 for Black.
    white_shelter = 0;
    EXPECT_EQ(middle_game_king(sq("e2"), WHITE), -30);
}

// The shelter counts in the opening phase as well: castled with a
// fianchetto, 8 + 10 + 4 + 10; the black king on e8 has pawns on d, e, f.
TEST(EvalWindowsKing, ShelterInTheOpening) {
    load("rnbqkbnr/pppppppp/8/8/8/5NP1/PPPPPPBP/RNBQ1RK1 w kq -");
    evaluate(-32000, 32000);
    EXPECT_EQ(opening_phase, 1);
    EXPECT_EQ(white_shelter, 32);
    EXPECT_EQ(black_shelter, 0);
}

}  // namespace

#endif
