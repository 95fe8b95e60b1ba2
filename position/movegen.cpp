// gen_moves() appends every pseudo-legal move of the side to move to the
// move list, scored for ordering. The search takes the highest score first
// and the earlier entry on a tie, so the append order matters as much as
// the scores.
#include "position/lines.h"
#include "position/ordering.h"
#include "position/position.h"
#include "position/reach.h"
#include "position/scan.h"

static inline void append(int from, int to, int captured, int score) {
    Move& m = move_list[move_count++];
    m.from = from;
    m.to = to;
    m.captured = captured;
    m.promotion = 0;
    m.castle = 0;
    m.ep_victim = 0;
    m.score = score;
}

void add_quiet_move(int from, int to) { append(from, to, 0, quiet_score(from, to)); }

// A target guarded by an enemy pawn makes a capture by a more valuable man
// doubtful, so it drops below the plain captures.
static inline bool pawn_guarded(int to) {
    if (side == WHITE) return board[to + 9] == -PAWN || board[to + 11] == -PAWN;
    return board[to - 9] == PAWN || board[to - 11] == PAWN;
}

static inline int capture_score(int from, int to, int victim, int attacker) {
    if (may_match_ordering_move(to)) {
        if (is_hash_move(from, to)) return HASH_MOVE_SCORE;
        if (is_pv_move(from, to)) return PV_MOVE_SCORE;
        if (matches(mate_killer[ply], from, to)) return MATE_KILLER_SCORE;
    }
    const int base = piece_value[attacker] > piece_value[victim] + 50 && pawn_guarded(to)
                         ? DOUBTFUL_CAPTURE_BASE
                         : CAPTURE_BASE;
    return mvv_lva(victim, attacker) + base;
}

void add_capture(int from, int to) {
    int victim = type_of(board[to]);
    append(from, to, victim, capture_score(from, to, victim, type_of(board[from])));
}

void add_ep_capture(int from, int to, int victim) {
    append(from, to, PAWN, EN_PASSANT_SCORE);
    move_list[move_count - 1].ep_victim = victim;
}

void add_promotions(int from, int to) {
    int victim = board[to] == EMPTY ? 0 : type_of(board[to]);
    int score = victim ? capture_score(from, to, victim, PAWN) : quiet_score(from, to);
    static constexpr int pieces[4] = {QUEEN, ROOK, BISHOP, KNIGHT};
    static constexpr int bonus[4] = {QUEEN_PROMOTION_BONUS, 0, 0, KNIGHT_PROMOTION_BONUS};
    for (int i = 0; i < 4; i++) {
        append(from, to, victim, score + bonus[i]);
        move_list[move_count - 1].promotion = pieces[i];
    }
}

// The generator runs in one of three modes: ORDERED appends the moves with
// their ordering scores (the search's generator); UNORDERED appends the
// same moves in the same order with score 0 (perft needs no ordering);
// COUNTED appends nothing and counts the legal moves instead, for a side
// that is not in check.
enum GenMode { ORDERED, UNORDERED, COUNTED };

// The history row of the man being generated, in the ordered mode.
static const int* man_history;

// The counter's state: the count, the king of the side to move, and the
// man being generated: FREE, the king, or pinned along pin_step.
static int counted;
static int count_king;
static constexpr int FREE = 0, KING_MAN = 100;
static int man_restriction;
// The step of the line along which the man on a square is pinned, 0 for
// none; filled and emptied again by each count.
static int8_t pin_step_at[120];

// legal_target() tells whether the counted man's move to the square is
// legal. Out of check a king may go wherever no enemy attacks (no line
// through its own square is open to an enemy, so it cannot walk along
// one), and a pinned man only along the pinning line.
static inline int legal_target(int to) {
    if (man_restriction == FREE) return 1;
    if (man_restriction == KING_MAN) return !square_attacked(to, -side);
    return line_steps.step[count_king][to] == man_restriction;
}

template <int Mode>
static inline void quiet(int from, int to) {
    if constexpr (Mode == ORDERED) append(from, to, 0, quiet_score(from, to, man_history));
    else if constexpr (Mode == UNORDERED) append(from, to, 0, 0);
    else counted += legal_target(to);
}

template <int Mode>
static inline void capture(int from, int to) {
    if constexpr (Mode == ORDERED) add_capture(from, to);
    else if constexpr (Mode == UNORDERED) append(from, to, type_of(board[to]), 0);
    else counted += legal_target(to);
}

template <int Mode>
static inline void promotions(int from, int to) {
    if constexpr (Mode == ORDERED) {
        add_promotions(from, to);
    } else if constexpr (Mode == UNORDERED) {
        const int victim = board[to] == EMPTY ? 0 : type_of(board[to]);
        for (int piece : {QUEEN, ROOK, BISHOP, KNIGHT}) {
            append(from, to, victim, 0);
            move_list[move_count - 1].promotion = piece;
        }
    } else {
        counted += 4 * legal_target(to);
    }
}

// Two men leave their squares in an en passant capture, so the counter
// makes it and tests the king (the record is written past the list's end,
// where it is in nobody's way).
template <int Mode>
static inline void ep_capture(int from, int to, int victim) {
    if constexpr (Mode == ORDERED) {
        add_ep_capture(from, to, victim);
    } else {
        append(from, to, PAWN, 0);
        move_list[move_count - 1].ep_victim = victim;
        if constexpr (Mode == COUNTED) {
            move_count--;
            make_move(move_count);
            counted += position_legal();
            unmake_move();
        }
    }
}

