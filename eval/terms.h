// Inside the evaluation: the working state that every full evaluation
// rebuilds, and the term functions that the driver calls in order. Only the
// evaluation and its tests include this header.
#pragma once

#include <cstdint>

#include "eval/tables.h"
#include "eval/weights.h"
#include "position/state.h"

// ---------------------------------------------------------------------------
// Working state, valid during one evaluation.

// Sets of board squares in 64 bits, bit 8 * (rank - 1) + file - 1, so that
// the lowest bit is the first square in square order (a1, b1, ... h8).
using SquareSet = uint64_t;
inline int square_of_bit(int bit) { return 21 + 10 * (bit >> 3) + (bit & 7); }
inline SquareSet square_bit(int sq) {
    return SquareSet{1} << (8 * (rank_of[sq] - 1) + file_of[sq] - 1);
}
// first_square() and last_square() are the first and the last square of a
// set in square order, 0 when it is empty.
inline int first_square(SquareSet s) { return s == 0 ? 0 : square_of_bit(__builtin_ctzll(s)); }
inline int last_square(SquareSet s) { return s == 0 ? 0 : square_of_bit(63 - __builtin_clzll(s)); }
// squares_in() is the number of squares in the set.
inline int squares_in(SquareSet s) {
    s -= (s >> 1) & 0x5555555555555555ull;
    s = (s & 0x3333333333333333ull) + ((s >> 2) & 0x3333333333333333ull);
    s = (s + (s >> 4)) & 0x0f0f0f0f0f0f0f0full;
    return static_cast<int>((s * 0x0101010101010101ull) >> 56);
}

extern int white_piece_material, black_piece_material;  // material without pawns
// Each side's men as sets: all of them and each type (PAWN .. KING). The man
// loops score one type after the other, each in square order, which gives
// the same sums as one walk over the board since no term of the loops reads
// what another type's terms record.
struct MenSets {
    SquareSet all;
    SquareSet type[7];
};
extern MenSets white_men, black_men;
extern SquareSet empty_squares;  // the board's empty squares
// Per file, the lowest rank of a white pawn (8 when none) and the highest
// rank of a black pawn (1 when none); files 0 and 9 keep the defaults.
// They point into the pawn cache's entry of the board's pawns.
extern const int8_t* white_rear_pawn;
extern const int8_t* black_rear_pawn;
extern int white_knights, white_bishops, white_rooks, white_queens;
extern int black_knights, black_bishops, black_rooks, black_queens;
extern int white_runners, black_runners;            // unstoppable pawns
extern int white_runner_moves, black_runner_moves;  // moves the fastest one needs
extern int white_shelter, black_shelter;            // king shelter values
extern int opening_phase;

// The pieces that later terms look at again: the first and the last knight,
// bishop and rook (0 when none) and the last queen.
struct PieceSlots {
    int knight[2];
    int bishop[2];
    int rook[2];
    int queen;
};
extern PieceSlots white_slots, black_slots;
extern int white_pawn_attacks, black_pawn_attacks;  // weights of pieces hit by pawns
extern int white_bishop_dark, black_bishop_dark;    // colour of the last bishop's square
// Pieces hit by pawns, counted where some of them are excused.
extern int white_attacked_pieces, black_attacked_pieces;
// Windows: the first passed pawn of each side met in the endgame man loop,
// against which its later passed pawns are scored when the enemy has no
// pieces.
extern int white_first_passer, black_first_passer;

// ---------------------------------------------------------------------------
// Small helpers shared by the term files.

// The square as White sees it: a black man reads White's tables at the
// mirror square.
inline int relative_square(int sq, int colour) { return colour == WHITE ? sq : flip[sq]; }
inline int relative_rank(int sq, int colour) {
    return colour == WHITE ? rank_of[sq] : 9 - rank_of[sq];
}
inline int king_square(int colour) { return colour == WHITE ? white_king_sq : black_king_sq; }
inline int pieces_of(int colour) { return colour == WHITE ? white_pieces : black_pieces; }
inline int pawns_of(int colour) { return colour == WHITE ? white_pawns : black_pawns; }
inline int material_of(int colour) { return colour == WHITE ? white_material : black_material; }
inline int piece_material_of(int colour) {
    return colour == WHITE ? white_piece_material : black_piece_material;
}
inline int knights_of(int colour) { return colour == WHITE ? white_knights : black_knights; }
inline int bishops_of(int colour) { return colour == WHITE ? white_bishops : black_bishops; }
inline int rooks_of(int colour) { return colour == WHITE ? white_rooks : black_rooks; }
inline PieceSlots& slots_of(int colour) { return colour == WHITE ? white_slots : black_slots; }
inline const MenSets& men_of(int colour) { return colour == WHITE ? white_men : black_men; }
inline bool own_pawn_on_file(int f, int colour) {
    return colour == WHITE ? white_rear_pawn[f] != 8 : black_rear_pawn[f] != 1;
}
inline bool no_pawn_on_file(int f) { return white_rear_pawn[f] == 8 && black_rear_pawn[f] == 1; }
// A square of the board given by file letter and rank, as White sees it.
constexpr int square_at(char file, int rank) { return 10 * (rank + 1) + (file - 'a' + 1); }

// ---------------------------------------------------------------------------
// evaluate.cpp

// middle_game_man() and endgame_man() score one man of the given colour
// with the terms of its type and stage.
int middle_game_man(int sq, int colour);
int endgame_man(int sq, int colour);
// middle_game_men() and endgame_men() score all men of the side, type by
// type, and return their sum.
int middle_game_men(int colour);
// middle_game_pieces() is middle_game_men() without the pawns.
int middle_game_pieces(int colour);
int endgame_men(int colour);

