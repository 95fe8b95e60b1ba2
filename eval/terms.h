// Inside the evaluation: the working state that every full evaluation
// rebuilds, and the term functions that the driver calls in order. Only the
// evaluation and its tests include this header.
#pragma once

#include <cstdint>

#include "eval/state.h"
#include "eval/tables.h"
#include "eval/weights.h"
#include "position/state.h"

// ---------------------------------------------------------------------------
// Square sets. The working state of an evaluation is an EvalState
// (eval/state.h), which every term reads and writes as ev.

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

// ---------------------------------------------------------------------------
// Small helpers shared by the term files.

// The square as White sees it: a black man reads White's tables at the
// mirror square.
inline int relative_square(int sq, int colour) { return colour == WHITE ? sq : flip[sq]; }
inline int relative_rank(int sq, int colour) {
    return colour == WHITE ? rank_of[sq] : 9 - rank_of[sq];
}
inline int king_square(const Position& pos, int colour) {
    return colour == WHITE ? pos.white_king_sq : pos.black_king_sq;
}
inline int pieces_of(const Position& pos, int colour) {
    return colour == WHITE ? pos.white_pieces : pos.black_pieces;
}
inline int pawns_of(const Position& pos, int colour) {
    return colour == WHITE ? pos.white_pawns : pos.black_pawns;
}
inline int material_of(const Position& pos, int colour) {
    return colour == WHITE ? pos.white_material : pos.black_material;
}
inline int piece_material_of(EvalState& ev, int colour) {
    return colour == WHITE ? ev.white_piece_material : ev.black_piece_material;
}
inline int knights_of(EvalState& ev, int colour) {
    return colour == WHITE ? ev.white_knights : ev.black_knights;
}
inline int bishops_of(EvalState& ev, int colour) {
    return colour == WHITE ? ev.white_bishops : ev.black_bishops;
}
inline int rooks_of(EvalState& ev, int colour) {
    return colour == WHITE ? ev.white_rooks : ev.black_rooks;
}
inline PieceSlots& slots_of(EvalState& ev, int colour) {
    return colour == WHITE ? ev.white_slots : ev.black_slots;
}
inline const MenSets& men_of(EvalState& ev, int colour) {
    return colour == WHITE ? ev.white_men : ev.black_men;
}
inline bool own_pawn_on_file(EvalState& ev, int f, int colour) {
    return colour == WHITE ? ev.white_rear_pawn[f] != 8 : ev.black_rear_pawn[f] != 1;
}
inline bool no_pawn_on_file(EvalState& ev, int f) {
    return ev.white_rear_pawn[f] == 8 && ev.black_rear_pawn[f] == 1;
}
// A square of the board given by file letter and rank, as White sees it.
constexpr int square_at(char file, int rank) { return 10 * (rank + 1) + (file - 'a' + 1); }

// ---------------------------------------------------------------------------
// evaluate.cpp

// middle_game_man() and endgame_man() score one man of the given colour
// with the terms of its type and stage.
int middle_game_man(const Position& pos, EvalState& ev, int sq, int colour);
int endgame_man(const Position& pos, EvalState& ev, int sq, int colour);
// middle_game_men() and endgame_men() score all men of the side, type by
// type, and return their sum.
int middle_game_men(const Position& pos, EvalState& ev, int colour);
// middle_game_pieces() is middle_game_men() without the pawns.
int middle_game_pieces(const Position& pos, EvalState& ev, int colour);
int endgame_men(const Position& pos, EvalState& ev, int colour);

// ---------------------------------------------------------------------------
// prepare.cpp

// reset_working_state() clears the runner state and the shelter values at
// the start of every evaluation, before the cache is asked.
void reset_working_state(EvalState& ev);
// prepare_evaluation() reads the board once and builds the men sets and
// the rear-pawn tables that every later term reads.
void prepare_evaluation(const Position& pos, EvalState& ev);
// reset_piece_counts() zeroes the per-type counts, the piece slots, the
// pawn-attack counts and the bishop colours (on Windows also the attacked
// pieces and the first passed pawns) before the man loops.
void reset_piece_counts(EvalState& ev);

// ---------------------------------------------------------------------------
// pawns.cpp

// find_pawn_structure() finds the pawn cache's entry of the board's pawns,
// filling it on a miss, and points the rear-pawn tables at it.
void find_pawn_structure(const Position& pos, EvalState& ev);
// middle_game_pawn() scores one pawn of the given colour in the middle game.
int middle_game_pawn(const Position& pos, EvalState& ev, int sq, int colour);
// middle_game_pawns() adds the middle-game terms of all pawns to White's sum
// w and Black's sum b, the same as middle_game_pawn() pawn by pawn; what
// the pawns alone decide comes from the pawn cache.
void middle_game_pawns(const Position& pos, EvalState& ev, int& w, int& b);
// endgame_white_pawn() and endgame_black_pawn() score one pawn in the
// endgame, counting it as a runner when the enemy king cannot catch it.
int endgame_white_pawn(const Position& pos, EvalState& ev, int sq);
int endgame_black_pawn(const Position& pos, EvalState& ev, int sq);
// runner_bonus() rewards the side whose unstoppable pawn queens first.
void runner_bonus(EvalState& ev, int& w, int& b);

// ---------------------------------------------------------------------------
// pieces.cpp. Each piece term counts the piece, and returns its value, or
// 0 when an enemy pawn attacks it (it then adds to the pawn-attack count).

