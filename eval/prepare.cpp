// The working state of one evaluation and the preparation pass that
// builds it from the board.
#include <cstdint>

#include "eval/terms.h"
#include "position/scan.h"

int white_piece_material, black_piece_material;
int white_list[LIST_SLOTS], black_list[LIST_SLOTS];
int white_list_len, black_list_len;
MenByType white_men, black_men;
int white_rear_pawn[10], black_rear_pawn[10];
int white_knights, white_bishops, white_rooks, white_queens;
int black_knights, black_bishops, black_rooks, black_queens;
int white_runners, black_runners;
int white_runner_moves = 8, black_runner_moves = 8;
int white_shelter, black_shelter;
int opening_phase;
PieceSlots white_slots, black_slots;
int white_pawn_attacks, black_pawn_attacks;
int white_bishop_dark, black_bishop_dark;
int white_attacked_pieces, black_attacked_pieces;
int white_first_passer, black_first_passer;

void reset_working_state() {
    white_runners = black_runners = 0;
    white_runner_moves = black_runner_moves = 8;
    white_shelter = black_shelter = 0;
}

namespace {

// The board's men of Side as a set of 64 bits, bit 8 * (rank - 1) + file - 1.
template <int Side>
uint64_t men_bits() {
    uint64_t bits = 0;
    for (int rank = 0; rank < 8; rank++) bits |= uint64_t{rank_men<Side>(rank)} << (8 * rank);
    return bits;
}

// list_men() puts the men of a bit set into the side's list in square
// order and into the groups of their types.
int list_men(uint64_t bits, int* list, MenByType& men) {
    for (int t = 0; t < 7; t++) men.count[t] = 0;
    int n = 0;
    while (bits != 0) {
        const int bit = __builtin_ctzll(bits);
        bits &= bits - 1;
        const int sq = 21 + 10 * (bit >> 3) + (bit & 7);
        list[n++] = sq;
        const int type = type_of(board[sq]);
        men.sq[type][men.count[type]++] = sq;
    }
    return n;
}

}  // namespace

void prepare_evaluation() {
    for (int i = 0; i < LIST_SLOTS; i++) white_list[i] = black_list[i] = 0;
    // The board read rank by rank as sets of men, so that the empty squares
    // cost no branches.
    white_list_len = list_men(men_bits<WHITE>(), white_list, white_men);
    black_list_len = list_men(men_bits<BLACK>(), black_list, black_men);
    for (int f = 0; f < 10; f++) {
        white_rear_pawn[f] = 8;
        black_rear_pawn[f] = 1;
    }
    for (int i = 0; i < white_men.count[PAWN]; i++) {
        const int sq = white_men.sq[PAWN][i];
        if (rank_of[sq] < white_rear_pawn[file_of[sq]]) white_rear_pawn[file_of[sq]] = rank_of[sq];
    }
    for (int i = 0; i < black_men.count[PAWN]; i++) {
        const int sq = black_men.sq[PAWN][i];
        if (rank_of[sq] > black_rear_pawn[file_of[sq]]) black_rear_pawn[file_of[sq]] = rank_of[sq];
    }
}

void reset_piece_counts() {
    white_knights = white_bishops = white_rooks = white_queens = 0;
    black_knights = black_bishops = black_rooks = black_queens = 0;
    white_slots = black_slots = PieceSlots{};
    white_pawn_attacks = black_pawn_attacks = 0;
    white_bishop_dark = black_bishop_dark = 0;
    white_attacked_pieces = black_attacked_pieces = 0;
    white_first_passer = black_first_passer = 0;
}
