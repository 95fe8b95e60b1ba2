// Evaluators for fixed material balances: mating the bare king (with its
// own recipe for bishop and knight), one piece against one piece, king and
// pawn against king, bishop and pawn against king or bishop, and queen
// against a pawn. They replace the general evaluation, so they run before
// its man loops and read the men sets of the preparation pass.
#include "eval/cache.h"
#include "eval/evaluate.h"
#include "eval/terms.h"

namespace {

// The stronger side: White with more material, otherwise Black.
int stronger_side(const Position& pos) {
    return pos.white_material > pos.black_material ? WHITE : BLACK;
}

// The result for the side to move of a value seen by the stronger side.
int for_side_to_move(int v, int stronger, int to_move) { return to_move == stronger ? v : -v; }

// The first man with this code in square order, 0 when there is none.
int find_man(EvalState& ev, int code) {
    return first_square(code > 0 ? ev.white_men.type[code] : ev.black_men.type[-code]);
}

// The side's first knight, bishop, rook or queen in square order.
int find_piece(EvalState& ev, int colour) {
    const MenSets& men = men_of(ev, colour);
    return first_square(men.type[KNIGHT] | men.type[BISHOP] | men.type[ROOK] | men.type[QUEEN]);
}

int promotion_square(int pawn_sq, int colour) {
    return colour == WHITE ? 90 + file_of[pawn_sq] : 20 + file_of[pawn_sq];
}

bool between_inclusive(int x, int low, int high) { return x >= low && x <= high; }

int stored(const Position& pos, int result, int to_move) {
    store_eval(pos, result, to_move);
    return result;
}

}  // namespace

bool bishop_attacks(const Position& pos, int sq, int colour) {
    for (int d : bishop_dirs) {
        int t = sq + d;
        while (pos.board[t] == EMPTY) t += d;
        if (pos.board[t] == colour * BISHOP) return true;
    }
    return false;
}

int eval_mate_lone_king(const Position& pos, int to_move) {
    const int strong = stronger_side(pos);
    const int k = king_square(pos, strong), d = king_square(pos, -strong);
    // Drive the king to the edge and bring the own king close.
    const int v = material_of(pos, strong) - mate_table[d] -
                  weights.lone_king_step * distance[k][d] + weights.lone_king_bonus;
    return stored(pos, for_side_to_move(v, strong, to_move), to_move);
}

int eval_kbnk(const Position& pos, EvalState& ev, int to_move) {
    const int strong = stronger_side(pos);
    const int k = king_square(pos, strong), d = king_square(pos, -strong);
    const int bishop = find_man(ev, strong * BISHOP);
    // Only a corner of the bishop's colour is a mating corner.
    const SquareTable& corners = dark_square[bishop] ? kbnk_dark_table : kbnk_light_table;
    const int base = weights.kbnk_counts_material ? material_of(pos, strong) : weights.kbnk_base;
    const int v = base - corners[d] - weights.kbnk_step * distance[k][d];
    return stored(pos, for_side_to_move(v, strong, to_move), to_move);
}

int eval_one_piece_each(const Position& pos, EvalState& ev, int to_move) {
    if (pos.white_material == pos.black_material) {
        // The same piece on both sides: only the kings' centralisation.
        return mate_table[king_square(pos, to_move)] - mate_table[king_square(pos, -to_move)];
    }
    const int strong = stronger_side(pos);
    const int k = king_square(pos, strong), d = king_square(pos, -strong);
    const int strong_type = type_of(pos.board[find_piece(ev, strong)]);
    const int defender = find_piece(ev, -strong);
    const int weak_type = type_of(pos.board[defender]);
    int v;
    if (strong_type == QUEEN && weak_type == ROOK) {
        v = 500 - mate_table[d] + 10 * (distance[d][defender] - distance[k][d]);
    } else if (strong_type == ROOK && weak_type == BISHOP) {
        // The defending king fares better on its bishop's colour.
        v = weights.rook_bishop_base - mate_table[d] -
            (dark_square[defender] == dark_square[d] ? 50 : 0) -
            10 * (distance[d][defender] + distance[k][d]);
    } else if (strong_type == ROOK && weak_type == KNIGHT) {
        v = weights.rook_knight_base - mate_table[d] +
            10 * (distance[d][defender] - distance[k][d]);
    } else {
        v = material_of(pos, strong) - material_of(pos, -strong) - mate_table[d] -
            10 * distance[k][d];
    }
    return stored(pos, for_side_to_move(v, strong, to_move), to_move);
}

int eval_kqkp(const Position& pos, EvalState& ev, int to_move) {
    const int strong = stronger_side(pos);
    const int k = king_square(pos, strong), d = king_square(pos, -strong);
    const int pawn = find_man(ev, -strong * PAWN);
    const int f = file_of[pawn];
    // A bishop or rook pawn on the seventh with its king beside it draws
    // (stalemate tricks and the corner).
    const bool drawn = (f == 1 || f == 3 || f == 6 || f == 8) &&
                       relative_rank(pawn, -strong) == 7 && distance[d][pawn] < 3;
    const int v = drawn ? 0 : 850 - 20 * distance[k][d];
    return stored(pos, for_side_to_move(v, strong, to_move), to_move);
}

