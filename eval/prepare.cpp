// The working state of one evaluation and the preparation pass that
// builds it from the board.
#include "eval/terms.h"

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

// The 64 squares of the board in increasing order.
constexpr std::array<int, 64> make_board_squares() {
    std::array<int, 64> t{};
    int n = 0;
    for (int sq = 21; sq <= 98; sq++)
        if (table_layout::is_board_square(sq)) t[n++] = sq;
    return t;
}
constexpr std::array<int, 64> board_squares = make_board_squares();

void group_by_type(const int* list, int len, MenByType& men) {
    for (int t = 0; t < 7; t++) men.count[t] = 0;
    for (int i = 0; i < len; i++) {
        const int sq = list[i];
        const int type = type_of(board[sq]);
        men.sq[type][men.count[type]++] = sq;
    }
}

}  // namespace

void prepare_evaluation() {
    for (int i = 0; i < LIST_SLOTS; i++) white_list[i] = black_list[i] = 0;
    // Every square is written to both lists and kept where it holds a man
    // of that colour, which spares a branch per square; a side has at most
    // 16 men, so the last write lands in the 17th slot, cleared after.
    int wl = 0, bl = 0;
    for (const int sq : board_squares) {
        const int code = board[sq];
        white_list[wl] = sq;
        wl += code > 0;
        black_list[bl] = sq;
        bl += code < 0;
    }
    white_list[wl] = black_list[bl] = 0;
    white_list_len = wl;
    black_list_len = bl;
    group_by_type(white_list, wl, white_men);
    group_by_type(black_list, bl, black_men);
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
