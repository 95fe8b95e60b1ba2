// The working state of one evaluation and the preparation pass that
// builds it from the board.
#include <cstdint>

#include "eval/terms.h"
#include "position/scan.h"

int white_piece_material, black_piece_material;
MenSets white_men, black_men;
SquareSet empty_squares;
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

#if defined(__SSE2__)

// The sets come from the board packed to bytes, two ranks a vector, as
// the generators read it.
void build_sets() {
    const __m128i zero = _mm_setzero_si128();
    white_men = black_men = MenSets{};
    for (int pair = 0; pair < 4; pair++) {
        const __m128i codes = packed_ranks(pair);
        white_men.all |= byte_mask(_mm_cmpgt_epi8(codes, zero), pair);
        black_men.all |= byte_mask(_mm_cmpgt_epi8(zero, codes), pair);
        // The men's types without their colour: the code's absolute value.
        const __m128i sign = _mm_cmpgt_epi8(zero, codes);
        const __m128i types = _mm_sub_epi8(_mm_xor_si128(codes, sign), sign);
        for (int t = PAWN; t <= KING; t++)
            white_men.type[t] |=
                byte_mask(_mm_cmpeq_epi8(types, _mm_set1_epi8(static_cast<char>(t))), pair);
    }
    for (int t = PAWN; t <= KING; t++) {
        black_men.type[t] = white_men.type[t] & black_men.all;
        white_men.type[t] &= white_men.all;
    }
    empty_squares = ~(white_men.all | black_men.all);
}

#else

void build_sets() {
    white_men = black_men = MenSets{};
    for (int bit = 0; bit < 64; bit++) {
        const int code = board[square_of_bit(bit)];
        const SquareSet s = SquareSet{1} << bit;
        if (code > 0) {
            white_men.all |= s;
            white_men.type[code] |= s;
        } else if (code < 0) {
            black_men.all |= s;
            black_men.type[-code] |= s;
        }
    }
    empty_squares = ~(white_men.all | black_men.all);
}

#endif

}  // namespace

void prepare_evaluation() {
    build_sets();
    find_pawn_structure();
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
