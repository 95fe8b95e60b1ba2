// Material: the balance, the bonus for a piece-material lead, and the
// urge of the side ahead to trade pieces.
#include "eval/terms.h"

int material_balance() {
    const int m = white_material - black_material;
    return side == WHITE ? m : -m;
}

void piece_imbalance(int& w, int& b, bool endgame) {
    const int d = white_piece_material - black_piece_material;
    const int k = (white_knights + white_bishops) - (black_knights + black_bishops);
#if VERDALO_WINDOWS
    const int big = endgame ? 60 : 80, small = endgame ? 30 : 60;
    if (d >= 315) w += big;
    else if (d <= -315) b += big;
    else if (d >= 180) w += small;
    else if (d <= -180) b += small;
    else if (k >= 2) w += small;
    else if (k <= -2) b += small;
#else
    (void)endgame;
    // A rook or more ahead, a minor piece, the exchange; failing those, two
    // minor pieces more (against a rook, say).
    if (d >= 510) w += 160;
    else if (d <= -510) b += 160;
    else if (d >= 315) w += 70;
    else if (d <= -315) b += 70;
    else if (d >= 185) w += 50;
    else if (d <= -185) b += 50;
    else if (k >= 2) w += 50;
    else if (k <= -2) b += 50;
#endif
}

void trading_down(int& w, int& b) {
    constexpr int per_piece = windows_build ? 3 : 8;
    const int pieces = white_pieces + black_pieces;
    if (white_material - black_material >= 200) w -= per_piece * pieces;
    else if (black_material - white_material >= 200) b -= per_piece * pieces;
}