int eval_kbpk(const Position& pos, EvalState& ev, int to_move) {
    const int strong = stronger_side(pos);
    const int d = king_square(pos, -strong);
    const int pawn = find_man(ev, strong * PAWN);
    const int bishop = find_man(ev, strong * BISHOP);
    const int queening = promotion_square(pawn, strong);
    const int f = file_of[pawn];
    // The wrong rook pawn: the bishop cannot drive the king from the corner.
    const bool drawn = (f == 1 || f == 8) && dark_square[queening] != dark_square[bishop] &&
                       distance[d][queening] <= 1;
    const int v = drawn ? 0 : 400 + 20 * relative_rank(pawn, strong);
    return stored(pos, for_side_to_move(v, strong, to_move), to_move);
}

int eval_kbpkb(const Position& pos, EvalState& ev, int to_move) {
    const int strong = stronger_side(pos);
    const int k = king_square(pos, strong), d = king_square(pos, -strong);
    const int pawn = find_man(ev, strong * PAWN);
    const int own_bishop = find_man(ev, strong * BISHOP);
    const int enemy_bishop = find_man(ev, -strong * BISHOP);
    const int queening = promotion_square(pawn, strong);
    const int q = relative_rank(pawn, strong);
    const int forward = 10 * strong;

    int v;
    if (file_of[d] == file_of[pawn] && relative_rank(d, strong) > q &&
        dark_square[d] != dark_square[own_bishop]) {
        // The king in front of the pawn on a square the bishop never reaches.
        v = 0;
    } else if (dark_square[own_bishop] == dark_square[enemy_bishop]) {
        const int pawn_term = weights.kbpkb_passer_value ? passer_value(1, q) : 20 * q;
        v = 5 * (distance[d][queening] - distance[k][queening]) + pawn_term + 100;
        // The square two in front of a pawn on the seventh lies beyond the
        // last rank; the walk from it meets the border like any other.
        if (bishop_attacks(pos, pawn + forward, -strong) ||
            bishop_attacks(pos, pawn + 2 * forward, -strong))
            v -= 100;
    } else {
        // Opposite bishops: the defending bishop holds a square on the way.
        v = 0;
        if (q != 7)
            for (int t = pawn + forward; t != queening; t += forward)
                if (bishop_attacks(pos, t, -strong)) {
                    v = q;
                    break;
                }
    }
    return stored(pos, for_side_to_move(v, strong, to_move), to_move);
}

int eval_kpk(const Position& pos, EvalState& ev, int to_move) {
    const int colour = pos.white_pawns == 1 ? WHITE : BLACK;  // the pawn's side
    const int pawn = find_man(ev, colour * PAWN);
    const int queening = promotion_square(pawn, colour);
    const int q = relative_rank(pawn, colour);
    const int r = 400 + 20 * q;
    const int k = king_square(pos, colour), d = king_square(pos, -colour);
    const bool pawn_side_to_move = to_move == colour;
    const int win = pawn_side_to_move ? r : -r;
    const int win_if_to_move = pawn_side_to_move ? r : 0;

    // The race: the defending king cannot reach the queening square.
    if (pawn_side_to_move && distance[pawn][queening] < distance[d][queening]) return r;
    if (!pawn_side_to_move && distance[pawn][queening] < distance[d][queening] - 1) return -r;

    const int f = file_of[pawn];
    if (f == 1 || f == 8) {
        // A rook pawn draws when the defender reaches the corner.
        const int o = distance[d][queening], t = distance[k][queening];
        if (pawn_side_to_move && o < t) return 0;
        if (!pawn_side_to_move && o < t - 1) return 0;
        if (o <= 2 && relative_rank(d, colour) >= 7) return 0;
        const int v = 20 * q + 100 + 5 * (o - t);
        return pawn_side_to_move ? v : -v;
    }

    // Other pawns, by the rank of the attacking king.
    const int kq = relative_rank(k, colour);
    const bool defender_facing_king = d == k + 20 * colour;  // two ranks straight ahead
    if (kq == q + 2) return win;
    if (kq == q + 1) {
        if (kq == 6) return win;
        if (kq <= 5) {
            if (defender_facing_king) return pawn_side_to_move ? 0 : -r;
            return win;
        }
    }
    if (kq == q) {
        const int a = relative_rank(d, colour) - q;
        if (!between_inclusive(a, 2, 4) && pawn_side_to_move) return r;
        if (!between_inclusive(a, 1, 5) && !pawn_side_to_move) return -r;
        if (q == 6) return defender_facing_king ? 0 : win_if_to_move;
    }
    if (q == 7 && kq == 6) {
        if (d != queening) return win_if_to_move;
        if (colour == WHITE) return 0;
        return k == pawn - 10 * colour ? win_if_to_move : 0;  // king directly behind the pawn
    }
    return 0;
}
