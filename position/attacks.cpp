// Attack tests: whether a square is attacked by a side, and whether the
// move just made left the mover's king safe.
#include "position/position.h"

// attacked_by() runs the five tests in their fixed order: sliders first,
// since they are the commonest reason a square near a king is attacked.
static inline int attacked_by(int s, int by) {
    const int bishop = 3 * by, rook = 4 * by, queen = 5 * by, knight = 2 * by, pawn = by;
    const int king_sq = by == WHITE ? white_king_sq : black_king_sq;

    static constexpr int diagonals[4] = {9, -9, 11, -11};
    for (int d : diagonals) {
        int t = s + d;
        while (board[t] == EMPTY) t += d;
        if (board[t] == bishop || board[t] == queen) return 1;
    }
    static constexpr int lines[4] = {1, -1, 10, -10};
    for (int d : lines) {
        int t = s + d;
        while (board[t] == EMPTY) t += d;
        if (board[t] == rook || board[t] == queen) return 1;
    }
    static constexpr int jumps[8] = {8, -8, 12, -12, 19, -19, 21, -21};
    for (int d : jumps)
        if (board[s + d] == knight) return 1;
    if (by == WHITE) {
        if (board[s - 9] == pawn || board[s - 11] == pawn) return 1;
    } else {
        if (board[s + 9] == pawn || board[s + 11] == pawn) return 1;
    }
    return distance[king_sq][s] == 1;
}

// square_attacked() tells whether a man of by_side (+1 White, anything
// else Black) attacks the square, whatever stands on it.
int square_attacked(int square, int by_side) {
    return attacked_by(square, by_side == WHITE ? WHITE : BLACK);
}

// position_legal() is run right after every make_move: the side that just
// moved must not have left its king attacked.
int position_legal() {
    if (side == WHITE) return !attacked_by(black_king_sq, WHITE);
    return !attacked_by(white_king_sq, BLACK);
}
