// Material: the balance, the bonus for a piece-material lead, and the
// urge of the side ahead to trade pieces.
#include "eval/terms.h"

int material_balance(const Position& pos) {
    const int m = pos.white_material - pos.black_material;
    return pos.side == WHITE ? m : -m;
}

void piece_imbalance(EvalState& ev, int& w, int& b, bool endgame) {
    const int d = ev.white_piece_material - ev.black_piece_material;
    const int k = (ev.white_knights + ev.white_bishops) - (ev.black_knights + ev.black_bishops);
    const ImbalanceBonus& bonus =
        endgame ? weights.imbalance_endgame : weights.imbalance_middle_game;
    // A rook or more ahead, a minor piece, the exchange; failing those, two
    // minor pieces more (against a rook, say).
    const int exchange = weights.imbalance_exchange;
    if (d >= piece_value[ROOK]) w += bonus.rook;
    else if (d <= -piece_value[ROOK]) b += bonus.rook;
    else if (d >= piece_value[KNIGHT]) w += bonus.minor;
    else if (d <= -piece_value[KNIGHT]) b += bonus.minor;
    else if (d >= exchange) w += bonus.exchange;
    else if (d <= -exchange) b += bonus.exchange;
    else if (k >= 2) w += bonus.minors;
    else if (k <= -2) b += bonus.minors;
}

void trading_down(const Position& pos, int& w, int& b) {
    constexpr int per_piece = weights.trading_down_per_piece;
    const int pieces = pos.white_pieces + pos.black_pieces;
    if (pos.white_material - pos.black_material >= 200) w -= per_piece * pieces;
    else if (pos.black_material - pos.white_material >= 200) b -= per_piece * pieces;
}
