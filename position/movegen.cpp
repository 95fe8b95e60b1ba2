// gen_moves() appends every pseudo-legal move of the side to move to the
// move list, scored for ordering. The search takes the highest score first
// and the earlier entry on a tie, so the append order matters as much as
// the scores.
#include "position/lines.h"
#include "position/ordering.h"
#include "position/position.h"
#include "position/reach.h"
#include "position/scan.h"

static inline void append(Position& pos, int from, int to, int captured, int score) {
    Move& m = pos.move_list[pos.move_count++];
    m.from = from;
    m.to = to;
    m.captured = captured;
    m.promotion = 0;
    m.castle = 0;
    m.ep_victim = 0;
    m.score = score;
}

void add_quiet_move(Position& pos, int from, int to) {
    append(pos, from, to, 0, quiet_score(pos, from, to));
}

// A target guarded by an enemy pawn makes a capture by a more valuable man
// doubtful, so it drops below the plain captures.
static inline bool pawn_guarded(const Position& pos, int to) {
    if (pos.side == WHITE) return pos.board[to + 9] == -PAWN || pos.board[to + 11] == -PAWN;
    return pos.board[to - 9] == PAWN || pos.board[to - 11] == PAWN;
}

static inline int capture_score(const Position& pos, int from, int to, int victim, int attacker) {
    if (may_match_ordering_move(pos, to)) {
        if (is_hash_move(pos, from, to)) return HASH_MOVE_SCORE;
        if (is_pv_move(pos, from, to)) return PV_MOVE_SCORE;
        if (matches(pos.order->mate_killer[pos.ply], from, to)) return MATE_KILLER_SCORE;
    }
    const int base = piece_value[attacker] > piece_value[victim] + 50 && pawn_guarded(pos, to)
                         ? DOUBTFUL_CAPTURE_BASE
                         : CAPTURE_BASE;
    return mvv_lva(victim, attacker) + base;
}

void add_capture(Position& pos, int from, int to) {
    int victim = type_of(pos.board[to]);
    append(pos, from, to, victim, capture_score(pos, from, to, victim, type_of(pos.board[from])));
}

void add_ep_capture(Position& pos, int from, int to, int victim) {
    append(pos, from, to, PAWN, EN_PASSANT_SCORE);
    pos.move_list[pos.move_count - 1].ep_victim = victim;
}

void add_promotions(Position& pos, int from, int to) {
    int victim = pos.board[to] == EMPTY ? 0 : type_of(pos.board[to]);
    int score = victim ? capture_score(pos, from, to, victim, PAWN) : quiet_score(pos, from, to);
    static constexpr int pieces[4] = {QUEEN, ROOK, BISHOP, KNIGHT};
    static constexpr int bonus[4] = {QUEEN_PROMOTION_BONUS, 0, 0, KNIGHT_PROMOTION_BONUS};
    for (int i = 0; i < 4; i++) {
        append(pos, from, to, victim, score + bonus[i]);
        pos.move_list[pos.move_count - 1].promotion = pieces[i];
    }
}

// The generator runs in one of three modes: ORDERED appends the moves with
// their ordering scores (the search's generator); UNORDERED appends the
// same moves in the same order with score 0 (perft needs no ordering);
// COUNTED appends nothing and counts the legal moves instead, for a side
// that is not in check.
enum GenMode { ORDERED, UNORDERED, COUNTED };

// The counter's state is the position's (counted, count_king,
// man_restriction, pin_step_at): the man being generated is FREE, the
// king, or pinned along the step in pin_step_at, which each count fills
// and empties again.
static constexpr int FREE = 0, KING_MAN = 100;

// legal_target() tells whether the counted man's move to the square is
// legal. Out of check a king may go wherever no enemy attacks (no line
// through its own square is open to an enemy, so it cannot walk along
// one), and a pinned man only along the pinning line.
static inline int legal_target(Position& pos, int to) {
    if (pos.man_restriction == FREE) return 1;
    if (pos.man_restriction == KING_MAN) return !square_attacked(pos, to, -pos.side);
    return line_steps.step[pos.count_king][to] == pos.man_restriction;
}

