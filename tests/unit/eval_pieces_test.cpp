// Piece terms: placement, mobility, centre control, trapped pieces, pieces
// attacked by pawns, outposts, the bishop pair and the rook pairs, with
// values worked out by hand from the rules, one column per build. The
// Windows build reads its knight table at the square itself, adds no
// centre-control sums, lets a piece that a pawn attacks keep its terms in
// the middle game, has trapped knights and its own rook file terms, bishop
// pair and rook pairs.
#include <iterator>

#include "support/worker.h"
#include "unit/eval_fixture.h"

namespace {

using namespace eval_test;

using Term = int (*)(const Position&, EvalState&, int, int);

struct PieceCase {
    const char* fen;
    const char* square;
    Term term;
    // The value for the piece in the position as given (white) and for the
    // mirrored piece on the mirrored board (black), on Linux and on Windows.
    int linux_white, linux_black, windows_white, windows_black;
    const char* why;
};

void check_piece_cases(Worker& w, const PieceCase* cases, size_t n) {
    for (size_t i = 0; i < n; i++) {
        const PieceCase& c = cases[i];
        const int white = for_build(c.linux_white, c.windows_white);
        const int black = for_build(c.linux_black, c.windows_black);
        if (white == NA) continue;
        prepare(w, c.fen);
        EXPECT_EQ(c.term(w.pos, w.eval, sq(c.square), WHITE), white) << c.fen << ": " << c.why;
        prepare(w, mirror_fen(c.fen));
        EXPECT_EQ(c.term(w.pos, w.eval, flip[sq(c.square)], BLACK), black)
            << mirror_fen(c.fen) << " (black): " << c.why;
    }
}

const PieceCase middle_game_cases[] = {
    // Linux: table 15, eight empty targets 16, centre 2+2+2+2; Windows: no
    // centre sum.
    {"7k/8/8/4N3/8/8/8/K7 w - -", "e5", middle_game_knight, 39, 39, 31, 31,
     "table 15 (e4 for Black too), eight targets 16"},
    // Windows reads b2 -10 for White, b7 -5 for Black.
    {"7k/8/8/8/8/8/1N6/K7 w - -", "b2", middle_game_knight, 7, 7, -2, 3,
     "four targets 8; Linux table -5 and centre 2+2"},
    {"k7/8/8/8/3B4/8/7K/8 w - -", "d4", middle_game_bishop, 44, 44, 32, 32,
     "table 10, thirteen squares 22, Linux centre 2+2+4+2+2"},
    // Trapped bishops: White's a7/b8 corner has its own Windows rule.
    {"7k/B1p5/1p6/8/8/8/8/7K w - -", "a7", middle_game_bishop, -120, -120, -100, -120,
     "a7 behind b6 and c7; Windows -100 for White"},
    {"7k/B7/1p6/8/8/8/8/7K w - -", "a7", middle_game_bishop, -80, -80, -15, -80,
     "a7 shut in by b6; Windows: White's a7 with b6 alone is free, table -10, one square -5"},
    {"1B5k/2p5/1p6/8/8/8/8/7K w - -", "b8", middle_game_bishop, -120, -120, -100, -120,
     "b8 behind c7 and b6"},
    {"1B5k/2p5/8/8/8/8/8/7K w - -", "b8", middle_game_bishop, -15, -15, -15, -15,
     "b8 with c7 alone is free: table -10, one square -5"},
    {"7k/8/B7/1p6/8/8/8/K7 w - -", "a6", middle_game_bishop, -50, -50, -50, -50, "a6 behind b5"},
    {"k7/8/7B/6p1/8/8/8/K7 w - -", "h6", middle_game_bishop, -50, -50, -50, -50, "h6 behind g5"},
    {"k7/5p1B/6p1/8/8/8/8/K7 w - -", "h7", middle_game_bishop, -120, -120, -120, -120,
     "h7 behind g6, f7"},
    {"k7/7B/6p1/8/8/8/8/K7 w - -", "h7", middle_game_bishop, -80, -80, -80, -80, "h7 behind g6"},
    {"k5B1/5p2/6p1/8/8/8/8/K7 w - -", "g8", middle_game_bishop, -120, -120, -120, -120,
     "g8 behind f7, g6"},
    {"7k/1p6/B7/1p6/8/8/8/K7 w - -", "a6", middle_game_bishop, 0, 0, -20, -20,
     "a6 behind b5 but attacked by b7: Linux nothing; Windows no trap test, table -10, no "
     "square -10"},
    // Trapped knights, a Windows rule.
    {"7k/Np6/p7/8/8/8/8/K7 w - -", "a7", middle_game_knight, NA, NA, -60, -60,
     "a7 behind b7 and a6"},
    {"7k/Np6/2p5/8/8/8/8/K7 w - -", "a7", middle_game_knight, NA, NA, -60, -60,
     "a7 behind b7 and c6"},
    {"7k/Np6/8/8/8/8/8/K7 w - -", "a7", middle_game_knight, NA, NA, -26, -26,
     "a7 with b7 alone is free: table -30, three targets 4"},
    {"7k/6pN/5p2/8/8/8/8/K7 w - -", "h7", middle_game_knight, NA, NA, -60, -60,
     "h7 behind g7 and f6"},
    {"7k/6pN/7p/8/8/8/8/K7 w - -", "h7", middle_game_knight, NA, NA, -60, -60,
     "h7 behind g7 and h6"},
    {"N6k/p7/8/8/8/8/8/K7 w - -", "a8", middle_game_knight, NA, NA, -50, -50, "a8 with a7"},
    {"N6k/2p5/8/8/8/8/8/K7 w - -", "a8", middle_game_knight, NA, NA, -50, -50, "a8 with c7"},
    {"k6N/6p1/8/8/8/8/8/K7 w - -", "h8", middle_game_knight, NA, NA, -50, -50, "h8 with g7"},
    {"k6N/7p/8/8/8/8/8/K7 w - -", "h8", middle_game_knight, NA, NA, -50, -50, "h8 with h7"},
    // Rooks shut in by their king.
    {"k7/8/8/8/8/8/8/6KR w - -", "h1", middle_game_rook, -80, -80, -70, -70,
     "shut in by its king on g1"},
    {"7k/8/8/8/8/8/6R1/5K2 w - -", "g2", middle_game_rook, -80, -80, -70, -70,
     "g2 with the king on f1"},
    {"7k/8/8/8/8/8/8/RK6 w - -", "a1", middle_game_rook, -80, -80, -70, -70,
     "a1 with the king on b1"},
    {"7k/8/8/8/8/7p/6R1/5K2 w - -", "g2", middle_game_rook, 0, 0, 59, 59,
     "attacked by h3: Linux nothing; Windows no trap test, table 0, fourteen squares 24, "
     "open file by the king +15+20"},
    {"7k/8/8/8/8/8/7K/7R w - -", "h1", middle_game_rook, 65, 65, 40, 40,
     "free: table -5, seven squares 10, open file by the king Linux +20+40, Windows +15+20"},
    {"k7/3R4/8/8/8/8/8/7K w - -", "d7", middle_game_rook, 109, 109, 71, 71,
     "table 8 (Windows 2), seventh +15, fourteen squares 24, open file far from the king "
     "+10+40 (Windows +10+20), Linux centre 12"},
    {"k7/3p4/8/8/3R4/8/8/7K w - -", "d4", middle_game_rook, 48, 48, 32, 32,
     "table 2, twelve squares 20, an enemy pawn on the file: +10 only; Linux centre 16"},
    // Queens.
    {"7k/8/8/8/8/8/4Q3/K7 w - -", "e2", middle_game_queen, 22, 22, 4, 4,
     "table 0, 23 squares 16, six steps from the king -12, Linux centre 18"},
    {"k7/8/3p4/4Q3/8/8/8/K7 w - -", "e5", middle_game_queen, 0, 0, 0, 0, "attacked by d6: nothing"},
    // A knight attacked by a pawn: nothing on Linux; on Windows it keeps
    // its table and mobility.
    {"7k/8/3p4/4N3/3P4/8/8/K7 w - -", "e5", middle_game_knight, 0, 0, 31, 31,
     "attacked by the d6 pawn"},
};

TEST(EvalPieces, MiddleGameTerms) {
    TestWorker worker;
    Worker& w = *worker;

    check_piece_cases(w, middle_game_cases, std::size(middle_game_cases));
}

const PieceCase endgame_cases[] = {
    {"7k/8/8/4N3/8/8/8/K7 w - -", "e5", endgame_knight, 31, 31, 31, 31, "table 15, mobility 16"},
    {"7k/8/8/8/8/8/1N6/K7 w - -", "b2", endgame_knight, 3, 3, -2, 3,
     "mobility 8; Linux b2 -5, Windows b2 -10 / b7 -5"},
    {"k7/8/8/8/3B4/8/7K/8 w - -", "d4", endgame_bishop, 32, 32, 32, 32, "table 10, mobility 22"},
    // Rook file terms: on Linux they differ by colour, on Windows not.
    {"4k3/8/8/8/3R4/8/8/7K b - -", "d4", endgame_rook, 76, 66, 56, 56,
     "open file beside the enemy king: table 2, fourteen squares 24; Linux White +50, Black "
     "+40; Windows +10+20"},
    {"3k4/8/8/8/3R4/8/8/7K b - -", "d4", endgame_rook, 74, 64, 59, 59,
     "open file of the enemy king: table 2, thirteen squares 22; Linux +50 / +40; Windows "
     "+15+20"},
    {"7k/8/8/8/R7/8/8/1K6 b - -", "a4", endgame_rook, 59, 29, 49, 49,
     "open file far from the king: table -5, fourteen squares 24; Linux White +40, Black +10; "
     "Windows +10+20"},
    {"4k3/8/3p4/8/3R4/8/8/7K b - -", "d4", endgame_rook, 40, 30, 30, 30,
     "enemy pawn on the file beside the king: table 2, eleven squares 18; Linux White +20, "
     "Black +10; Windows +10"},
    // On the h-file the rays end at the board's edge, as on the a-file.
    {"k7/8/8/8/7R/8/8/6K1 b - -", "h4", endgame_rook, 59, 29, 49, 49,
     "the a4 case seen from the other edge"},
    {"k7/8/8/8/8/8/7B/1K6 w - -", "h2", endgame_bishop, 5, 5, 0, 0,
     "seven squares 10; Linux table -5, Windows -10"},
    {"7k/8/p7/8/R7/8/8/1K6 b - -", "a4", endgame_rook, 23, 23, 23, 23,
     "enemy pawn on the file, far from the king: table -5, eleven squares 18, +10"},
    {"7k/R7/8/8/8/8/8/1K6 b - -", "a7", endgame_rook, 74, 44, 64, 64,
     "seventh rank +15: table -5, fourteen squares 24, open file far Linux +40 / +10, Windows "
     "+10+20"},
    // The queen table is read at the square itself by both colours: g2 is
    // 0, g7 is -5.
    {"7K/k7/8/8/8/8/6Q1/8 w - -", "g2", endgame_queen, -2, -7, -2, -7,
     "table, 23 squares 16, six steps from the king -18"},
    {"7k/8/3p4/4N3/8/8/8/K7 w - -", "e5", endgame_knight, 0, 0, 0, 0,
     "attacked by a pawn: no terms in the endgame"},
    // The Windows rook table has 2 on the d and e files of the seventh rank
    // too (Linux 8): White's e7, and Black's e2 on the mirrored board.
    {"8/4R3/7k/8/PP3P2/3p4/4p3/R3K3 b - -", "e7", endgame_rook, NA, NA, 47, 47,
     "table 2, twelve squares 20, seventh +15, an enemy pawn on the file +10"},
};

TEST(EvalPieces, EndgameTerms) {
    TestWorker worker;
    Worker& w = *worker;
    check_piece_cases(w, endgame_cases, std::size(endgame_cases));
}

TEST(EvalPieces, WindowsRookOnTheSeventhReadsTwoOnTheCentreFiles) {
    TestWorker worker;
    Worker& w = *worker;

    WINDOWS_RULE_ONLY();
    // The rook table has 2 on the d and e files of every rank, the seventh
    // included: White's e7 and Black's e2 alike.
    struct Case {
        const char* fen;
        const char* square;
        int colour;
        int value;
        const char* why;
    } cases[] = {
        {"8/4R3/7k/8/PP3P2/3p4/4p3/R3K3 b - -", "e7", WHITE, 47,
         "table 2, twelve squares 20, seventh +15, an enemy pawn on the file +10"},
        {"4k3/8/3p2p1/2R1pp2/5P2/3PP3/4r3/3K4 w - -", "e2", BLACK, 29,
         "table 2, eight squares 12, seventh +15, an own pawn on the file: nothing"},
    };
    for (const auto& c : cases) {
        prepare(w, c.fen);
        EXPECT_EQ(endgame_rook(w.pos, w.eval, sq(c.square), c.colour), c.value)
            << c.fen << ": " << c.why;
        prepare(w, mirror_fen(c.fen));
        EXPECT_EQ(endgame_rook(w.pos, w.eval, flip[sq(c.square)], -c.colour), c.value)
            << mirror_fen(c.fen) << " (mirrored): " << c.why;
    }
}

TEST(EvalPieces, KnightAtHomeInTheInitialPosition) {
    TestWorker worker;
    Worker& w = *worker;

    new_game_with_tables(w.pos);
    prepare_evaluation(w.pos, w.eval);
    reset_piece_counts(w.eval);
    w.eval.opening_phase = 1;
    // a3 and c3 are its only empty targets: mobility 0. Linux: table -20,
    // c3 is worth 2; Windows: table -30, no centre.
    EXPECT_EQ(middle_game_knight(w.pos, w.eval, B1, WHITE), for_build(-20 + 0 + 2, -30));
    EXPECT_EQ(w.eval.white_slots.knight[0], B1);
    EXPECT_EQ(w.eval.white_knights, 1);
    EXPECT_EQ(middle_game_knight(w.pos, w.eval, B8, BLACK), for_build(-20 + 0 + 2, -30));
}

TEST(EvalPieces, PieceAttackedByPawn) {
    TestWorker worker;
    Worker& w = *worker;

    // Linux: the knight gets nothing and is no outpost candidate. Windows:
    // it keeps its table and mobility and stays an outpost candidate, not
    // safe from d6 but supported by d4, 16/2 + 16; a single attacked piece
    // costs nothing.
    prepare(w, "7k/8/3p4/4N3/3P4/8/8/K7 w - -");
    EXPECT_EQ(middle_game_knight(w.pos, w.eval, sq("e5"), WHITE), for_build(0, 31));
    EXPECT_EQ(w.eval.white_knights, 1);
    EXPECT_EQ(w.eval.white_pawn_attacks, 3);
    EXPECT_EQ(w.eval.white_slots.knight[0], for_build(0, sq("e5")));
    EXPECT_EQ(outposts(w.pos, w.eval, WHITE), for_build(0, 24));
    EXPECT_EQ(pawn_attack_penalty(w.eval, WHITE), for_build(9, 0));

    // A queen is recorded even when attacked, and weighs 9.
    prepare(w, "k7/8/3p4/4Q3/8/8/8/K7 w - -");
    EXPECT_EQ(middle_game_queen(w.pos, w.eval, sq("e5"), WHITE), 0);
    EXPECT_EQ(w.eval.white_slots.queen, sq("e5"));
    EXPECT_EQ(pawn_attack_penalty(w.eval, WHITE), for_build(27, 0));
}

TEST(EvalPieces, WindowsPawnAttackPenaltyNeedsTwoAttackedPieces) {
    TestWorker worker;
    Worker& w = *worker;

    WINDOWS_RULE_ONLY();
    // Two attacked pieces cost 3 per weight point: knight 3, rook 5.
    prepare(w, "7k/8/3p4/2R1N3/8/8/8/K7 w - -");
    man_loops(w, false);
    EXPECT_EQ(w.eval.white_pawn_attacks, 8);
    EXPECT_EQ(pawn_attack_penalty(w.eval, WHITE), 24);
    prepare(w, mirror_fen("7k/8/3p4/2R1N3/8/8/8/K7 w - -"));
    man_loops(w, false);
    EXPECT_EQ(pawn_attack_penalty(w.eval, BLACK), 24);
    // The same in the endgame, where the pieces lose their terms.
    prepare(w, "7k/8/3p4/2R1N3/8/8/8/K7 w - -");
    man_loops(w, true);
    EXPECT_EQ(pawn_attack_penalty(w.eval, WHITE), 24);
    prepare(w, "7k/8/3p4/4N3/8/8/8/K7 w - -");
    man_loops(w, true);
    EXPECT_EQ(w.eval.white_pawn_attacks, 3);
    EXPECT_EQ(pawn_attack_penalty(w.eval, WHITE), 0);

    // An attacked queen weighs 9 and is still recorded.
    prepare(w, "k7/8/3p4/2N1Q3/8/8/8/K7 w - -");
    man_loops(w, false);
    EXPECT_EQ(w.eval.white_slots.queen, sq("e5"));
    EXPECT_EQ(pawn_attack_penalty(w.eval, WHITE), 3 * 12);
}

TEST(EvalPieces, QueenInTheOpening) {
    TestWorker worker;
    Worker& w = *worker;

    // Linux: a queen beyond its first two ranks gets -20 and nothing else.
    // Windows: table 0, 25 squares 16, five steps from the king -10, and
    // -20 for White's sortie before castling.
    prepare(w, "7k/8/8/8/8/4Q3/8/K7 w - -");
    w.eval.opening_phase = 1;
    w.pos.castled_white = 0;
    EXPECT_EQ(middle_game_queen(w.pos, w.eval, sq("e3"), WHITE), for_build(-20, 6 - 20));
    // Black's sortie costs 30 on Windows.
    prepare(w, mirror_fen("7k/8/8/8/8/4Q3/8/K7 w - -"));
    w.eval.opening_phase = 1;
    w.pos.castled_black = 0;
    EXPECT_EQ(middle_game_queen(w.pos, w.eval, sq("e6"), BLACK), for_build(-20, 6 - 30));
    // On the side's first two ranks there is no penalty.
    prepare(w, "7k/8/8/8/8/8/4Q3/K7 w - -");
    w.eval.opening_phase = 1;
    w.pos.castled_white = 0;
    EXPECT_EQ(middle_game_queen(w.pos, w.eval, sq("e2"), WHITE), for_build(0, 4));
    EXPECT_EQ(w.eval.white_slots.queen, sq("e2"));
}

TEST(EvalPieces, WindowsQueenSortieOnlyBeforeCastling) {
    TestWorker worker;
    Worker& w = *worker;

    WINDOWS_RULE_ONLY();
    prepare(w, "7k/8/8/8/8/4Q3/8/K7 w - -");
    w.eval.opening_phase = 1;
    w.pos.castled_white = 1;
    EXPECT_EQ(middle_game_queen(w.pos, w.eval, sq("e3"), WHITE), 6);
    w.eval.opening_phase = 0;
    w.pos.castled_white = 0;
    EXPECT_EQ(middle_game_queen(w.pos, w.eval, sq("e3"), WHITE), 6);
}

TEST(EvalPieces, RookInTheOpening) {
    TestWorker worker;
    Worker& w = *worker;

    // Linux: only its table value; Windows: its file terms in every phase
    // (table 2, seventh +15, fourteen squares 24, +10+20).
    prepare(w, "k7/3R4/8/8/8/8/8/7K w - -");
    w.eval.opening_phase = 1;
    EXPECT_EQ(middle_game_rook(w.pos, w.eval, sq("d7"), WHITE), for_build(8, 71));
    EXPECT_EQ(w.eval.white_slots.rook[0], 0);
}

struct OutpostCase {
    const char* fen;
    const char* square;
    // White as given and Black mirrored, by build; the Linux dark-square
    // test reads the square itself.
    int linux_white, linux_black, windows_white, windows_black;
    const char* why;
};

const OutpostCase outpost_cases[] = {
    {"7k/8/8/4N3/3P4/8/8/K7 w - -", "e5", 40, 40, 40, 40,
     "protected, safe, no enemy minor: 16+16+8"},
    {"7k/8/b7/4N3/3P4/8/8/K7 w - -", "e5", 40, 24, 40, 40,
     "one enemy bishop: Linux full on the dark e5 (the mirrored e4 is light); Windows full, "
     "the bishop is on the other colour"},
    {"7k/8/8/4N3/3P4/8/8/K5b1 w - -", "e5", 40, 24, 24, 24,
     "one enemy bishop on the outpost's colour: Linux full on dark e5; Windows 16+8"},
    {"7k/8/bb6/4N3/3P4/8/8/K7 w - -", "e5", 24, 24, 24, 24, "two enemy bishops: 16+8"},
    {"7k/8/n7/4N3/3P4/8/8/K7 w - -", "e5", 24, 24, 24, 24, "an enemy knight: 16+8"},
    {"7k/8/b7/3N4/4P3/8/8/K7 w - -", "d5", 24, 40, 24, 24,
     "one enemy bishop, light d5: 16+8 (Linux: the mirrored d4 is dark); Windows: d5 and a6 "
     "both light"},
    {"7k/8/8/3N4/4P3/8/8/K7 w - -", "d5", 40, 40, 40, 40, "no enemy minor, light square: 16+16+8"},
    {"7k/5p2/8/4N3/3P4/8/8/K7 w - -", "e5", 24, 24, 24, 24, "f7 can still come: base 0, 16+8"},
    {"7k/8/4p3/4N3/8/8/8/K7 w - -", "e5", 40, 40, 40, 40,
     "an enemy pawn in front counts as support"},
    {"7k/8/8/4N3/8/8/8/K7 w - -", "e5", 16, 16, 16, 16, "safe but unsupported: 16"},
    {"7k/8/8/8/3N4/4P3/8/K7 w - -", "d4", 25, 25, 25, 25, "fourth rank: 10+10+5"},
    {"k7/8/8/4B3/3P4/8/8/K7 w - -", "e5", 40, 40, 40, 40, "bishops use the same table"},
    {"7k/8/8/8/8/2N5/8/K7 w - -", "c3", 0, 0, 0, 0, "no outpost value"},
    // On Linux an attacked knight is not recorded.
    {"7k/8/3p4/4N3/3P4/8/8/K7 w - -", "e5", NA, NA, 24, 24,
     "attacked by d6, yet supported: 0+16+8"},
};

TEST(EvalPieces, Outposts) {
    TestWorker worker;
    Worker& w = *worker;

    for (const auto& c : outpost_cases) {
        for (int colour : {WHITE, BLACK}) {
            const int expected = colour == WHITE ? for_build(c.linux_white, c.windows_white)
                                                 : for_build(c.linux_black, c.windows_black);
            if (expected == NA) continue;
            prepare(w, colour == WHITE ? c.fen : mirror_fen(c.fen));
            man_loops(w, false);
            EXPECT_EQ(outposts(w.pos, w.eval, colour), expected)
                << c.fen << (colour == WHITE ? "" : " mirrored") << ": " << c.why;
            EXPECT_EQ(outpost_bonus(w.pos, w.eval,
                                    colour == WHITE ? sq(c.square) : flip[sq(c.square)], colour),
                      expected);
        }
    }
}

TEST(EvalPieces, FirstAndLastKnightsAreRecorded) {
    TestWorker worker;
    Worker& w = *worker;

    prepare(w, "7k/8/8/8/8/8/8/NNNK4 w - -");
    man_loops(w, false);
    EXPECT_EQ(w.eval.white_knights, 3);
    EXPECT_EQ(w.eval.white_slots.knight[0], A1);
    EXPECT_EQ(w.eval.white_slots.knight[1], C1);
}

TEST(EvalPieces, BishopPair) {
    TestWorker worker;
    Worker& w = *worker;

    // Linux by the enemy's knights and bishops, more in the endgame; Windows
    // by the enemy's bishops alone, the same in both stages.
    struct Case {
        int enemy_knights, enemy_bishops, linux_middle_game, linux_endgame, windows;
    } cases[] = {{0, 0, 50, 80, 30}, {1, 0, 40, 60, 30}, {2, 0, 40, 60, 30},
                 {0, 1, 30, 40, 10}, {1, 1, 30, 40, 10}, {0, 2, 30, 40, 0}};
    for (const auto& c : cases) {
        reset_piece_counts(w.eval);
        w.eval.white_bishops = 2;
        w.eval.black_knights = c.enemy_knights;
        w.eval.black_bishops = c.enemy_bishops;
        EXPECT_EQ(bishop_pair(w.eval, WHITE, false), for_build(c.linux_middle_game, c.windows));
        EXPECT_EQ(bishop_pair(w.eval, WHITE, true), for_build(c.linux_endgame, c.windows));
        w.eval.white_bishops = 1;
        EXPECT_EQ(bishop_pair(w.eval, WHITE, false), 0);
    }
}

struct RookPairCase {
    const char* fen;
    // Linux counts the rook pairs in the middle game only.
    int linux_middle_game, windows_middle_game, windows_endgame;
    const char* why;
};

const RookPairCase rook_pair_cases[] = {
    {"6k1/8/8/8/8/8/3R4/3R2K1 w - -", 30, 30, 30, "doubled on an open file"},
    {"6k1/8/8/8/3P4/8/3R4/3R2K1 w - -", 0, 0, 30,
     "doubled behind an own pawn: only the Windows endgame drops the file condition"},
    {"6k1/8/8/8/3p4/8/3R4/3R2K1 w - -", 0, 30, 30,
     "an enemy pawn on the file: Linux needs the file free of all pawns"},
    {"6k1/8/8/8/8/2p5/3R4/3R2K1 w - -", 0, 30, 30,
     "the rook attacked by c3: Linux does not record it, Windows counts it"},
    {"6k1/2R1R3/8/8/8/8/8/6K1 w - -", 30, 30, 30, "both on the seventh, king at home"},
    {"8/2R1R3/6k1/8/8/8/8/6K1 w - -", 10, 30, 10, "both on the seventh, king out"},
    {"6k1/2R1R3/8/8/8/8/2P5/6K1 w - -", 30, 0, 30,
     "an own pawn on the first rook's file: Windows needs that file free in the middle game"},
    {"6k1/2R1R3/8/8/8/8/4P3/6K1 w - -", 30, 30, 30, "an own pawn on the second rook's file only"},
    {"6k1/8/8/8/8/8/3Q4/3R2K1 w - -", 20, 20, 20, "rook and queen on an open file"},
    {"6k1/8/8/8/3P4/8/3Q4/3R2K1 w - -", 0, 0, 20, "rook and queen behind an own pawn"},
    {"6k1/2Q1R3/8/8/8/8/8/6K1 w - -", 30, 30, 30, "rook and queen on the seventh, king at home"},
    {"8/2Q1R3/6k1/8/8/8/8/6K1 w - -", 30, 30, 10, "rook and queen on the seventh, king out"},
    {"6k1/2Q1R3/8/8/8/8/4P3/6K1 w - -", 30, 0, 30,
     "rook and queen, an own pawn on the rook's file"},
    {"6k1/8/8/8/8/8/8/3R2K1 w - -", 0, 0, 0, "a single rook"},
};

TEST(EvalPieces, RookPairs) {
    TestWorker worker;
    Worker& w = *worker;

    for (const auto& c : rook_pair_cases) {
        for (bool endgame : {false, true}) {
            const int expected = endgame ? for_build(NA, c.windows_endgame)
                                         : for_build(c.linux_middle_game, c.windows_middle_game);
            if (expected == NA) continue;
            prepare(w, c.fen);
            man_loops(w, endgame);
            EXPECT_EQ(rook_pairs(w.pos, w.eval, WHITE, endgame), expected)
                << c.fen << (endgame ? " endgame: " : ": ") << c.why;
            prepare(w, mirror_fen(c.fen));
            man_loops(w, endgame);
            EXPECT_EQ(rook_pairs(w.pos, w.eval, BLACK, endgame), expected)
                << mirror_fen(c.fen) << (endgame ? " endgame: " : ": ") << c.why;
        }
    }
    // Of three rooks the first and the last in square order count: a1 and
    // a2 for White; on the mirrored board a7 and d8 for Black.
    prepare(w, "6k1/8/8/8/8/8/R7/R2R2K1 w - -");
    man_loops(w, false);
    EXPECT_EQ(rook_pairs(w.pos, w.eval, WHITE, false), 30);
    prepare(w, mirror_fen("6k1/8/8/8/8/8/R7/R2R2K1 w - -"));
    man_loops(w, false);
    EXPECT_EQ(rook_pairs(w.pos, w.eval, BLACK, false), 0);
    // In the opening phase Linux records no rooks; Windows counts them.
    prepare(w, "6k1/8/8/8/8/8/3R4/3R2K1 w - -");
    w.eval.opening_phase = 1;
    man_loops(w, false);
    EXPECT_EQ(rook_pairs(w.pos, w.eval, WHITE, false), for_build(0, 30));
}

TEST(EvalPieces, PawnCountAdjustments) {
    TestWorker worker;
    Worker& w = *worker;

    // Two knights with five pawns: 0 each.
    prepare(w, "7k/8/8/8/8/8/PPPPP3/1N4NK w - -");
    man_loops(w, false);
    EXPECT_EQ(pawn_count_adjustments(w.pos, w.eval, WHITE), 0);
    // A knight and a rook without pawns: -30 + 60.
    prepare(w, "7k/8/8/8/8/8/8/1N3R1K w - -");
    man_loops(w, false);
    EXPECT_EQ(pawn_count_adjustments(w.pos, w.eval, WHITE), 30);
    // Eight pawns: knights +18, rooks -36, attacked or not.
    new_game_with_tables(w.pos);
    prepare_evaluation(w.pos, w.eval);
    reset_piece_counts(w.eval);
    man_loops(w, false);
    EXPECT_EQ(pawn_count_adjustments(w.pos, w.eval, WHITE), 2 * 18 - 2 * 36);
    EXPECT_EQ(pawn_count_adjustments(w.pos, w.eval, BLACK), 2 * 18 - 2 * 36);
}

}  // namespace
