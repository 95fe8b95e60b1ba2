// The working state of one evaluation and the preparation pass that
// builds it from the board.
#include <cstdint>

#include "eval/terms.h"
#include "position/scan.h"

void reset_working_state(EvalState& ev) {
    ev.white_runners = ev.black_runners = 0;
    // A pawn is at most six ranks from queening, so 8 lies above any real distance and can stand
    // for no runner.
    ev.white_runner_moves = ev.black_runner_moves = 8;
    ev.white_shelter = ev.black_shelter = 0;
}

namespace {

#if defined(__SSE2__)

// The sets come from the board packed to bytes, two ranks a vector, as
// the generators read it.
void build_sets(const Position& pos, EvalState& ev) {
    const __m128i zero = _mm_setzero_si128();
    ev.white_men = ev.black_men = MenSets{};
    for (int pair = 0; pair < 4; pair++) {
        const __m128i codes = packed_ranks(pos, pair);
        // Codes are signed, positive for White and negative for Black, so an empty square's 0
        // passes neither compare.
        ev.white_men.all |= byte_mask(_mm_cmpgt_epi8(codes, zero), pair);
        ev.black_men.all |= byte_mask(_mm_cmpgt_epi8(zero, codes), pair);
        // The men's types without their colour: the code's absolute value.
        const __m128i sign = _mm_cmpgt_epi8(zero, codes);
        // Where sign is -1, xor and subtract negate the byte: -3 becomes 2, then 3. Where it is 0,
        // the byte stays as it is.
        const __m128i types = _mm_sub_epi8(_mm_xor_si128(codes, sign), sign);
        // Until the split below, white_men.type holds the men of both colours.
        for (int t = PAWN; t <= KING; t++)
            ev.white_men.type[t] |=
                byte_mask(_mm_cmpeq_epi8(types, _mm_set1_epi8(static_cast<char>(t))), pair);
    }
    for (int t = PAWN; t <= KING; t++) {
        // Black's share must be taken first, since the next line strips the black men from the
        // shared set.
        ev.black_men.type[t] = ev.white_men.type[t] & ev.black_men.all;
        ev.white_men.type[t] &= ev.white_men.all;
    }
    ev.empty_squares = ~(ev.white_men.all | ev.black_men.all);
}

#else

void build_sets(const Position& pos, EvalState& ev) {
    ev.white_men = ev.black_men = MenSets{};
    for (int bit = 0; bit < 64; bit++) {
        const int code = pos.board[square_of_bit(bit)];
        const SquareSet s = SquareSet{1} << bit;
        if (code > 0) {
            ev.white_men.all |= s;
            ev.white_men.type[code] |= s;
        } else if (code < 0) {
            ev.black_men.all |= s;
            // Negating the code gives the same type index as for White; it must stay within type's
            // seven entries.
            ev.black_men.type[-code] |= s;
        }
    }
    ev.empty_squares = ~(ev.white_men.all | ev.black_men.all);
}

#endif

}  // namespace

void prepare_evaluation(const Position& pos, EvalState& ev) {
    build_sets(pos, ev);
    find_pawn_structure(pos, ev);
}

void reset_piece_counts(EvalState& ev) {
    ev.white_knights = ev.white_bishops = ev.white_rooks = ev.white_queens = 0;
    ev.black_knights = ev.black_bishops = ev.black_rooks = ev.black_queens = 0;
    // Slot 0 can mean none because board squares start at 21.
    ev.white_slots = ev.black_slots = PieceSlots{};
    ev.white_pawn_attacks = ev.black_pawn_attacks = 0;
    // A light square also gives 0, so this value alone doesn't show that a bishop is missing.
    ev.white_bishop_dark = ev.black_bishop_dark = 0;
    ev.white_attacked_pieces = ev.black_attacked_pieces = 0;
    ev.white_first_passer = ev.black_first_passer = 0;
}
