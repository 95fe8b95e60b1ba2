// The ordering tables and the ordering scores shared by the two
// generators. The search fills the tables as it runs (the hash move of the
// node, the principal variation, the killers and the history) and clears
// them before each search; the generators only read them.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "position/state.h"

// The table's move of the node being searched, 0 0 for none.
extern int hash_move_from, hash_move_to;
// Row p is the principal variation from ply p, ended by a pair with from
// 0; row 0 is the root's, which the front ends show.
extern FromTo pv_table[MAX_PLY][MAX_PLY + 1];
// The move that refuted with a mate score, and the two latest quiet
// moves that refuted otherwise, by ply.
extern FromTo mate_killer[MAX_PLY];
extern FromTo killer1[MAX_PLY];
extern FromTo killer2[MAX_PLY];
// Success of quiet moves by moving man (code + 7) and squares.
extern int history[14][120][120];

inline bool matches(const FromTo& m, int from, int to) { return m.from == from && m.to == to; }
inline bool is_hash_move(int from, int to) { return from == hash_move_from && to == hash_move_to; }
inline bool is_pv_move(int from, int to) { return matches(pv_table[0][ply], from, to); }

// The target squares of the hash move, the PV move and the killers of
// this ply, one bit a square: a move to any other square matches none of
// them, so most moves are scored without comparing. Each generator marks
// them when it starts.
inline uint64_t ordering_targets[2];

inline void mark_ordering_targets() {
    uint64_t bits[2] = {0, 0};
    for (int to :
         {hash_move_to, pv_table[0][ply].to, mate_killer[ply].to, killer1[ply].to, killer2[ply].to})
        bits[to >> 6] |= uint64_t{1} << (to & 63);
    ordering_targets[0] = bits[0];
    ordering_targets[1] = bits[1];
}

inline bool may_match_ordering_move(int to) { return ordering_targets[to >> 6] >> (to & 63) & 1; }

// quiet_score() ranks a non-capture: the table's move, the previous
// principal variation, the killers, then the history of the moving man.
inline int quiet_score(int from, int to) {
    if (may_match_ordering_move(to)) {
        if (is_hash_move(from, to)) return 90000;
        if (is_pv_move(from, to)) return 80000;
        if (matches(mate_killer[ply], from, to)) return 70000;
        if (matches(killer1[ply], from, to)) return 30000;
        if (matches(killer2[ply], from, to)) return 20000;
    }
    return history[board[from] + 7][from][to];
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
