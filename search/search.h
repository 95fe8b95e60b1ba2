// The search worker (a thread's position, ordering tables, evaluation
// state, limits and counters, and its way to what the threads share), the
// poll, the move picker and the node procedures.
#pragma once

#include <atomic>
#include <cstdint>

#include "eval/evaluate.h"
#include "platform/platform.h"
#include "position/ordering.h"
#include "position/state.h"
#include "search/limits.h"
#include "search/report.h"
#include "search/rootline.h"
#include "search/shared.h"
#include "search/tuning.h"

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

// A search worker: the position it searches and everything one search
// keeps as it goes, the ordering tables, the evaluation's working state,
// the counters and the root lines. The front end's game is its worker's
// position. A worker is large (the move list, the pawn cache, the sort
// keys): make it on the heap with new Worker() or std::make_unique.
struct Worker {
    Position pos{};
    Ordering order{};
    EvalState eval{};
    // The limits of the next search, as the front end sets them.
    SearchLimits limits{};

    int32_t search_start_ms = 0;     // clock reading when the iterations began
    int32_t search_deadline_ms = 0;  // when time is up: set_search_deadline()
    int last_best_score = 0;         // best root score of the last search that chose a move
    // poll_input: while 1 the poll also asks whether input has arrived.
    // The bench clears it, since a closed or empty standard input reads as
    // ready.
    int poll_input = 1;

    int iter_depth = 0;           // depth of the iteration in progress
    uint8_t first_root_move = 0;  // 1 while the move at index 0 of the root list is searched
    int history_max = 0;          // largest entry of history in this search
    int sel_depth = 0;            // the deepest ply a node of this search reached

    // Counters. nodes and qnodes are the full-width and quiescence nodes
    // of the last search; tt_stores counts from the worker's start. They
    // are 64 bits wide so that a long analysis cannot overflow them.
    int64_t nodes = 0, qnodes = 0;
    int64_t tt_probes = 0, tt_hits = 0, tt_stores = 0;
    int64_t null_tried = 0, null_cutoffs = 0;

    int poll_countdown = POLL_NODES;  // nodes until the next poll is due; it stays due until polled
    // Nodes from one poll to the next: POLL_NODES, but fewer in a search
    // of several threads under a node limit, so that their count is
    // never far behind (search_position() sets it).
    int poll_interval = POLL_NODES;
    int64_t nodes_counted = 0;  // own nodes added to the node limit's count so far
    int input_countdown = 1;    // polls until the next input check
    // Polls from one input check to the next: every poll while helpers
    // run, since they take the processor from the main thread, which then
    // gets through its nodes more slowly.
    int input_poll_every = INPUT_POLL_EVERY;

    // The sort keys of the move picker for the moves of each ply, at the
    // moves' own indices.
    int64_t order_keys[MOVE_LIST_SIZE] = {};

    // The ranked lines of a search of several lines (search/lines.h),
    // best first.
    RootLine root_lines[MAX_MULTI_PV] = {};
    int root_line_count = 0;

    // 0 for the main thread, which reports, polls and plays; 1 and up for
    // the helpers (search/threads.h), which only search.
    int thread_index = 0;
    // What this worker shares with the other threads: the stop flag and
    // the helper pool.
    SharedState* shared = &shared_state;
    // The root list move_list[0 .. root_end) and its legal moves, as the
    // main thread made them for this search.
    int root_end = 0, root_legal_moves = 0;
    // A helper's nodes of this search so far, for the main thread to add
    // up: written at each of the helper's polls.
    std::atomic<int64_t> published_nodes{0};
    // yield_at_poll: a helper's poll also hands its processor to another
    // ready thread. Set while the search has more threads than the
    // machine has processors: the system would otherwise run each thread
    // for a whole time slice in turn, and the main thread would see its
    // deadline, and the helpers the stop, only slices later.
    uint8_t yield_at_poll = 0;

    Worker() { pos.order = &order; }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;
};

// count_poll_node() counts a node towards the next poll.
inline void count_poll_node(Worker& w) { w.poll_countdown--; }

// poll_due() tells whether enough nodes went by for a poll.
inline bool poll_due(Worker& w) { return w.poll_countdown <= 0; }

// reset_poll() starts the count of a search: a full interval to the first
// poll, and the input check at the first poll.
inline void reset_poll(Worker& w) {
    w.poll_countdown = w.poll_interval;
    w.input_countdown = 1;
}

// node_limit_reached() adds the worker's nodes since its last call to
// the count of all threads of the search and tells whether that count
// has reached the limits' nodes. A helper's poll asks it every time, so
// that a main thread that gets little processor time cannot let the
// helpers run far beyond the limit; the answer is yes for a helper only
// once the main thread is past its first iteration, which nothing stops
// (until then a helper that finds the limit reached waits).
bool node_limit_reached(Worker& w);

