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
extern int sel_depth;               // the deepest ply a node of this search reached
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

// The poll. Every node counts towards it, full-width and quiescence alike,
// those cut off by the table included, so that the clock is read every
// POLL_NODES nodes whatever the mix: the search then stops within a
// fraction of a millisecond of its deadline. Waiting input is asked for
// at every INPUT_POLL_EVERY-th poll, since that check costs a system call
// (and under some systems a round trip to another process). The fuzz
// build polls every 16 nodes and ends each search, its first iteration
// too, after fuzz_node_budget nodes (the fuzz targets set it), so that
// the fuzzer tries thousands of inputs a second whatever limits an input
// sets.
#if VERDALO_FUZZ
inline constexpr int POLL_NODES = 16;
inline int64_t fuzz_node_budget = 32;
#else
inline constexpr int POLL_NODES = 1024;
#endif
inline constexpr int INPUT_POLL_EVERY = 8;
extern int poll_countdown;   // nodes until the next poll is due; it stays due until polled
extern int input_countdown;  // polls until the next input check

// count_poll_node() counts a node towards the next poll.
inline void count_poll_node() { poll_countdown--; }

// poll_due() tells whether enough nodes went by for a poll.
inline bool poll_due() { return poll_countdown <= 0; }

// reset_poll() starts the count of a search: a full interval to the first
// poll, and the input check at the first poll.
inline void reset_poll() {
    poll_countdown = POLL_NODES;
    input_countdown = 1;
}

// poll_says_stop() is the poll, once poll_due(): the deadline, unless the
// engine thinks on the opponent's time, then now and then the front end's
// input hook. Nothing stops the first iteration: it is short, and it puts
// the best move it finds at the front of the root list, so that even a
// nearly empty clock plays a searched move.
inline bool poll_says_stop() {
    poll_countdown = POLL_NODES;
#if VERDALO_FUZZ
    if (nodes + qnodes >= fuzz_node_budget) return true;
#endif
    if (iter_depth <= 1) return false;
    if (!pondering && ms_reached(now_ms(), search_deadline_ms)) return true;
    if (--input_countdown > 0) return false;
    input_countdown = INPUT_POLL_EVERY;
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

// order_keys holds, for the moves of each ply, the sort keys of the move
// picker, at the moves' own indices.
extern int64_t order_keys[MOVE_LIST_SIZE];

// MovePicker hands out the moves of this ply from the highest ordering
// score down, the earlier move first on a tie, each once. Most nodes cut
// off at their first move, so the first pick is a single scan; at the
// second, the moves left are sorted once by (score, -index), which keeps
// that order. Moves scored -32000 or less are never picked.
class MovePicker {
public:
    MovePicker(int begin, int end) : begin_(begin), end_(end) {}

    // pick() returns the next move's index and its ordering score, or -1
    // when none is left.
    int pick(int& order_score) {
        if (picks_++ == 0) return pick_first(order_score);
        if (picks_ == 2) sort_the_rest();
        if (next_ == end_) return -1;
        const int64_t key = order_keys[next_++];
        order_score = static_cast<int>(key >> 32);
        return INDEX_BASE - static_cast<int>(key & 0xFFFFFFFF);
    }

private:
    // A key is the score in the high word and INDEX_BASE - index in the
    // low word, so that the larger key is the move to try first.
    static constexpr int INDEX_BASE = 0x7FFFFFFF;

    int pick_first(int& order_score) {
        // Written without branches: which move wins is unpredictable.
        int best = -1, best_score = -INFINITE_SCORE;
        for (int i = begin_; i < end_; i++) {
            const int s = move_list[i].score;
            const bool higher = s > best_score;
            best_score = higher ? s : best_score;
            best = higher ? i : best;
        }
        first_ = best;
        order_score = best_score;
        return best;
    }

    // sort_the_rest() puts the keys of the moves not yet picked into
    // order_keys from begin_ on, largest first. Most quiet moves score 0
    // and come in index order, so they are set aside and put in as one run
    // between the positive and the negative scores; the others go in by an
    // insertion sort.
    void sort_the_rest() {
        int n = begin_;
        int zeros[MAX_MOVES_PER_PLY];
        int zero_count = 0;
        for (int i = begin_; i < end_; i++) {
            const int s = move_list[i].score;
            if (i == first_ || s <= -INFINITE_SCORE) continue;
            if (s == 0) {
                zeros[zero_count++] = i;
                continue;
            }
            const int64_t key = static_cast<int64_t>(s) * (int64_t{1} << 32) + (INDEX_BASE - i);
            int j = n++;
            for (; j > begin_ && order_keys[j - 1] < key; j--) order_keys[j] = order_keys[j - 1];
            order_keys[j] = key;
        }
        // A negative score makes a negative key.
        int split = n;
        while (split > begin_ && order_keys[split - 1] < 0) split--;
        for (int k = n - 1; k >= split; k--) order_keys[k + zero_count] = order_keys[k];
        for (int k = 0; k < zero_count; k++) order_keys[split + k] = INDEX_BASE - zeros[k];
        next_ = begin_;
        end_ = n + zero_count;
    }

    int begin_, end_;
    int picks_ = 0;
    int first_ = -1;
    int next_ = 0;
};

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
