// gen_moves() appends every pseudo-legal move of the side to move to the
// move list, scored for ordering. The search takes the highest score first
// and the earlier entry on a tie, so the append order matters as much as
// the scores.
#include "position/ordering.h"
#include "position/position.h"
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
        if (is_hash_move(from, to)) return 90000;
        if (is_pv_move(from, to)) return 80000;
        if (matches(mate_killer[ply], from, to)) return 70000;
    }
    int base = piece_value[attacker] > piece_value[victim] + 50 && pawn_guarded(to) ? 40000 : 50000;
    return mvv_lva(victim, attacker) + base;
}

void add_capture(int from, int to) {
    int victim = type_of(board[to]);
    append(from, to, victim, capture_score(from, to, victim, type_of(board[from])));
}

void add_ep_capture(int from, int to, int victim) {
    append(from, to, PAWN, 9000);
    move_list[move_count - 1].ep_victim = victim;
}

void add_promotions(int from, int to) {
    int victim = board[to] == EMPTY ? 0 : type_of(board[to]);
    int score = victim ? capture_score(from, to, victim, PAWN) : quiet_score(from, to);
    static constexpr int pieces[4] = {QUEEN, ROOK, BISHOP, KNIGHT};
    static constexpr int bonus[4] = {60000, 0, 0, 25000};
    for (int i = 0; i < 4; i++) {
        append(from, to, victim, score + bonus[i]);
        move_list[move_count - 1].promotion = pieces[i];
    }
}

// The enemy men a side may capture: for White any black man, for Black a
// white man other than the king (the sentinel is positive too).
template <int Side>
static inline void step_to(int from, int to) {
    int c = board[to];
    if (c == EMPTY) add_quiet_move(from, to);
    else if (is_enemy<Side>(c)) add_capture(from, to);
}

template <int Side>
static inline void slide(int from, int dir) {
    int to = from + dir;
    while (board[to] == EMPTY) {
        add_quiet_move(from, to);
        to += dir;
    }
    if (is_enemy<Side>(board[to])) add_capture(from, to);
}

template <int Side>
static inline void gen_pawn(int j, bool first_pawn) {
    constexpr int up = 10 * Side;
    const bool on_seventh = Side == WHITE ? j >= 81 : j <= 38;
    const bool on_second = Side == WHITE ? j <= 38 : j >= 81;
    if (board[j + up] == EMPTY) {
        if (on_seventh) {
            add_promotions(j, j + up);
        } else {
            add_quiet_move(j, j + up);
            if (on_second && board[j + 2 * up] == EMPTY) add_quiet_move(j, j + 2 * up);
        }
    }
    for (int to : {j + up + Side, j + up - Side}) {
        if (is_enemy<Side>(board[to])) {
            if (on_seventh) add_promotions(j, to);
            else add_capture(j, to);
        }
    }
    if (first_pawn && ep_square > 0) {
        for (int from : {ep_square - up + Side, ep_square - up - Side})
            if (board[from] == PAWN * Side) add_ep_capture(from, ep_square, ep_square - up);
    }
}

template <int Side>
static inline void gen_castling() {
    const int k = Side == WHITE ? E1 : E8;
    const int enemy = -Side;
    if (touched[k] == 0 && touched[k + 3] == 0 && board[k + 1] == EMPTY && board[k + 2] == EMPTY &&
        !square_attacked(k, enemy) && !square_attacked(k + 1, enemy)) {
        add_quiet_move(k, k + 2);
        move_list[move_count - 1].castle = 1;
    }
    if (touched[k] == 0 && touched[k - 4] == 0 && board[k - 1] == EMPTY && board[k - 2] == EMPTY &&
        board[k - 3] == EMPTY && !square_attacked(k, enemy) && !square_attacked(k - 1, enemy)) {
        add_quiet_move(k, k - 2);
        move_list[move_count - 1].castle = 2;
    }
}

template <int Side>
static void gen_side() {
    const int men = Side == WHITE ? white_pawns + white_pieces + 1 : black_pawns + black_pieces + 1;
    bool first_pawn = true;
    // The scan ends at the last man, as the counters tell.
    MenInScanOrder<Side> scan;
    for (int found = 0, j; found < men && (j = scan.next()) != 0; found++) {
        switch (board[j] * Side) {
        case PAWN:
            gen_pawn<Side>(j, first_pawn);
            first_pawn = false;
            break;
        case KNIGHT:
            for (int d : {8, -8, 12, -12, 19, -19, 21, -21}) step_to<Side>(j, j + d);
            break;
        case BISHOP:
            for (int d : {9, -9, 11, -11}) slide<Side>(j, d);
            break;
        case ROOK:
            for (int d : {1, -1, 10, -10}) slide<Side>(j, d);
            break;
        case QUEEN:
            for (int d : {9, -9, 11, -11, 1, -1, 10, -10}) slide<Side>(j, d);
            break;
        case KING:
            for (int d : {1, -1, 9, -9, 10, -10, 11, -11}) step_to<Side>(j, j + d);
            gen_castling<Side>();
            break;
        default: break;
        }
    }
}

void gen_moves() {
    move_count = list_start[ply];
    mark_ordering_targets();
    if (side == WHITE) gen_side<WHITE>();
    else gen_side<BLACK>();
    list_start[ply + 1] = move_count;
}
