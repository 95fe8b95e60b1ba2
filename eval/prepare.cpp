// The working state of one evaluation and the preparation pass that
// builds it from the board.
#include <cstdint>

#include "eval/terms.h"
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The board's 64 squares as bytes, two ranks in each vector, byte 8 *
// (rank - 1) + file - 1 in square order; the men's codes fit a byte.
struct BoardBytes {
    __m128i pair[4];
};

BoardBytes board_bytes() {
    BoardBytes b;
    for (int i = 0; i < 4; i++) {
        const int* low = &board[21 + 20 * i];
        const int* high = low + 10;
        const __m128i l =
            _mm_packs_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(low)),
                            _mm_loadu_si128(reinterpret_cast<const __m128i*>(low + 4)));
        const __m128i h =
            _mm_packs_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(high)),
                            _mm_loadu_si128(reinterpret_cast<const __m128i*>(high + 4)));
        b.pair[i] = _mm_packs_epi16(l, h);
    }
    return b;
}

SquareSet set_of_masks(unsigned m0, unsigned m1, unsigned m2, unsigned m3) {
    return SquareSet{m0} | SquareSet{m1} << 16 | SquareSet{m2} << 32 | SquareSet{m3} << 48;
}

// The squares whose byte is this value.
SquareSet squares_with(const BoardBytes& b, int value) {
    const __m128i c = _mm_set1_epi8(static_cast<char>(value));
    unsigned m[4];
    for (int i = 0; i < 4; i++)
        m[i] = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(b.pair[i], c)));
    return set_of_masks(m[0], m[1], m[2], m[3]);
}

// The squares whose man's code has the sign of Side.
template <int Side>
SquareSet squares_of_side(const BoardBytes& b) {
    const __m128i zero = _mm_setzero_si128();
    unsigned m[4];
    for (int i = 0; i < 4; i++)
        m[i] = static_cast<unsigned>(_mm_movemask_epi8(
            Side == WHITE ? _mm_cmpgt_epi8(b.pair[i], zero) : _mm_cmpgt_epi8(zero, b.pair[i])));
    return set_of_masks(m[0], m[1], m[2], m[3]);
}

void build_sets() {
    const BoardBytes b = board_bytes();
    white_men.all = squares_of_side<WHITE>(b);
    black_men.all = squares_of_side<BLACK>(b);
    // The men's types without their colour: the code's absolute value.
    BoardBytes types;
    for (int i = 0; i < 4; i++) {
        const __m128i sign = _mm_cmpgt_epi8(_mm_setzero_si128(), b.pair[i]);
        types.pair[i] = _mm_sub_epi8(_mm_xor_si128(b.pair[i], sign), sign);
    }
    for (int t = PAWN; t <= KING; t++) {
        const SquareSet men = squares_with(types, t);
        white_men.type[t] = men & white_men.all;
        black_men.type[t] = men & black_men.all;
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
