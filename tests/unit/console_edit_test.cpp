// Edit mode: the words, the recount after replaced men, the refusals, the
// end of input and the state it leaves.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "interface/edit.h"
#include "position/position.h"
#include "position/setup.h"
#include "search/limits.h"
#include "search/search.h"
#include "support/console_io.h"
#include "support/worker.h"

namespace {

// Runs edit mode on the given input and returns what it printed.
std::string edit(Worker& w, const std::string& input) {
    // The input must be in place before the capture starts, because edit_position takes its words
    // from standard input.
    feed_stdin(input);
    return captured_output([&] { edit_position(w); });
}

// compute_key overwrites both key halves in the position, so the stored ones are saved first.
// Afterwards the position holds the recomputed key, whatever the result.
bool key_is_fresh(Position& pos) {
    const uint32_t lo = pos.key_lo, hi = pos.key_hi;
    compute_key(pos);
    return lo == pos.key_lo && hi == pos.key_hi;
}

// This check destroys the position: it copies the board, starts a new game in the same object and
// compares the two. Call it after all other checks on that position. It compares the board alone,
// border cells included, not the side to move or the castling state.
bool is_initial_board(Position& pos) {
    int b[120];
    for (int s = 0; s < 120; s++) b[s] = pos.board[s];
    new_game_with_tables(pos);
    for (int s = 0; s < 120; s++)
        if (b[s] != pos.board[s]) return false;
    return true;
}

TEST(EditPosition, KingsAndAPawn) {
    TestWorker worker;
    Worker& w = *worker;

    new_game_with_tables(w.pos);
    // Both limits get values that the checks below can recognise, so a write to either by edit
    // mode would show.
    w.limits.time_per_move = 7000;
    w.limits.depth_limit = 5;
    EXPECT_EQ(edit(w, "#\nKe1\nPe2\nc\nKe8\n.\n"), "");
    EXPECT_EQ(w.pos.board[E1], KING);
    EXPECT_EQ(w.pos.board[35], PAWN);  // e2
    EXPECT_EQ(w.pos.board[E8], -KING);
    EXPECT_EQ(w.pos.white_king_sq, E1);
    EXPECT_EQ(w.pos.black_king_sq, E8);
    // The king counts neither as material nor as a piece, so king and pawn give 100, one pawn and
    // no pieces.
    EXPECT_EQ(w.pos.white_material, 100);
    EXPECT_EQ(w.pos.white_pawns, 1);
    EXPECT_EQ(w.pos.white_pieces, 0);
    EXPECT_EQ(w.pos.black_material, 0);
    EXPECT_EQ(w.pos.side, WHITE);
    EXPECT_EQ(w.pos.ep_square, 0);
    EXPECT_EQ(w.pos.game_ply, 0);
    EXPECT_EQ(w.limits.depth_limit, 5) << "the depth limit is no part of the position";
    EXPECT_EQ(w.limits.time_per_move, 7000) << "the budget is no part of the position";
    EXPECT_EQ(w.pos.castled_white, 1);
    EXPECT_EQ(w.pos.castled_black, 1);
    // The range 21 to 98 also runs over the border columns of the 120-cell board, which on_board
    // filters out.
    for (int s = 21; s <= 98; s++)
        if (on_board(s)) {
            EXPECT_EQ(w.pos.touched[s], 1) << s;
        }
    EXPECT_TRUE(key_is_fresh(w.pos));
}

TEST(EditPosition, WordsOnOneLineAndSmallLetters) {
    TestWorker worker;
    Worker& w = *worker;

    new_game_with_tables(w.pos);
    // Blanks separate words as well as line ends do, and the case of "C" and of the man's letter
    // makes no difference. After "C" the men are Black's, so the rook on h8 is stored negative.
    EXPECT_EQ(edit(w, "# ke1 qd1 C Ke8 rh8 .\n"), "");
    EXPECT_EQ(w.pos.board[D1], QUEEN);
    EXPECT_EQ(w.pos.board[H8], -ROOK);
    EXPECT_EQ(w.pos.white_pieces, 1);
    EXPECT_EQ(w.pos.black_material, piece_value[ROOK]);
}

TEST(EditPosition, AReplacedManIsNoLongerCounted) {
    TestWorker worker;
    Worker& w = *worker;

    new_game_with_tables(w.pos);
    // Counting each word as it is read would give White a queen, a pawn, a knight and a rook. On
    // the board d2 went from pawn to knight, and d1 from queen to rook to Black's queen, so White
    // keeps only the knight besides the king.
    EXPECT_EQ(edit(w, "# Ke1 Qd1 Pd2 Nd2 Rd1 c Ke8 Qd1 .\n"), "");
    EXPECT_EQ(w.pos.board[D1], -QUEEN);
    EXPECT_EQ(w.pos.board[34], KNIGHT);
    EXPECT_EQ(w.pos.white_material, piece_value[KNIGHT]);
    EXPECT_EQ(w.pos.white_pieces, 1);
    EXPECT_EQ(w.pos.white_pawns, 0);
    EXPECT_EQ(w.pos.black_material, piece_value[QUEEN]);
    EXPECT_EQ(w.pos.black_pieces, 1);
}

TEST(EditPosition, WithoutClearingTheMenAreAddedToThePosition) {
    TestWorker worker;
    Worker& w = *worker;

    new_game_with_tables(w.pos);
    // Without "#" the board is kept. The queen takes the place of the e2 pawn, so the pawns drop
    // from 8 to 7 and the pieces rise from 7 to 8, kings not counted.
    EXPECT_EQ(edit(w, "Qe2\n.\n"), "");
    EXPECT_EQ(w.pos.board[35], QUEEN);
    EXPECT_EQ(w.pos.board[D1], QUEEN);
    EXPECT_EQ(w.pos.board[E8], -KING);
    EXPECT_EQ(w.pos.white_pawns, 7);
    EXPECT_EQ(w.pos.white_pieces, 8);
    EXPECT_EQ(w.pos.white_material, START_MATERIAL - piece_value[PAWN] + piece_value[QUEEN]);
}

TEST(EditPosition, UnknownWordsChangeNothing) {
    TestWorker worker;
    Worker& w = *worker;

    new_game_with_tables(w.pos);
    // The bad words cover an unknown letter, swapped coordinates, incomplete words, a file beyond
    // h and a rank below 1. Reading goes on after them, since the later "c Ke8" must still place
    // Black's king.
    EXPECT_EQ(edit(w, "# Ke1 Xe4 P9e e 4e P Pe Pi2 Pe0 c Ke8 .\n"), "");
    int men = 0;
    for (int s = 21; s <= 98; s++)
        if (on_board(s) && w.pos.board[s] != EMPTY) men++;
    EXPECT_EQ(men, 2);
}

TEST(EditPosition, UnplayablePositionsAreRefused) {
    TestWorker worker;
    Worker& w = *worker;

    // Each entry breaks a rule of its own. The nine pawns make only ten men with the king, so the
    // pawn count alone must refuse them. The last entry has sixteen queens and a king, seventeen
    // men.
    const char* inputs[] = {
        "# Ke1 .",            // no Black king
        "# c Ke8 .",          // no White king
        "# Ke1 Kd1 c Ke8 .",  // two White kings, the last one recorded
        "# Ke1 Pa8 c Ke8 .",  // a pawn on the last rank
        "# Ke1 c Ke8 Ph1 .",  // a pawn on the first rank
        "# Ke1 Pe1 c Ke8 .",  // the king was replaced
        "# Ke1 Pa2 Pb2 Pc2 Pd2 Pe2 Pf2 Pg2 Ph2 Pa3 c Ke8 .",  // nine pawns
        "# Ke1 Qa1 Qb1 Qc1 Qd1 Qf1 Qg1 Qh1 Qa2 Qb2 Qc2 Qd2 Qe2 Qf2 Qg2 Qh2 Qa3 c Ke8 .",
    };
    for (const char* input : inputs) {
        // Every input starts from a new game, so nothing carries over from the refusal before it.
        new_game_with_tables(w.pos);
        w.limits.time_per_move = 5000;
        EXPECT_EQ(edit(w, std::string(input) + "\n"), "ERROR, POSICION ILEGAL \n") << input;
        EXPECT_TRUE(is_initial_board(w.pos)) << input;
    }
    // The initial position that replaces it has no castling either.
    new_game_with_tables(w.pos);
    // A further refused edit is needed here, because is_initial_board has replaced the state the
    // last refusal left.
    edit(w, "# Ke1 .\n");
    EXPECT_EQ(w.pos.touched[E1], 1);
    EXPECT_EQ(w.pos.touched[E8], 1);
    EXPECT_EQ(w.pos.castled_white, 1);
    EXPECT_EQ(w.pos.side, WHITE);
    EXPECT_EQ(w.pos.white_material, START_MATERIAL);
    EXPECT_TRUE(key_is_fresh(w.pos));
}

TEST(EditPosition, SixteenMenAreEnough) {
    TestWorker worker;
    Worker& w = *worker;

    new_game_with_tables(w.pos);
    // Fifteen queens and the king make exactly sixteen men. Adding Qa3, as the last refused input
    // above does, is one too many.
    EXPECT_EQ(
        edit(w, "# Ke1 Qa1 Qb1 Qc1 Qd1 Qf1 Qg1 Qh1 Qa2 Qb2 Qc2 Qd2 Qe2 Qf2 Qg2 Qh2 c Ke8 .\n"), "");
    EXPECT_EQ(w.pos.white_pieces, 15);
}

TEST(EditPosition, TheSideNotToMoveMayBeInCheck) {
    TestWorker worker;
    Worker& w = *worker;

    // Set up for Black to move; the user switches with "C" afterwards.
    new_game_with_tables(w.pos);
    // The rook attacks e8 along the open e-file while White is to move, and the position must
    // still be accepted.
    EXPECT_EQ(edit(w, "# Ke1 Re2 c Ke8 .\n"), "");
    EXPECT_EQ(w.pos.board[E8], -KING);
    EXPECT_EQ(w.pos.side, WHITE);
}

TEST(EditPosition, WhiteIsToMoveAndTheKeySaysSo) {
    TestWorker worker;
    Worker& w = *worker;

    new_game_with_tables(w.pos);
    edit(w, "# Ke1 c Ke8 .\n");
    EXPECT_EQ(w.pos.side, WHITE);
    EXPECT_TRUE(key_is_fresh(w.pos));
}

TEST(EditPosition, TheEndOfInputClosesTheEdit) {
    TestWorker worker;
    Worker& w = *worker;

    new_game_with_tables(w.pos);
    // Neither a "." nor a line end follows the last word, yet Ke8 must still be placed before the
    // edit closes.
    EXPECT_EQ(edit(w, "#\nKe1\nc\nKe8"), "");
    EXPECT_EQ(w.pos.board[E8], -KING);
    EXPECT_EQ(w.pos.game_ply, 0);
    EXPECT_TRUE(key_is_fresh(w.pos));
    // The second half covers input that ends before any word: the board stays as the new game set
    // it, and no error is printed.
    new_game_with_tables(w.pos);
    EXPECT_EQ(edit(w, ""), "");
    EXPECT_TRUE(is_initial_board(w.pos));
}

TEST(EditPosition, TheRestOfTheClosingLineIsConsumed) {
    TestWorker worker;
    Worker& w = *worker;

    new_game_with_tables(w.pos);
    edit(w, "# Ke1 c Ke8 . anything\nnext line\n");
    EXPECT_EQ(remaining_stdin(), "next line\n");
    // Only the closing line itself is consumed. The empty line after it must remain for the next
    // reader.
    edit(w, "# Ke1 c Ke8 .\n\nd\n");
    EXPECT_EQ(remaining_stdin(), "\nd\n");
}

TEST(EditPosition, LongWordsStayInTheirBuffer) {
    TestWorker worker;
    Worker& w = *worker;

    new_game_with_tables(w.pos);
    // The word has 503 characters. Its first three still place the queen, and the surplus must be
    // dropped up to the blank, so that the "." is read as a word of its own.
    EXPECT_EQ(edit(w, "# Ke1 c Ke8 Qd8" + std::string(500, 'x') + " .\nrest\n"), "");
    EXPECT_EQ(w.pos.board[D8], -QUEEN);
    EXPECT_EQ(remaining_stdin(), "rest\n");
}

}  // namespace