template <int Mode>
static inline void quiet(Position& pos, int from, int to) {
    if constexpr (Mode == ORDERED)
        append(pos, from, to, 0, quiet_score(pos, from, to, pos.man_history));
    else if constexpr (Mode == UNORDERED) append(pos, from, to, 0, 0);
    else pos.counted += legal_target(pos, to);
}

template <int Mode>
static inline void capture(Position& pos, int from, int to) {
    if constexpr (Mode == ORDERED) add_capture(pos, from, to);
    else if constexpr (Mode == UNORDERED) append(pos, from, to, type_of(pos.board[to]), 0);
    else pos.counted += legal_target(pos, to);
}

template <int Mode>
static inline void promotions(Position& pos, int from, int to) {
    if constexpr (Mode == ORDERED) {
        add_promotions(pos, from, to);
    } else if constexpr (Mode == UNORDERED) {
        const int victim = pos.board[to] == EMPTY ? 0 : type_of(pos.board[to]);
        for (int piece : {QUEEN, ROOK, BISHOP, KNIGHT}) {
            append(pos, from, to, victim, 0);
            pos.move_list[pos.move_count - 1].promotion = piece;
        }
    } else {
        pos.counted += 4 * legal_target(pos, to);
    }
}

// Two men leave their squares in an en passant capture, so the counter
// makes it and tests the king (the record is written past the list's end,
// where it is in nobody's way).
template <int Mode>
static inline void ep_capture(Position& pos, int from, int to, int victim) {
    if constexpr (Mode == ORDERED) {
        add_ep_capture(pos, from, to, victim);
    } else {
        append(pos, from, to, PAWN, 0);
        pos.move_list[pos.move_count - 1].ep_victim = victim;
        if constexpr (Mode == COUNTED) {
            pos.move_count--;
            make_move(pos, pos.move_count);
            pos.counted += position_legal(pos);
            unmake_move(pos);
        }
    }
}

// The enemy men a side may capture: for White any black man, for Black a
// white man other than the king (the sentinel is positive too).
template <int Side, int Mode>
static inline void step_to(Position& pos, int from, int to) {
    int c = pos.board[to];
    if (c == EMPTY) quiet<Mode>(pos, from, to);
    else if (is_enemy<Side>(c)) capture<Mode>(pos, from, to);
}

template <int Side, int Mode>
static inline void slide(Position& pos, int from, int dir) {
    int to = from + dir;
    while (pos.board[to] == EMPTY) {
        quiet<Mode>(pos, from, to);
        to += dir;
    }
    if (is_enemy<Side>(pos.board[to])) capture<Mode>(pos, from, to);
}

template <int Side, int Mode>
static inline void gen_pawn(Position& pos, int j, bool first_pawn) {
    constexpr int up = 10 * Side;
    const bool on_seventh = Side == WHITE ? j >= A7 : j <= H2;
    const bool on_second = Side == WHITE ? j <= H2 : j >= A7;
    if (pos.board[j + up] == EMPTY) {
        if (on_seventh) {
            promotions<Mode>(pos, j, j + up);
        } else {
            quiet<Mode>(pos, j, j + up);
            if (on_second && pos.board[j + 2 * up] == EMPTY) quiet<Mode>(pos, j, j + 2 * up);
        }
    }
    for (int to : {j + up + Side, j + up - Side}) {
        if (is_enemy<Side>(pos.board[to])) {
            if (on_seventh) promotions<Mode>(pos, j, to);
            else capture<Mode>(pos, j, to);
        }
    }
    if (first_pawn && pos.ep_square > 0) {
        for (int from : {pos.ep_square - up + Side, pos.ep_square - up - Side})
            if (pos.board[from] == PAWN * Side)
                ep_capture<Mode>(pos, from, pos.ep_square, pos.ep_square - up);
    }
}

// Castling: the squares the king starts on and crosses are tested here;
// the counter also tests the one it lands on.
template <int Side, int Mode>
static inline void castling(Position& pos, int from, int to, int castle) {
    if constexpr (Mode == COUNTED) {
        pos.counted += !square_attacked(pos, to, -Side);
    } else {
        if constexpr (Mode == ORDERED) add_quiet_move(pos, from, to);
        else append(pos, from, to, 0, 0);
        pos.move_list[pos.move_count - 1].castle = castle;
    }
}