// ---------------------------------------------------------------------------
// prepare.cpp

// reset_working_state() clears the runner state and the shelter values at
// the start of every evaluation, before the cache is asked.
void reset_working_state();
// prepare_evaluation() reads the board once and builds the men sets and
// the rear-pawn tables that every later term reads.
void prepare_evaluation();
// reset_piece_counts() zeroes the per-type counts, the piece slots, the
// pawn-attack counts and the bishop colours (on Windows also the attacked
// pieces and the first passed pawns) before the man loops.
void reset_piece_counts();

// ---------------------------------------------------------------------------
// pawns.cpp

// find_pawn_structure() finds the pawn cache's entry of the board's pawns,
// filling it on a miss, and points the rear-pawn tables at it.
void find_pawn_structure();
// middle_game_pawn() scores one pawn of the given colour in the middle game.
int middle_game_pawn(int sq, int colour);
// middle_game_pawns() adds the middle-game terms of all pawns to White's sum
// w and Black's sum b, the same as middle_game_pawn() pawn by pawn; what
// the pawns alone decide comes from the pawn cache.
void middle_game_pawns(int& w, int& b);
// endgame_white_pawn() and endgame_black_pawn() score one pawn in the
// endgame, counting it as a runner when the enemy king cannot catch it.
int endgame_white_pawn(int sq);
int endgame_black_pawn(int sq);
// runner_bonus() rewards the side whose unstoppable pawn queens first.
void runner_bonus(int& w, int& b);

// ---------------------------------------------------------------------------
// pieces.cpp. Each piece term counts the piece, and returns its value, or
// 0 when an enemy pawn attacks it (it then adds to the pawn-attack count).

int middle_game_knight(int sq, int colour);
int middle_game_bishop(int sq, int colour);
int middle_game_rook(int sq, int colour);
int middle_game_queen(int sq, int colour);
int endgame_knight(int sq, int colour);
int endgame_bishop(int sq, int colour);
int endgame_rook(int sq, int colour);
int endgame_queen(int sq, int colour);
// trapped_bishop() is the penalty (negative) of a bishop shut in by enemy
// pawns on the edge of the enemy camp, 0 when it is free.
int trapped_bishop(int sq, int colour);
// trapped_knight() is the penalty (negative) of a knight caught in an enemy
// corner behind the enemy pawns, 0 when it is free (Windows).
int trapped_knight(int sq, int colour);
// pawn_count_adjustments() is what the side's knights gain and its rooks
// lose as its own pawns multiply.
int pawn_count_adjustments(int colour);
int bishop_pair(int colour, bool endgame);
// rook_pairs() rewards doubled rooks on an open file or on the seventh
// rank, and a rook with the queen.
int rook_pairs(int colour, bool endgame);
int pawn_attack_penalty(int colour);

// ---------------------------------------------------------------------------
// outposts.cpp

// outpost_bonus() is the value of a knight or bishop on sq as an outpost.
int outpost_bonus(int sq, int colour);
// outposts() adds it up over the side's recorded knights and bishops.
int outposts(int colour);

// ---------------------------------------------------------------------------
// king.cpp

// development_score() is the opening's castling and development score.
int development_score(int colour);
// The pawn shelter of a king on its wing, given the king's file.
int white_kingside_shelter(int king_file);
int white_queenside_shelter(int king_file);
int black_kingside_shelter(int king_file);
int black_queenside_shelter(int king_file);
// open_file_penalties() punishes files next to the king without enemy pawns
// to hold them closed (and, worse, without own pawns either).
int open_file_penalties(int colour, int king_file);
// king_shelter() picks the shelter recipe by the king's file.
int king_shelter(int colour);
// file_shelter() is the Windows shelter of one file in front of a king on
// a wing: the king's own file (file_step 0) or a neighbouring one (-1, +1),
// read from the three squares ahead of the king on that file.
int file_shelter(int colour, int king_sq, int file_step);
int middle_game_king(int sq, int colour);
int endgame_king(int sq, int colour);

// ---------------------------------------------------------------------------
// material.cpp

// material_balance() is the material difference from the side to move's view.
int material_balance();
void piece_imbalance(int& w, int& b, bool endgame);
void trading_down(int& w, int& b);

// ---------------------------------------------------------------------------
// endgame.cpp

enum class EndingShape { ordinary, pawnless, pawn_ending };

// has_mating_material() tells whether the side could ever mate.
bool has_mating_material(int colour);
// special_endgame() hands the fixed material balances to their own
// evaluators; it returns true with their score in score, or false and the
// shape of the ending that the general evaluation needs.
bool special_endgame(int m, int& score, EndingShape& shape);
// pawnless_scaling() shrinks the balance of pawnless endings that are hard
// to win; opposite_bishops_scaling() halves it with opposite bishops alone.
int pawnless_scaling(int m);
int opposite_bishops_scaling(int m);
void pawn_count_terms(EndingShape shape, int& w, int& b);
void mating_material_adjustment(int& w, int& b);
// opposition() is the side's share of the kings' opposition with at most
// one piece each.
int opposition(int colour);

// ---------------------------------------------------------------------------
// endings.cpp. Each takes the side to move and returns the position's
// score from its view.

int eval_mate_lone_king(int to_move);
int eval_kbnk(int to_move);
int eval_one_piece_each(int to_move);
int eval_kpk(int to_move);
int eval_kbpk(int to_move);
int eval_kbpkb(int to_move);
int eval_kqkp(int to_move);
// bishop_attacks() tells whether a bishop of the colour sees the square.
bool bishop_attacks(int sq, int colour);