// poll_says_stop() is the poll, once poll_due(): the deadline, unless the
// engine thinks on the opponent's time, then now and then (when waiting
// input is asked for) the node limit and the front end's input hook. Nothing stops the first
// iteration: it is short, and it puts the best move it finds at the front of the root list, so that
// even a nearly empty clock plays a searched move.
inline bool poll_says_stop(Worker& w) {
    w.poll_countdown = w.poll_interval;
    if (w.thread_index != 0) {
        // A helper's poll tells the main thread how far it got, and
        // watches the node limit.
        w.published_nodes.store(w.nodes + w.qnodes, std::memory_order_relaxed);
        if (w.yield_at_poll) yield_processor();
        return w.limits.nodes > 0 && node_limit_reached(w);
    }
#if VERDALO_FUZZ
    if (w.nodes + w.qnodes >= fuzz_node_budget) return true;
#endif
    if (w.iter_depth <= 1) return false;
    if (!w.limits.pondering && ms_reached(now_ms(), w.search_deadline_ms)) return true;
    if (--w.input_countdown > 0) return false;
    w.input_countdown = w.input_poll_every;
    if (w.limits.nodes > 0 && node_limit_reached(w)) return true;
    return w.poll_input && search_report->input_stops_search(w);
}

// empty_pv_row() ends this ply's principal variation at its first pair.
// Only the first pair is cleared: the pairs behind it keep the previous
// variation, which the generator still reads for ordering from row 0.
inline void empty_pv_row(Worker& w) { w.order.pv_table[w.pos.ply][0].from = 0; }

// set_pv_row() makes this ply's variation the move followed by the child's
// row, copied up to and including its terminating pair, within the row.
inline void set_pv_row(Worker& w, int from, int to) {
    FromTo* row = w.order.pv_table[w.pos.ply];
    const FromTo* child = w.order.pv_table[w.pos.ply + 1];
    row[0].from = from;
    row[0].to = to;
    for (int i = 0; i < MAX_PLY; i++) {
        row[i + 1] = child[i];
        if (child[i].from == 0) break;
    }
}

// MovePicker hands out the moves of this ply from the highest ordering
// score down, the earlier move first on a tie, each once. Most nodes cut
// off at their first move, so the first pick is a single scan; at the
// second, the moves left are sorted once by (score, -index), which keeps
// that order. Moves scored -32000 or less are never picked.
class MovePicker {
public:
    MovePicker(Worker& w, int begin, int end)
        : list_(w.pos.move_list), keys_(w.order_keys), begin_(begin), end_(end) {}

    // pick() returns the next move's index and its ordering score, or -1
    // when none is left.
    int pick(int& order_score) {
        if (picks_++ == 0) return pick_first(order_score);
        if (picks_ == 2) sort_the_rest();
        if (next_ == end_) return -1;
        const int64_t key = keys_[next_++];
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
            const int s = list_[i].score;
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
            const int s = list_[i].score;
            if (i == first_ || s <= -INFINITE_SCORE) continue;
            if (s == 0) {
                zeros[zero_count++] = i;
                continue;
            }
            const int64_t key = static_cast<int64_t>(s) * (int64_t{1} << 32) + (INDEX_BASE - i);
            int j = n++;
            for (; j > begin_ && keys_[j - 1] < key; j--) keys_[j] = keys_[j - 1];
            keys_[j] = key;
        }
        // A negative score makes a negative key.
        int split = n;
        while (split > begin_ && keys_[split - 1] < 0) split--;
        for (int k = n - 1; k >= split; k--) keys_[k + zero_count] = keys_[k];
        for (int k = 0; k < zero_count; k++) keys_[split + k] = INDEX_BASE - zeros[k];
        next_ = begin_;
        end_ = n + zero_count;
    }

    const Move* list_;
    int64_t* keys_;
    int begin_, end_;
    int picks_ = 0;
    int first_ = -1;
    int next_ = 0;
};

// quiesce() scores the worker's position by resolving its captures: stand
// pat on the evaluation, then captures and queen promotions.
int quiesce(Worker& w, int alpha, int beta, int depth);

// alpha_beta() searches the worker's position depth plies deep with the
// window (alpha, beta); check_hint 0 not in check, 1 in check, 2 unknown.
int alpha_beta(Worker& w, int alpha, int beta, int depth, int null_allowed, int check_hint);

// plain_search() searches every legal move of the worker's position with
// alpha_beta() depth - 1 plies deep, in the generator's order (its hash
// move is whatever hash_move_from and hash_move_to hold), and builds this
// ply's principal variation: a search with no table, null move, pruning or
// extension of its own. It returns beta on a cut-off, else the best score.
// The Windows build's internal deepening and null-move verification use it.
int plain_search(Worker& w, int alpha, int beta, int depth);