template <int Side, int Mode>
static inline void gen_castling(Position& pos) {
    const int k = Side == WHITE ? E1 : E8;
    const int enemy = -Side;
    if (pos.touched[k] == 0 && pos.touched[k + 3] == 0 && pos.board[k + 1] == EMPTY &&
        pos.board[k + 2] == EMPTY && !square_attacked(pos, k, enemy) &&
        !square_attacked(pos, k + 1, enemy))
        castling<Side, Mode>(pos, k, k + 2, 1);
    if (pos.touched[k] == 0 && pos.touched[k - 4] == 0 && pos.board[k - 1] == EMPTY &&
        pos.board[k - 2] == EMPTY && pos.board[k - 3] == EMPTY && !square_attacked(pos, k, enemy) &&
        !square_attacked(pos, k - 1, enemy))
        castling<Side, Mode>(pos, k, k - 2, 2);
}

template <int Side, int Mode>
static void gen_side(Position& pos) {
    bool first_pawn = true;
    for (uint64_t men = men_set<Side>(pos); men;) {
        const int j = man_reach.square_of[next_in_scan_order<Side>(men)];
        if constexpr (Mode == ORDERED) pos.man_history = history_row(pos, j);
        if constexpr (Mode == COUNTED)
            pos.man_restriction = j == pos.count_king ? KING_MAN : pos.pin_step_at[j];
        switch (pos.board[j] * Side) {
        case PAWN:
            gen_pawn<Side, Mode>(pos, j, first_pawn);
            first_pawn = false;
            break;
        case KNIGHT:
            for (int d : {8, -8, 12, -12, 19, -19, 21, -21}) step_to<Side, Mode>(pos, j, j + d);
            break;
        case BISHOP:
            for (int d : {9, -9, 11, -11}) slide<Side, Mode>(pos, j, d);
            break;
        case ROOK:
            for (int d : {1, -1, 10, -10}) slide<Side, Mode>(pos, j, d);
            break;
        case QUEEN:
            for (int d : {9, -9, 11, -11, 1, -1, 10, -10}) slide<Side, Mode>(pos, j, d);
            break;
        case KING:
            for (int d : {1, -1, 9, -9, 10, -10, 11, -11}) step_to<Side, Mode>(pos, j, j + d);
            gen_castling<Side, Mode>(pos);
            break;
        default: break;
        }
    }
}

void gen_moves(Position& pos) {
    pos.move_count = pos.list_start[pos.ply];
    mark_ordering_targets(pos);
    if (pos.side == WHITE) gen_side<WHITE, ORDERED>(pos);
    else gen_side<BLACK, ORDERED>(pos);
    pos.list_start[pos.ply + 1] = pos.move_count;
}

// gen_moves_unordered() appends the moves gen_moves() would, in the same
// order, with score 0: for perft, which needs no ordering.
void gen_moves_unordered(Position& pos) {
    pos.move_count = pos.list_start[pos.ply];
    if (pos.side == WHITE) gen_side<WHITE, UNORDERED>(pos);
    else gen_side<BLACK, UNORDERED>(pos);
    pos.list_start[pos.ply + 1] = pos.move_count;
}

// count_legal_moves_unmade() counts the legal moves of a side to move that
// is not in check, without storing or making them (en passant captures
// excepted); this ply's list is left as it was.
int count_legal_moves_unmade(Position& pos) {
    pos.counted = 0;
    pos.move_count = pos.list_start[pos.ply];
    pos.count_king = pos.side == WHITE ? pos.white_king_sq : pos.black_king_sq;
    int pinned[8], pins = 0;
    for (int step : queen_dirs) {
        int t = pos.count_king + step;
        while (pos.board[t] == EMPTY) t += step;
        if (pos.board[t] * pos.side > 0 && pos.board[t] != OFF_BOARD &&
            slider_behind(pos, t, step, -pos.side)) {
            pos.pin_step_at[t] = static_cast<int8_t>(step);
            pinned[pins++] = t;
        }
    }
    if (pos.side == WHITE) gen_side<WHITE, COUNTED>(pos);
    else gen_side<BLACK, COUNTED>(pos);
    for (int p = 0; p < pins; p++) pos.pin_step_at[pinned[p]] = 0;
    return pos.counted;
}
