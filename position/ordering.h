// The ordering tables and the ordering scores shared by the two
// generators. The search fills the tables as it runs (the hash move of the
// node, the principal variation, the killers and the history) and clears
// them before each search; the generators only read them.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "position/state.h"

// The ordering tables of one search, which its worker owns and its
// position's generators read.
struct Ordering {
    // The table's move of the node being searched, 0 0 for none.
    int hash_move_from, hash_move_to;
    // Row p is the principal variation from ply p, ended by a pair with
    // from 0; row 0 is the root's, which the front ends show.
    FromTo pv_table[MAX_PLY][MAX_PLY + 1];
    // The move that refuted with a mate score, and the two latest quiet
    // moves that refuted otherwise, by ply.
    FromTo mate_killer[MAX_PLY];
    FromTo killer1[MAX_PLY];
    FromTo killer2[MAX_PLY];
    // Success of quiet moves by moving man and squares: row code + 6,
    // then the from and to squares as numbered by board_index (a1 = 0 ...
    // h8 = 63), a table small enough to stay in the cache.
    // history_entry() reads and writes it.
    int history[13][64][64];
};

// clang-format off
inline constexpr int8_t board_index[120] = {
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    -1,  0,  1,  2,  3,  4,  5,  6,  7, -1,
    -1,  8,  9, 10, 11, 12, 13, 14, 15, -1,
    -1, 16, 17, 18, 19, 20, 21, 22, 23, -1,
    -1, 24, 25, 26, 27, 28, 29, 30, 31, -1,
    -1, 32, 33, 34, 35, 36, 37, 38, 39, -1,
    -1, 40, 41, 42, 43, 44, 45, 46, 47, -1,
    -1, 48, 49, 50, 51, 52, 53, 54, 55, -1,
    -1, 56, 57, 58, 59, 60, 61, 62, 63, -1,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
};
// clang-format on

inline int& history_entry(Ordering& order, int code, int from, int to) {
    return order.history[code + 6][board_index[from]][board_index[to]];
}

inline bool matches(const FromTo& m, int from, int to) { return m.from == from && m.to == to; }
inline bool is_hash_move(const Position& pos, int from, int to) {
    return from == pos.order->hash_move_from && to == pos.order->hash_move_to;
}
inline bool is_pv_move(const Position& pos, int from, int to) {
    return matches(pos.order->pv_table[0][pos.ply], from, to);
}

// The target squares of the hash move, the PV move and the killers of
// this ply, one bit a square (pos.ordering_targets): a move to any other
// square matches none of them, so most moves are scored without
// comparing. Each ordered generator marks them when it starts.
inline void mark_ordering_targets(Position& pos) {
    const Ordering& o = *pos.order;
    const int p = pos.ply;
    uint64_t bits[2] = {0, 0};
    for (int to : {o.hash_move_to, o.pv_table[0][p].to, o.mate_killer[p].to, o.killer1[p].to,
                   o.killer2[p].to})
        bits[to >> 6] |= uint64_t{1} << (to & 63);
    pos.ordering_targets[0] = bits[0];
    pos.ordering_targets[1] = bits[1];
}

inline bool may_match_ordering_move(const Position& pos, int to) {
    return pos.ordering_targets[to >> 6] >> (to & 63) & 1;
}

// The ordering scores. The table's move, the previous principal variation
// and a move that mated here before come before every capture; plain
// captures (MVV-LVA added to their base) before doubtful ones, where a man
// worth more than its victim takes on a square an enemy pawn guards; then
// the two killers, and the quiet moves by their history. A promotion adds
// its bonus to the move's own score (a queen's lifts it above the
// captures); en passant has a score of its own.
inline constexpr int HASH_MOVE_SCORE = 90000;
inline constexpr int PV_MOVE_SCORE = 80000;
inline constexpr int MATE_KILLER_SCORE = 70000;
inline constexpr int QUEEN_PROMOTION_BONUS = 60000;
// In the captures' generator a capture that promotes (to a queen: it
// makes no other) adds this to its capture's score.
inline constexpr int CAPTURE_PROMOTION_BONUS = 15000;
inline constexpr int CAPTURE_BASE = 50000;
inline constexpr int DOUBTFUL_CAPTURE_BASE = 40000;
inline constexpr int KILLER1_SCORE = 30000;
inline constexpr int KNIGHT_PROMOTION_BONUS = 25000;
inline constexpr int KILLER2_SCORE = 20000;
inline constexpr int EN_PASSANT_SCORE = 9000;

// history_row() is the history of the man on the square, by target
// square as board_index numbers them.
inline const int* history_row(const Position& pos, int from) {
    return pos.order->history[pos.board[from] + 6][board_index[from]];
}

// quiet_score() ranks a non-capture: the table's move, the previous
// principal variation, the killers, then the history of the moving man
// (the generator may hand in its history row, found once for the man).
inline int quiet_score(const Position& pos, int from, int to, const int* row) {
    if (may_match_ordering_move(pos, to)) {
        const Ordering& o = *pos.order;
        if (is_hash_move(pos, from, to)) return HASH_MOVE_SCORE;
        if (is_pv_move(pos, from, to)) return PV_MOVE_SCORE;
        if (matches(o.mate_killer[pos.ply], from, to)) return MATE_KILLER_SCORE;
        if (matches(o.killer1[pos.ply], from, to)) return KILLER1_SCORE;
        if (matches(o.killer2[pos.ply], from, to)) return KILLER2_SCORE;
    }
    return row[board_index[to]];
}
inline int quiet_score(const Position& pos, int from, int to) {
    return quiet_score(pos, from, to, history_row(pos, from));
}

// mvv_lva() prefers the most valuable victim taken by the least valuable man.
inline int mvv_lva(int victim_type, int attacker_type) {
    return piece_value[victim_type] * 16 - piece_value[attacker_type];
}

// The enemy men a side may capture: for White any black man, for Black a
// white man other than the king (the sentinel is positive too).
template <int Side>
inline bool is_enemy(int code) {
    return Side == WHITE ? code < 0 : code >= PAWN && code <= QUEEN;
}