// The enemy men a side may capture: for White any black man, for Black a
// white man other than the king (the sentinel is positive too).
template <int Side, int Mode>
static inline void step_to(int from, int to) {
    int c = board[to];
    if (c == EMPTY) quiet<Mode>(from, to);
    else if (is_enemy<Side>(c)) capture<Mode>(from, to);
}

template <int Side, int Mode>
static inline void slide(int from, int dir) {
    int to = from + dir;
    while (board[to] == EMPTY) {
        quiet<Mode>(from, to);
        to += dir;
    }
    if (is_enemy<Side>(board[to])) capture<Mode>(from, to);
}

template <int Side, int Mode>
static inline void gen_pawn(int j, bool first_pawn) {
    constexpr int up = 10 * Side;
    const bool on_seventh = Side == WHITE ? j >= 81 : j <= 38;
    const bool on_second = Side == WHITE ? j <= 38 : j >= 81;
    if (board[j + up] == EMPTY) {
        if (on_seventh) {
            promotions<Mode>(j, j + up);
        } else {
            quiet<Mode>(j, j + up);
            if (on_second && board[j + 2 * up] == EMPTY) quiet<Mode>(j, j + 2 * up);
        }
    }
    for (int to : {j + up + Side, j + up - Side}) {
        if (is_enemy<Side>(board[to])) {
            if (on_seventh) promotions<Mode>(j, to);
            else capture<Mode>(j, to);
        }
    }
    if (first_pawn && ep_square > 0) {
        for (int from : {ep_square - up + Side, ep_square - up - Side})
            if (board[from] == PAWN * Side) ep_capture<Mode>(from, ep_square, ep_square - up);
    }
}

// Castling: the squares the king starts on and crosses are tested here;
// the counter also tests the one it lands on.
template <int Side, int Mode>
static inline void castling(int from, int to, int castle) {
    if constexpr (Mode == COUNTED) {
        counted += !square_attacked(to, -Side);
    } else {
        if constexpr (Mode == ORDERED) add_quiet_move(from, to);
        else append(from, to, 0, 0);
        move_list[move_count - 1].castle = castle;
    }
}

template <int Side, int Mode>
static inline void gen_castling() {
    const int k = Side == WHITE ? E1 : E8;
    const int enemy = -Side;
    if (touched[k] == 0 && touched[k + 3] == 0 && board[k + 1] == EMPTY && board[k + 2] == EMPTY &&
        !square_attacked(k, enemy) && !square_attacked(k + 1, enemy))
        castling<Side, Mode>(k, k + 2, 1);
    if (touched[k] == 0 && touched[k - 4] == 0 && board[k - 1] == EMPTY && board[k - 2] == EMPTY &&
        board[k - 3] == EMPTY && !square_attacked(k, enemy) && !square_attacked(k - 1, enemy))
        castling<Side, Mode>(k, k - 2, 2);
}

template <int Side, int Mode>
static void gen_side() {
    bool first_pawn = true;
    for (uint64_t men = men_set<Side>(); men;) {
        const int j = man_reach.square_of[next_in_scan_order<Side>(men)];
        if constexpr (Mode == ORDERED) man_history = history_row(j);
        if constexpr (Mode == COUNTED)
            man_restriction = j == count_king ? KING_MAN : pin_step_at[j];
        switch (board[j] * Side) {
        case PAWN:
            gen_pawn<Side, Mode>(j, first_pawn);
            first_pawn = false;
            break;
        case KNIGHT:
            for (int d : {8, -8, 12, -12, 19, -19, 21, -21}) step_to<Side, Mode>(j, j + d);
            break;
        case BISHOP:
            for (int d : {9, -9, 11, -11}) slide<Side, Mode>(j, d);
            break;
        case ROOK:
            for (int d : {1, -1, 10, -10}) slide<Side, Mode>(j, d);
            break;
        case QUEEN:
            for (int d : {9, -9, 11, -11, 1, -1, 10, -10}) slide<Side, Mode>(j, d);
            break;
        case KING:
            for (int d : {1, -1, 9, -9, 10, -10, 11, -11}) step_to<Side, Mode>(j, j + d);
            gen_castling<Side, Mode>();
            break;
        default: break;
        }
    }
}

void gen_moves() {
    move_count = list_start[ply];
    mark_ordering_targets();
    if (side == WHITE) gen_side<WHITE, ORDERED>();
    else gen_side<BLACK, ORDERED>();
    list_start[ply + 1] = move_count;
}

// gen_moves_unordered() appends the moves gen_moves() would, in the same
// order, with score 0: for perft, which needs no ordering.
void gen_moves_unordered() {
    move_count = list_start[ply];
    if (side == WHITE) gen_side<WHITE, UNORDERED>();
    else gen_side<BLACK, UNORDERED>();
    list_start[ply + 1] = move_count;
}

// count_legal_moves_unmade() counts the legal moves of a side to move that
// is not in check, without storing or making them (en passant captures
// excepted); this ply's list is left as it was.
int count_legal_moves_unmade() {
    counted = 0;
    move_count = list_start[ply];
    count_king = side == WHITE ? white_king_sq : black_king_sq;
    int pinned[8], pins = 0;
    for (int step : queen_dirs) {
        int t = count_king + step;
        while (board[t] == EMPTY) t += step;
        if (board[t] * side > 0 && board[t] != OFF_BOARD && slider_behind(t, step, -side)) {
            pin_step_at[t] = static_cast<int8_t>(step);
            pinned[pins++] = t;
        }
    }
    if (side == WHITE) gen_side<WHITE, COUNTED>();
    else gen_side<BLACK, COUNTED>();
    for (int p = 0; p < pins; p++) pin_step_at[pinned[p]] = 0;
    return counted;
}