int middle_game_knight(const Position& pos, EvalState& ev, int sq, int colour);
int middle_game_bishop(const Position& pos, EvalState& ev, int sq, int colour);
int middle_game_rook(const Position& pos, EvalState& ev, int sq, int colour);
int middle_game_queen(const Position& pos, EvalState& ev, int sq, int colour);
int endgame_knight(const Position& pos, EvalState& ev, int sq, int colour);
int endgame_bishop(const Position& pos, EvalState& ev, int sq, int colour);
int endgame_rook(const Position& pos, EvalState& ev, int sq, int colour);
int endgame_queen(const Position& pos, EvalState& ev, int sq, int colour);
// trapped_bishop() is the penalty (negative) of a bishop shut in by enemy
// pawns on the edge of the enemy camp, 0 when it is free.
int trapped_bishop(const Position& pos, int sq, int colour);
// trapped_knight() is the penalty (negative) of a knight caught in an enemy
// corner behind the enemy pawns, 0 when it is free (Windows).
int trapped_knight(const Position& pos, int sq, int colour);
// pawn_count_adjustments() is what the side's knights gain and its rooks
// lose as its own pawns multiply.
int pawn_count_adjustments(const Position& pos, EvalState& ev, int colour);
int bishop_pair(EvalState& ev, int colour, bool endgame);
// rook_pairs() rewards doubled rooks on an open file or on the seventh
// rank, and a rook with the queen.
int rook_pairs(const Position& pos, EvalState& ev, int colour, bool endgame);
int pawn_attack_penalty(EvalState& ev, int colour);

// ---------------------------------------------------------------------------
// outposts.cpp

// outpost_bonus() is the value of a knight or bishop on sq as an outpost.
int outpost_bonus(const Position& pos, EvalState& ev, int sq, int colour);
// outposts() adds it up over the side's recorded knights and bishops.
int outposts(const Position& pos, EvalState& ev, int colour);

// ---------------------------------------------------------------------------
// king.cpp

// development_score() is the opening's castling and development score.
int development_score(const Position& pos, int colour);
// The pawn shelter of a king on its wing, given the king's file.
int white_kingside_shelter(const Position& pos, EvalState& ev, int king_file);
int white_queenside_shelter(const Position& pos, EvalState& ev, int king_file);
int black_kingside_shelter(const Position& pos, EvalState& ev, int king_file);
int black_queenside_shelter(const Position& pos, EvalState& ev, int king_file);
// open_file_penalties() punishes files next to the king without enemy pawns
// to hold them closed (and, worse, without own pawns either).
int open_file_penalties(EvalState& ev, int colour, int king_file);
// king_shelter() picks the shelter recipe by the king's file.
int king_shelter(const Position& pos, EvalState& ev, int colour);
// file_shelter() is the Windows shelter of one file in front of a king on
// a wing: the king's own file (file_step 0) or a neighbouring one (-1, +1),
// read from the three squares ahead of the king on that file.
int file_shelter(const Position& pos, EvalState& ev, int colour, int king_sq, int file_step);
int middle_game_king(const Position& pos, EvalState& ev, int sq, int colour);
int endgame_king(const Position& pos, int sq, int colour);

// ---------------------------------------------------------------------------
// material.cpp

// material_balance() is the material difference from the side to move's view.
int material_balance(const Position& pos);
void piece_imbalance(EvalState& ev, int& w, int& b, bool endgame);
void trading_down(const Position& pos, int& w, int& b);

// ---------------------------------------------------------------------------
// endgame.cpp

enum class EndingShape { ordinary, pawnless, pawn_ending };

// has_mating_material() tells whether the side could ever mate.
bool has_mating_material(const Position& pos, EvalState& ev, int colour);
// special_endgame() hands the fixed material balances to their own
// evaluators; it returns true with their score in score, or false and the
// shape of the ending that the general evaluation needs.
bool special_endgame(const Position& pos, EvalState& ev, int m, int& score, EndingShape& shape);
// pawnless_scaling() shrinks the balance of pawnless endings that are hard
// to win; opposite_bishops_scaling() halves it with opposite bishops alone.
int pawnless_scaling(const Position& pos, int m);
int opposite_bishops_scaling(const Position& pos, EvalState& ev, int m);
void pawn_count_terms(const Position& pos, EndingShape shape, int& w, int& b);
void mating_material_adjustment(const Position& pos, EvalState& ev, int& w, int& b);
// opposition() is the side's share of the kings' opposition with at most
// one piece each.
int opposition(const Position& pos, int colour);

// ---------------------------------------------------------------------------
// endings.cpp. Each takes the side to move and returns the position's
// score from its view.

int eval_mate_lone_king(const Position& pos, int to_move);
int eval_kbnk(const Position& pos, EvalState& ev, int to_move);
int eval_one_piece_each(const Position& pos, EvalState& ev, int to_move);
int eval_kpk(const Position& pos, EvalState& ev, int to_move);
int eval_kbpk(const Position& pos, EvalState& ev, int to_move);
int eval_kbpkb(const Position& pos, EvalState& ev, int to_move);
int eval_kqkp(const Position& pos, EvalState& ev, int to_move);
// bishop_attacks() tells whether a bishop of the colour sees the square.
bool bishop_attacks(const Position& pos, int sq, int colour);
