// gen_captures() appends the captures of the side to move and its pawn
// pushes that promote, for the quiescence search: no quiet moves, no
// castling, no en passant, queen promotions only, plain MVV/LVA ordering.
#include "position/ordering.h"
#include "position/position.h"
#include "position/reach.h"
#include "position/scan.h"

// A floor below the value of any man.
static constexpr int NO_FLOOR = -(1 << 30);

static inline void append(Position& pos, int from, int to, int captured, int promotion, int score) {
    Move& m = pos.move_list[pos.move_count++];
    m.from = from;
    m.to = to;
    m.captured = captured;
    m.promotion = promotion;
    m.castle = 0;
    m.ep_victim = 0;
    m.score = score;
}

static inline void capture(Position& pos, int from, int to, int attacker, int floor) {
    int victim = type_of(pos.board[to]);
    if (piece_value[victim] <= floor) return;
    int score =
        is_pv_move(pos, from, to) ? PV_MOVE_SCORE : mvv_lva(victim, attacker) + CAPTURE_BASE;
    append(pos, from, to, victim, 0, score);
}

// The score quiet_score() gives the push, compared in full: this generator
// marks no ordering targets.
static inline int promotion_push_score(const Position& pos, int from, int to) {
    if (is_hash_move(pos, from, to)) return HASH_MOVE_SCORE;
    if (is_pv_move(pos, from, to)) return PV_MOVE_SCORE;
    if (matches(pos.order->mate_killer[pos.ply], from, to)) return MATE_KILLER_SCORE;
    if (matches(pos.order->killer1[pos.ply], from, to)) return KILLER1_SCORE;
    if (matches(pos.order->killer2[pos.ply], from, to)) return KILLER2_SCORE;
    return history_row(pos, from)[board_index[to]];
}

static inline void capture_promotion(Position& pos, int from, int to) {
    int victim = type_of(pos.board[to]);
    int score;
    if (is_hash_move(pos, from, to)) score = HASH_MOVE_SCORE;
    else if (is_pv_move(pos, from, to)) score = PV_MOVE_SCORE;
    else if (matches(pos.order->mate_killer[pos.ply], from, to)) score = MATE_KILLER_SCORE;
    else score = mvv_lva(victim, PAWN) + CAPTURE_BASE;
    append(pos, from, to, victim, QUEEN, score + CAPTURE_PROMOTION_BONUS);
}

template <int Side>
static inline void pawn_captures(Position& pos, int j, int floor) {
    constexpr int up = 10 * Side;
    const bool on_seventh = Side == WHITE ? j >= A7 : j <= H2;
    if (on_seventh && pos.board[j + up] == EMPTY)
        append(pos, j, j + up, 0, QUEEN,
               promotion_push_score(pos, j, j + up) + QUEEN_PROMOTION_BONUS);
    for (int to : {j + up + Side, j + up - Side}) {
        if (!is_enemy<Side>(pos.board[to])) continue;
        if (on_seventh) capture_promotion(pos, j, to);
        else capture(pos, j, to, PAWN, floor);
    }
}

template <int Side>
static inline void slide_captures(Position& pos, int from, int dir, int attacker, int floor) {
    int to = from + dir;
    while (pos.board[to] == EMPTY) to += dir;
    if (is_enemy<Side>(pos.board[to])) capture(pos, from, to, attacker, floor);
}

// A slider walks only the lines with a target on them.
template <int Side, int N>
static inline void slider_captures(Position& pos, int j, const int (&dirs)[N],
                                   const uint64_t (&lines)[N], uint64_t targets, int attacker,
                                   int floor) {
    for (int k = 0; k < N; k++)
        if (lines[k] & targets) slide_captures<Side>(pos, j, dirs[k], attacker, floor);
}

// The lowest type worth taking above the floor (7 for none).
static inline int lowest_type_above(int floor) {
    static_assert(piece_value[PAWN] < piece_value[KNIGHT] &&
                  piece_value[KNIGHT] <= piece_value[BISHOP] &&
                  piece_value[BISHOP] < piece_value[ROOK] &&
                  piece_value[ROOK] < piece_value[QUEEN] && piece_value[QUEEN] < piece_value[KING]);
    int type = PAWN;
    for (int t = PAWN; t <= KING; t++) type += piece_value[t] <= floor;
    return type;
}

// The pawns of Side that have a target to take or stand on the seventh
// rank, where they may promote.
template <int Side>
static inline uint64_t pawns_with_work(uint64_t pawns, uint64_t targets) {
    constexpr uint64_t file_a = 0x0101010101010101ull, file_h = file_a << 7;
    constexpr uint64_t seventh = Side == WHITE ? 0xFFull << 48 : 0xFFull << 8;
    const uint64_t takers = Side == WHITE ? ((targets >> 7) & ~file_a) | ((targets >> 9) & ~file_h)
                                          : ((targets << 7) & ~file_h) | ((targets << 9) & ~file_a);
    return pawns & (takers | seventh);
}

template <int Side>
static void gen_side_captures(Position& pos, int floor) {
    CaptureScan<Side> scan(pos, lowest_type_above(floor));
    const uint64_t targets = scan.targets;
    // A man whose reach holds no target has nothing to take; a pawn on the
    // seventh rank may still promote. The pawns are sorted out at once.
    scan.own &= ~scan.pawns | pawns_with_work<Side>(scan.pawns, targets);
    while (scan.own) {
        const int b = scan.next_man();
        const int j = man_reach.square_of[b];
        switch (pos.board[j] * Side) {
        case PAWN: pawn_captures<Side>(pos, j, floor); break;
        case KNIGHT:
            if (man_reach.knight[b] & targets)
                for (int d : knight_dirs)
                    if (is_enemy<Side>(pos.board[j + d])) capture(pos, j, j + d, KNIGHT, floor);
            break;
        case BISHOP:
            if (man_reach.bishop[b] & targets)
                slider_captures<Side>(pos, j, bishop_dirs, man_reach.bishop_line[b], targets,
                                      BISHOP, floor);
            break;
        case ROOK:
            if (man_reach.rook[b] & targets)
                slider_captures<Side>(pos, j, rook_dirs, man_reach.rook_line[b], targets, ROOK,
                                      floor);
            break;
        case QUEEN:
            if (man_reach.queen[b] & targets)
                slider_captures<Side>(pos, j, queen_dirs, man_reach.queen_line[b], targets, QUEEN,
                                      floor);
            break;
        case KING:
            if (man_reach.king[b] & targets)
                for (int d : queen_dirs)
                    if (is_enemy<Side>(pos.board[j + d])) capture(pos, j, j + d, KING, floor);
            break;
        default: break;
        }
    }
}

void gen_captures(Position& pos) { gen_captures_above(pos, NO_FLOOR); }

// gen_captures_above() appends only the captures of men worth more than
// floor, and every promotion: the quiescence search would skip the others
// unmade, and leaving them out keeps the order of the rest.
void gen_captures_above(Position& pos, int floor) {
    pos.move_count = pos.list_start[pos.ply];
    if (pos.side == WHITE) gen_side_captures<WHITE>(pos, floor);
    else gen_side_captures<BLACK>(pos, floor);
    pos.list_start[pos.ply + 1] = pos.move_count;
}
