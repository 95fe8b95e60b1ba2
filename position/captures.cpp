// gen_captures() appends the captures of the side to move and its pawn
// pushes that promote, for the quiescence search: no quiet moves, no
// castling, no en passant, queen promotions only, plain MVV/LVA ordering.
#include "position/ordering.h"
#include "position/position.h"
#include "position/scan.h"

// A floor below the value of any man.
static constexpr int NO_FLOOR = -(1 << 30);

static inline void append(int from, int to, int captured, int promotion, int score) {
    Move& m = move_list[move_count++];
    m.from = from;
    m.to = to;
    m.captured = captured;
    m.promotion = promotion;
    m.castle = 0;
    m.ep_victim = 0;
    m.score = score;
}

static inline void capture(int from, int to, int attacker, int floor) {
    int victim = type_of(board[to]);
    if (piece_value[victim] <= floor) return;
    int score = may_match_ordering_move(to) && is_pv_move(from, to)
                    ? 80000
                    : mvv_lva(victim, attacker) + 50000;
    append(from, to, victim, 0, score);
}

static inline void capture_promotion(int from, int to) {
    int victim = type_of(board[to]);
    int score;
    if (is_hash_move(from, to)) score = 90000;
    else if (is_pv_move(from, to)) score = 80000;
    else if (matches(mate_killer[ply], from, to)) score = 70000;
    else score = mvv_lva(victim, PAWN) + 50000;
    append(from, to, victim, QUEEN, score + 15000);
}

template <int Side>
static inline void pawn_captures(int j, int floor) {
    constexpr int up = 10 * Side;
    const bool on_seventh = Side == WHITE ? j >= 81 : j <= 38;
    if (on_seventh && board[j + up] == EMPTY)
        append(j, j + up, 0, QUEEN, quiet_score(j, j + up) + 60000);
    for (int to : {j + up + Side, j + up - Side}) {
        if (!is_enemy<Side>(board[to])) continue;
        if (on_seventh) capture_promotion(j, to);
        else capture(j, to, PAWN, floor);
    }
}

template <int Side>
static inline void slide_captures(int from, int dir, int attacker, int floor) {
    int to = from + dir;
    while (board[to] == EMPTY) to += dir;
    if (is_enemy<Side>(board[to])) capture(from, to, attacker, floor);
}

template <int Side>
static void gen_side_captures(int floor) {
    const int men = Side == WHITE ? white_pawns + white_pieces + 1 : black_pawns + black_pieces + 1;
    MenInScanOrder<Side> scan;
    for (int found = 0, j; found < men && (j = scan.next()) != 0; found++) {
        switch (board[j] * Side) {
        case PAWN: pawn_captures<Side>(j, floor); break;
        case KNIGHT:
            for (int d : knight_dirs)
                if (is_enemy<Side>(board[j + d])) capture(j, j + d, KNIGHT, floor);
            break;
        case BISHOP:
            for (int d : bishop_dirs) slide_captures<Side>(j, d, BISHOP, floor);
            break;
        case ROOK:
            for (int d : rook_dirs) slide_captures<Side>(j, d, ROOK, floor);
            break;
        case QUEEN:
            for (int d : queen_dirs) slide_captures<Side>(j, d, QUEEN, floor);
            break;
        case KING:
            for (int d : queen_dirs)
                if (is_enemy<Side>(board[j + d])) capture(j, j + d, KING, floor);
            break;
        default: break;
        }
    }
}

void gen_captures() { gen_captures_above(NO_FLOOR); }

// gen_captures_above() appends only the captures of men worth more than
// floor, and every promotion: the quiescence search would skip the others
// unmade, and leaving them out keeps the order of the rest.
void gen_captures_above(int floor) {
    move_count = list_start[ply];
    mark_ordering_targets();
    if (side == WHITE) gen_side_captures<WHITE>(floor);
    else gen_side_captures<BLACK>(floor);
    list_start[ply + 1] = move_count;
}
