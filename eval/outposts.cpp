// Outposts: a knight or bishop in the enemy half that no enemy pawn can
// ever drive away, worth most when it is also supported and the enemy has
// no minor piece left to exchange it.
#include "eval/terms.h"

namespace {

// The square of the enemy's (first) bishop, 0 when it has none.
int enemy_bishop_square(EvalState& ev, int colour) {
    return first_square(men_of(ev, -colour).type[BISHOP]);
}

// Each build's test whether the enemy can exchange the piece off: only an
// enemy knight or bishop can. On Linux a single enemy bishop is let off on
// the dark squares; on Windows a single enemy bishop on the other colour
// never reaches the square.
template <class Rules>
struct OutpostRules;

template <>
struct OutpostRules<LinuxRules> {
    static bool unchallenged(EvalState& ev, int sq, int colour) {
        const int enemy_bishops = bishops_of(ev, -colour);
        return knights_of(ev, -colour) == 0 &&
               (enemy_bishops == 0 || (enemy_bishops == 1 && dark_square[sq]));
    }
};

template <>
struct OutpostRules<WindowsRules> {
    static bool unchallenged(EvalState& ev, int sq, int colour) {
        const int enemy_bishops = bishops_of(ev, -colour);
        return knights_of(ev, -colour) == 0 &&
               (enemy_bishops == 0 ||
                (enemy_bishops == 1 &&
                 dark_square[enemy_bishop_square(ev, colour)] != dark_square[sq]));
    }
};

using Outposts = OutpostRules<BuildRules>;

}  // namespace

int outpost_bonus(const Position& pos, EvalState& ev, int sq, int colour) {
    const int v = outpost_table[relative_square(sq, colour)];
    if (v == 0) return 0;
    const int f = file_of[sq], r = rank_of[sq];
    // Every enemy pawn on the neighbouring files has already gone past.
    const bool safe = colour == WHITE
                          ? ev.black_rear_pawn[f - 1] < r && ev.black_rear_pawn[f + 1] < r
                          : ev.white_rear_pawn[f - 1] > r && ev.white_rear_pawn[f + 1] > r;
    int base = safe ? v : 0;
    const bool supported = pos.board[sq + 10 * colour] == -colour * PAWN ||
                           pos.board[sq - 9 * colour] == colour * PAWN ||
                           pos.board[sq - 11 * colour] == colour * PAWN;
    if (supported) base += Outposts::unchallenged(ev, sq, colour) ? v + v / 2 : v / 2;
    return base;
}

int outposts(const Position& pos, EvalState& ev, int colour) {
    const PieceSlots& s = slots_of(ev, colour);
    int sum = 0;
    for (int sq : {s.knight[0], s.knight[1], s.bishop[0], s.bishop[1]})
        if (sq != 0) sum += outpost_bonus(pos, ev, sq, colour);
    return sum;
}
