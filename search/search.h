// State shared by the parts of the search: the limits and flags of the
// search in progress, its counters, and the node procedures.
#pragma once

#include <cstdint>

#include "eval/evaluate.h"  // lazy_evals, full_evals: reset by every search
#include "platform/platform.h"
#include "position/ordering.h"
#include "position/state.h"
#include "search/limits.h"
#include "search/report.h"
#include "search/tuning.h"

// Search-wide state, set by search_position() for every search.
extern int iter_depth;              // depth of the iteration in progress
extern int32_t search_start_ms;     // clock reading when the iterations began
extern int32_t search_deadline_ms;  // search_start_ms + time_per_move, wrapping
extern int stop_search;             // set by the poll; every node then returns at once
extern uint8_t first_root_move;     // 1 while the move at index 0 of the root list is searched
extern int history_max;             // largest entry of history in this search
extern int last_best_score;         // best root score of the last search that chose a move

// Counters. nodes and qnodes are the full-width and quiescence nodes of the
// last search; tt_stores counts from program start. They are 64 bits wide
// so that a long analysis cannot overflow them.
extern int64_t nodes, qnodes;
extern int64_t tt_probes, tt_hits, tt_stores;
extern int64_t null_tried, null_cutoffs;

// poll_input: while 1 the poll also asks whether input has arrived. The
// bench clears it, since a closed or empty standard input reads as ready.
extern int poll_input;

// poll_says_stop() is the check every 8192 nodes: the deadline, unless the
// engine thinks on the opponent's time, then the front end's input hook.
inline bool poll_says_stop() {
    if (!pondering && ms_reached(now_ms(), search_deadline_ms)) return true;
    return poll_input && search_report->input_stops_search();
}

// empty_pv_row() ends this ply's principal variation at its first pair.
// Only the first pair is cleared: the pairs behind it keep the previous
// variation, which the generator still reads for ordering from row 0.
inline void empty_pv_row() { pv_table[ply][0].from = 0; }

// set_pv_row() makes this ply's variation the move followed by the child's
// row, copied up to and including its terminating pair, within the row.
inline void set_pv_row(int from, int to) {
    FromTo* row = pv_table[ply];
    const FromTo* child = pv_table[ply + 1];
    row[0].from = from;
    row[0].to = to;
    for (int i = 0; i < MAX_PLY; i++) {
        row[i + 1] = child[i];
        if (child[i].from == 0) break;
    }
}

// pick_best() takes the highest-scored move of this ply that is still
// unpicked (score above -32000; the earlier one on a tie), marks it picked
// and hands back the score it was ordered by. Returns its index, or -1
// when none is left.
inline int pick_best(int begin, int end, int& order_score) {
    int best = -1, best_score = -INFINITE_SCORE;
    // Written without branches: which move wins is unpredictable.
    for (int i = begin; i < end; i++) {
        const int s = move_list[i].score;
        const bool higher = s > best_score;
        best_score = higher ? s : best_score;
        best = higher ? i : best;
    }
    if (best >= 0) move_list[best].score = -INFINITE_SCORE;
    order_score = best_score;
    return best;
}

// quiesce() scores the current position by resolving its captures: stand
// pat on the evaluation, then captures and queen promotions.
int quiesce(int alpha, int beta, int depth);

// alpha_beta() searches the current position depth plies deep with the
// window (alpha, beta); check_hint 0 not in check, 1 in check, 2 unknown.
int alpha_beta(int alpha, int beta, int depth, int null_allowed, int check_hint);

// plain_search() searches every legal move of the current position with
// alpha_beta() depth - 1 plies deep, in the generator's order (its hash
// move is whatever hash_move_from and hash_move_to hold), and builds this
// ply's principal variation: a search with no table, null move, pruning or
// extension of its own. It returns beta on a cut-off, else the best score.
// The Windows build's internal deepening and null-move verification use it.
int plain_search(int alpha, int beta, int depth);
