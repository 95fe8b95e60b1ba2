// Endgame knowledge shared by the general endgame evaluation: who can still
// mate, which material balances have their own evaluators, how the balance
// shrinks in endings that are hard to win, what pawns are worth when few
// pieces are left, and the opposition of the kings.
#include <cstdlib>

#include "eval/terms.h"

namespace {

constexpr int PAWN_VALUE = piece_value[PAWN];
constexpr int KNIGHT_VALUE = piece_value[KNIGHT];
constexpr int BISHOP_VALUE = piece_value[BISHOP];
constexpr int ROOK_VALUE = piece_value[ROOK];
constexpr int QUEEN_VALUE = piece_value[QUEEN];

bool between(int x, int low, int high) { return x >= low && x <= high; }

// One side has a, the other b.
bool material_pair(const Position& pos, int a, int b) {
    return (pos.white_material == a && pos.black_material == b) ||
           (pos.white_material == b && pos.black_material == a);
}

}  // namespace

bool has_mating_material(const Position& pos, EvalState& ev, int colour) {
    const int pieces = piece_material_of(ev, colour);
    // Two knights cannot force mate.
    return pawns_of(pos, colour) > 0 || (pieces >= ROOK_VALUE && pieces != 2 * KNIGHT_VALUE);
}

bool special_endgame(const Position& pos, EvalState& ev, int m, int& score, EndingShape& shape) {
    shape = EndingShape::ordinary;
    const int lead = std::abs(m);
    if (pos.white_pawns == 0 && pos.black_pawns == 0) {
        // The weaker side has nothing but its king.
        if (lead == pos.white_material + pos.black_material && lead >= ROOK_VALUE &&
            lead != 2 * KNIGHT_VALUE) {
            score = lead == KNIGHT_VALUE + BISHOP_VALUE ? eval_kbnk(pos, ev, pos.side)
                                                        : eval_mate_lone_king(pos, pos.side);
            return true;
        }
        if (pos.white_pieces == 1 && pos.black_pieces == 1) {
            score = eval_one_piece_each(pos, ev, pos.side);
            return true;
        }
        shape = EndingShape::pawnless;
    } else if (pos.white_pieces == 0 && pos.black_pieces == 0) {
        if ((pos.white_pawns == 1 && pos.black_pawns == 0) ||
            (pos.black_pawns == 1 && pos.white_pawns == 0)) {
            score = eval_kpk(pos, ev, pos.side);
            return true;
        }
        shape = EndingShape::pawn_ending;
    }
    if (material_pair(pos, BISHOP_VALUE + PAWN_VALUE, 0)) {
        score = eval_kbpk(pos, ev, pos.side);
        return true;
    }
    if (material_pair(pos, BISHOP_VALUE + PAWN_VALUE, BISHOP_VALUE)) {
        score = eval_kbpkb(pos, ev, pos.side);
        return true;
    }
    if (material_pair(pos, QUEEN_VALUE, PAWN_VALUE)) {
        score = eval_kqkp(pos, ev, pos.side);
        return true;
    }
    return false;
}

int pawnless_scaling(const Position& pos, int m) {
    // Rook (and minor piece) against rook or minor pieces, and two minor
    // pieces against one or two, are mostly drawn without pawns.
    const int low = ROOK_VALUE, high = ROOK_VALUE + BISHOP_VALUE;
    auto two_minors = [](int x) {
        return x == KNIGHT_VALUE + BISHOP_VALUE || x == 2 * BISHOP_VALUE;
    };
    const int wm = pos.white_material, bm = pos.black_material;
    if ((between(wm, low, high) && between(bm, low, high)) ||
        (two_minors(wm) && between(bm, KNIGHT_VALUE, 2 * BISHOP_VALUE)) ||
        (two_minors(bm) && between(wm, KNIGHT_VALUE, 2 * BISHOP_VALUE)))
        return m / 3;
    return m;
}

namespace {

// Each build's endings that are hard to win whatever the material says.
template <class Rules>
struct ScalingRules;

template <>
struct ScalingRules<LinuxRules> {
    // Linux: a bishop each of opposite colours and nothing else.
    static bool hard_to_win(const Position& pos, EvalState& ev) {
        return pos.white_pieces == 1 && pos.black_pieces == 1 && ev.white_bishops == 1 &&
               ev.black_bishops == 1 && ev.white_bishop_dark != ev.black_bishop_dark;
    }
};

template <>
struct ScalingRules<WindowsRules> {
    // Windows: a queen each is hard to win as well; the bishops of opposite
    // colours hold on whatever else is left.
    static bool hard_to_win(const Position& pos, EvalState& ev) {
        const bool queens_alone = pos.white_pieces == 1 && pos.black_pieces == 1 &&
                                  ev.white_queens == 1 && ev.black_queens == 1;
        const bool opposite_bishops = ev.white_bishops == 1 && ev.black_bishops == 1 &&
                                      ev.white_bishop_dark != ev.black_bishop_dark;
        return queens_alone || opposite_bishops;
    }
};

using Scaling = ScalingRules<BuildRules>;

}  // namespace

int opposite_bishops_scaling(const Position& pos, EvalState& ev, int m) {
    const bool halve = Scaling::hard_to_win(pos, ev);
    return halve ? m / 2 : m;
}

void pawn_count_terms(const Position& pos, EndingShape shape, int& w, int& b) {
    if (shape == EndingShape::pawn_ending) {
        // In a pure pawn ending the extra pawn is nearly always decisive.
        if (pos.white_pawns > pos.black_pawns) w += weights.extra_pawn;
        else if (pos.black_pawns > pos.white_pawns) b += weights.extra_pawn;
        return;
    }
    // With pieces, the last pawns are the winning chances.
    if (pos.white_pawns == 1) w -= weights.last_pawn;
    else if (pos.white_pawns == 0) w -= weights.no_pawn;
    if (pos.black_pawns == 1) b -= weights.last_pawn;
    else if (pos.black_pawns == 0) b -= weights.no_pawn;
}

void mating_material_adjustment(const Position& pos, EvalState& ev, int& w, int& b) {
    w += has_mating_material(pos, ev, WHITE) ? 100 : -50;
    b += has_mating_material(pos, ev, BLACK) ? 100 : -50;
}

int opposition(const Position& pos, int colour) {
    // With few pieces (on Windows only in a pure pawn ending) it decides
    // most races.
    if (pos.white_pieces > weights.opposition_max_pieces ||
        pos.black_pieces > weights.opposition_max_pieces)
        return 0;
    // Two squares apart on one rank differ by 2 in square number, on one
    // file by 20.
    const int gap = std::abs(pos.white_king_sq - pos.black_king_sq);
    if (gap != 2 && gap != 20) return 0;
    return pos.side == colour ? -weights.opposition : weights.opposition;
}
