// The working state of one evaluation and the preparation pass that
// builds it from the board.
#include "eval/terms.h"

int white_piece_material, black_piece_material;
int white_list[LIST_SLOTS], black_list[LIST_SLOTS];
int white_list_len, black_list_len;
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

void prepare_evaluation() {
    for (int i = 0; i < LIST_SLOTS; i++) white_list[i] = black_list[i] = 0;
    white_list_len = black_list_len = 0;
    for (int f = 0; f < 10; f++) {
        white_rear_pawn[f] = 8;
        black_rear_pawn[f] = 1;
    }
    for (int sq = 21; sq <= 98; sq++) {
        const int code = board[sq];
        if (code == EMPTY || code == OFF_BOARD) continue;
        if (code > 0) {
            white_list[white_list_len++] = sq;
            if (code == PAWN && rank_of[sq] < white_rear_pawn[file_of[sq]])
                white_rear_pawn[file_of[sq]] = rank_of[sq];
        } else {
            black_list[black_list_len++] = sq;
            if (code == -PAWN && rank_of[sq] > black_rear_pawn[file_of[sq]])
                black_rear_pawn[file_of[sq]] = rank_of[sq];
        }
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
