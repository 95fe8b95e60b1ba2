// Outposts: a knight or bishop in the enemy half that no enemy pawn can
// ever drive away, worth most when it is also supported and the enemy has
// no minor piece left to exchange it.
#include "eval/terms.h"

namespace {

// The square of the enemy's (first) bishop, 0 when it has none.
int enemy_bishop_square(int colour) { return first_square(men_of(-colour).type[BISHOP]); }

// Only an enemy knight or bishop can exchange the piece off. On Linux a
// single enemy bishop is let off on the dark squares; on Windows a single
// enemy bishop on the other colour never reaches the square.
bool linux_unchallenged(int sq, int colour) {
    const int enemy_bishops = bishops_of(-colour);
    return knights_of(-colour) == 0 &&
           (enemy_bishops == 0 || (enemy_bishops == 1 && dark_square[sq]));
}
bool windows_unchallenged(int sq, int colour) {
    const int enemy_bishops = bishops_of(-colour);
    return knights_of(-colour) == 0 &&
           (enemy_bishops == 0 ||
            (enemy_bishops == 1 && dark_square[enemy_bishop_square(colour)] != dark_square[sq]));
}
bool unchallenged(int sq, int colour) {
    return windows_build ? windows_unchallenged(sq, colour) : linux_unchallenged(sq, colour);
}

}  // namespace

int outpost_bonus(int sq, int colour) {
    const int v = outpost_table[relative_square(sq, colour)];
    if (v == 0) return 0;
    const int f = file_of[sq], r = rank_of[sq];
    // Every enemy pawn on the neighbouring files has already gone past.
    const bool safe = colour == WHITE ? black_rear_pawn[f - 1] < r && black_rear_pawn[f + 1] < r
                                      : white_rear_pawn[f - 1] > r && white_rear_pawn[f + 1] > r;
    int base = safe ? v : 0;
    const bool supported = board[sq + 10 * colour] == -colour * PAWN ||
                           board[sq - 9 * colour] == colour * PAWN ||
                           board[sq - 11 * colour] == colour * PAWN;
    if (supported) base += unchallenged(sq, colour) ? v + v / 2 : v / 2;
    return base;
}

int outposts(int colour) {
    const PieceSlots& s = slots_of(colour);
    int sum = 0;
    for (int sq : {s.knight[0], s.knight[1], s.bishop[0], s.bishop[1]})
        if (sq != 0) sum += outpost_bonus(sq, colour);
    return sum;
}
